/*
 * Renders short recipes of tones into clips and measures the samples. Pitch is found by counting
 * upward zero crossings and loudness by the largest absolute sample, so no stored reference sound
 * is needed. A recipe is one or more tones passed to Render with a name and optional settings for
 * the length, peak, seed and looping. Several tests render the same tone twice with one setting
 * changed and compare the two clips.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kRate = 44100;

// Upward zero crossings between two times: the pitch, counted.
int Cycles(const Clip& c, double from, double to) {
    int n = 0;
    const auto a = static_cast<size_t>(from * c.sampleRate), b = static_cast<size_t>(to * c.sampleRate);
    // Starts at 1 at the earliest because each sample is compared with the one before it, and
    // stops at the clip's end even when the asked time lies beyond it.
    for (size_t i = std::max<size_t>(a, 1); i < b && i < c.samples.size(); ++i)
        if (c.samples[i - 1] < 0 && c.samples[i] >= 0) ++n;
    return n;
}

float Peak(const Clip& c) {
    float p = 0;
    for (float s : c.samples) p = std::max(p, std::abs(s));
    return p;
}

TEST(Synth, NotesFollowEqualTemperament) {
    EXPECT_FLOAT_EQ(NoteHz(69), 440.f);
    // Twelve notes up double the frequency and twelve down halve it. Note 60 is nine below 69: 440
    // * 2^(-9/12) is about 261.63.
    EXPECT_FLOAT_EQ(NoteHz(81), 880.f);
    EXPECT_FLOAT_EQ(NoteHz(57), 220.f);
    EXPECT_NEAR(NoteHz(60), 261.63f, 0.01f);
}

TEST(Synth, EveryWaveSoundsAtItsPitch) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
        SCOPED_TRACE(static_cast<int>(w));
        const Tone t{.wave = w, .seconds = 1.f, .hz = 441.f};
        const Clip c = Render("tone", {&t, 1});
        EXPECT_EQ(c.samples.size(), static_cast<size_t>(kRate));
        // A crossing at either end of the clip can be missed or gained, hence the allowance of
        // two.
        EXPECT_NEAR(Cycles(c, 0, 1), 441, 2);
        EXPECT_LE(Peak(c), 0.5f + 1e-4f) << "the tone's gain is its loudest";
    }
}

TEST(Synth, AGlideEndsAtItsEndPitch) {
    // The glide moves by equal ratios: after t seconds it is at 200 * 4^t. Averaged over the first
    // tenth that is about 1.07 times the starting pitch, and over the last tenth the end pitch
    // divided by the same factor.
    const Tone t{.seconds = 1.f, .hz = 200.f, .hzEnd = 800.f};
    const Clip c = Render("sweep", {&t, 1});
    EXPECT_NEAR(Cycles(c, 0, 0.1), 20 * 1.07, 2);       // ~214 Hz on average over the first tenth
    EXPECT_NEAR(Cycles(c, 0.9, 1.0), 80 / 1.07, 2);     // ~750 Hz over the last
}

TEST(Synth, TonesRiseFromAndFallToSilenceAtTheirPlaces) {
    const Tone t{.at = 0.25f, .seconds = 0.5f, .hz = 300.f, .attack = 0.01f, .release = 0.05f};
    // The length comes from the settings here, so the clip runs on in silence after the tone ends
    // at 0.75.
    const Clip c = Render("note", {&t, 1}, {.seconds = 1.f});
    EXPECT_EQ(c.samples.size(), static_cast<size_t>(kRate));
    auto at = [&](double s) { return std::abs(c.samples[static_cast<size_t>(s * kRate)]); };
    // A clip that ends exactly where the tone begins must hold none of it.
    EXPECT_EQ(Peak(Render("before", {&t, 1}, {.seconds = 0.25f})), 0.f);
    EXPECT_EQ(at(0.2), 0.f);
    // A tenth of a millisecond into an attack of ten, so the level is about a hundredth of full.
    EXPECT_LT(at(0.2501), 0.01f) << "no click at the start";
    EXPECT_GT(Peak(c), 0.45f);
    EXPECT_LT(at(0.7499), 0.01f) << "no click at the end";
    EXPECT_EQ(at(0.8), 0.f);
}

TEST(Synth, DecayFallsExponentially) {
    // A square wave has the same size throughout its cycle, so with no attack or release each
    // absolute sample is the decay curve itself. The decay is the time to fall to 1/e: about 0.368
    // after 0.1 seconds and 0.05 after 0.3.
    const Tone t{.wave = Wave::Square, .seconds = 1.f, .hz = 100.f, .gain = 1.f, .attack = 0, .release = 0,
                 .decay = 0.1f};
    const Clip c = Render("pluck", {&t, 1});
    EXPECT_NEAR(std::abs(c.samples[static_cast<size_t>(0.1 * kRate)]), std::exp(-1.f), 1e-3f);
    EXPECT_NEAR(std::abs(c.samples[static_cast<size_t>(0.3 * kRate)]), std::exp(-3.f), 1e-3f);
}

TEST(Synth, TheSameRecipeGivesTheSameClipAndTheSeedChangesTheNoise) {
    const Tone t{.wave = Wave::Noise, .seconds = 0.1f};
    const Clip a = Render("a", {&t, 1}, {.seed = 7});
    EXPECT_EQ(a.samples, Render("a", {&t, 1}, {.seed = 7}).samples);
    EXPECT_NE(a.samples, Render("a", {&t, 1}, {.seed = 8}).samples);
    EXPECT_GT(Peak(a), 0.3f);
}

TEST(Synth, TheLowPassTakesTheHissOutOfNoise) {
    // High frequencies show as large sample-to-sample steps.
    auto roughness = [](const Clip& c) {
        double r = 0;
        for (size_t i = 1; i < c.samples.size(); ++i) r += std::abs(c.samples[i] - c.samples[i - 1]);
        return r;
    };
    const Tone hiss{.wave = Wave::Noise, .seconds = 0.5f};
    Tone rumble = hiss;
    rumble.cutoff = 200.f;
    // Both clips are scaled to the same peak. Filtered noise is quieter, and without this its
    // steps would be smaller for that reason alone.
    const Clip a = Render("hiss", {&hiss, 1}, {.peak = 0.5f}), b = Render("rumble", {&rumble, 1}, {.peak = 0.5f});
    EXPECT_GT(roughness(a), 10 * roughness(b));
}

TEST(Synth, InALoopATailRunsOnFromTheStart) {
    // The tone runs from 0.9 to 1.1, so its last tenth lies beyond a clip of one second. With no
    // release that tail stays loud enough to find at the start of the loop.
    const Tone t{.at = 0.9f, .seconds = 0.2f, .hz = 500.f, .release = 0};
    const Clip looped = Render("loop", {&t, 1}, {.seconds = 1.f, .loop = true});
    const Clip cut = Render("cut", {&t, 1}, {.seconds = 1.f});
    EXPECT_EQ(looped.samples.size(), cut.samples.size());
    auto loudest = [](const Clip& c, double from, double to) {
        float p = 0;
        for (auto i = static_cast<size_t>(from * kRate); i < static_cast<size_t>(to * kRate); ++i)
            p = std::max(p, std::abs(c.samples[i]));
        return p;
    };
    // The ranges stop 0.01 seconds short of the tone's edges, so rounding there cannot upset the
    // checks.
    EXPECT_GT(loudest(looped, 0, 0.09), 0.4f);
    EXPECT_EQ(loudest(cut, 0, 0.09), 0.f);
    EXPECT_EQ(loudest(looped, 0.11, 0.89), 0.f);
}

TEST(Synth, PeakScalingAndSummedTones) {
    const Tone tones[] = {{.seconds = 0.2f, .hz = 300.f, .gain = 0.5f}, {.seconds = 0.2f, .hz = 450.f, .gain = 0.5f}};
    const Clip c = Render("chord", tones, {.peak = 0.8f});
    // The peak setting scales the finished sum, so the result is 0.8 whatever the two tones add up
    // to.
    EXPECT_NEAR(Peak(c), 0.8f, 1e-5f);
    EXPECT_NEAR(c.seconds(), 0.2, 1e-4);
    EXPECT_EQ(c.name, "chord");
}

}  // namespace
}  // namespace engine
