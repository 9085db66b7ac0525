/*
 * Mixes short made-up clips and compares single output frames with sums done by hand. Constant
 * clips expose gains and fades, while ramps expose a voice's position, since the value heard is
 * the place in the clip. Time moves only when Mix is called, so each test sets up voices or music,
 * mixes a known number of frames and then reads the result. A request made between two Mix calls
 * applies from the first frame of the second.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 1000;  // one frame a millisecond keeps the arithmetic readable

ClipPtr Constant(float value, int samples) {
    auto c = std::make_shared<Clip>();
    // The clip's rate equals the mixer's, so at pitch 1 a frame uses up exactly one sample.
    c->sampleRate = kRate;
    c->samples.assign(static_cast<size_t>(samples), value);
    return c;
}

// s[i] = i / n: the value heard tells where in the clip the voice is.
ClipPtr Ramp(int n) {
    auto c = std::make_shared<Clip>();
    c->sampleRate = kRate;
    for (int i = 0; i < n; ++i) c->samples.push_back(static_cast<float>(i) / static_cast<float>(n));
    return c;
}

// Left channel of `frames` frames; checks that right matches it.
std::vector<float> Mix(Mixer& m, int frames) {
    // Output is interleaved stereo, two floats a frame. The filling of 99 lies far beyond full
    // scale, so a frame the mixer leaves unwritten stands out.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.f);
    m.Mix(out.data(), frames);
    std::vector<float> left;
    for (int f = 0; f < frames; ++f) {
        EXPECT_EQ(out[2 * static_cast<size_t>(f)], out[2 * static_cast<size_t>(f) + 1]);
        left.push_back(out[2 * static_cast<size_t>(f)]);
    }
    return left;
}

TEST(Mixer, SilentWithNothingPlaying) {
    Mixer m(kRate);
    for (float s : Mix(m, 64)) EXPECT_EQ(s, 0.f);  // written over, not added to
}

TEST(Mixer, EffectsSoundTogetherAtTheirGainsAndClipAtFullScale) {
    Mixer m(kRate);
    const ClipPtr half = Constant(0.5f, 100);
    m.Play(half, 0.5f);
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.25f);
    m.Play(half, 1.f);
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.75f);
    // The three voices add up to 0.25 + 0.5 + 0.5 = 1.25, which has to come out as 1.
    m.Play(half, 1.f);
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 1.f) << "the sum is held to full scale, not wrapped";
    EXPECT_EQ(m.voiceCount(), 3);
}

TEST(Mixer, PitchSetsHowFastAVoiceRunsThroughItsClip) {
    struct Case {
        float pitch;
        int framesToEnd;
    };
    // The frames to the end are the 100 samples divided by the pitch.
    for (const Case c : {Case{1.f, 100}, Case{2.f, 50}, Case{0.5f, 200}, Case{4.f, 25}}) {
        SCOPED_TRACE(c.pitch);
        Mixer m(kRate);
        const VoiceId id = m.Play(Ramp(100), 1.f, c.pitch);
        // One frame short of the end, so that the voice can be seen playing here and gone after a
        // single frame more.
        const std::vector<float> heard = Mix(m, c.framesToEnd - 1);
        EXPECT_TRUE(m.IsPlaying(id));
        // Frame k hears the clip at k * pitch, between samples by straight-line interpolation.
        for (int k : {1, 7, c.framesToEnd / 2})
            EXPECT_NEAR(heard[static_cast<size_t>(k)], static_cast<float>(k) * c.pitch / 100.f, 1e-5f);
        Mix(m, 1);
        EXPECT_FALSE(m.IsPlaying(id)) << "ends once past its last sample";
        EXPECT_EQ(m.voiceCount(), 0);
    }
}

TEST(Mixer, APitchChangeTakesEffectFromTheNextFrame) {
    Mixer m(kRate);
    const VoiceId id = m.Play(Ramp(1000));
    Mix(m, 100);  // at sample 100
    m.SetPitch(id, 3.f);
    const std::vector<float> heard = Mix(m, 10);
    // The first frame after the change still reads sample 100, and each later one moves on by
    // three: the tenth reads 100 + 9 * 3 = 127.
    EXPECT_NEAR(heard[0], 0.100f, 1e-5f);
    EXPECT_NEAR(heard[9], 0.127f, 1e-5f);
}

TEST(Mixer, StoppedAndUnknownVoices) {
    Mixer m(kRate);
    const VoiceId id = m.Play(Constant(0.5f, 100));
    m.Stop(id);
    EXPECT_FALSE(m.IsPlaying(id));
    EXPECT_EQ(Mix(m, 1)[0], 0.f);
    // Zero stands for no voice. Play returns it when it has nothing to start, so asking about it
    // must be harmless.
    EXPECT_FALSE(m.IsPlaying(0));
    EXPECT_EQ(m.Play(nullptr), 0u);
    EXPECT_EQ(m.Play(std::make_shared<Clip>()), 0u) << "an empty clip plays nothing";
}

TEST(Mixer, BeyondTheVoiceLimitTheOldestEffectGivesWay) {
    Mixer m(kRate);
    const ClipPtr c = Constant(0.01f, 1000);
    std::vector<VoiceId> ids;
    // The <= makes one more voice than the limit. Nothing is mixed in between, so a voice that is
    // gone was pushed out and did not simply end.
    for (int i = 0; i <= Mixer::kMaxVoices; ++i) ids.push_back(m.Play(c));
    EXPECT_EQ(m.voiceCount(), Mixer::kMaxVoices);
    EXPECT_FALSE(m.IsPlaying(ids.front()));
    EXPECT_TRUE(m.IsPlaying(ids[1]));
    EXPECT_TRUE(m.IsPlaying(ids.back()));
}

TEST(Mixer, AVolumeOfZeroSilencesItsBusWithinTheRampAndOnlyThatBus) {
    Mixer m(kRate);
    m.Play(Constant(0.5f, 5000));
    // With a fade of zero the music is at full level from its first frame, which gives 0.5 + 0.25
    // below.
    m.PlayMusic(Constant(0.25f, 100), 0);
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.75f);

    m.SetVolume(Bus::Effects, 0);
    // Ten frames more than the ramp, so the last one shows the settled level.
    const std::vector<float> fading = Mix(m, Mixer::kRampFrames + 10);
    EXPECT_GT(fading[0], 0.7f) << "no click: the first frame after the switch is still near full";
    for (size_t f = 1; f < fading.size(); ++f) EXPECT_LE(fading[f], fading[f - 1]);
    EXPECT_FLOAT_EQ(fading.back(), 0.25f) << "the music is left as it was";

    m.SetVolume(Bus::Music, 0);
    // Uses up the ramp, so the next frame is the first that must be exactly silent.
    Mix(m, Mixer::kRampFrames);
    EXPECT_EQ(Mix(m, 1)[0], 0.f);

    m.SetVolume(Bus::Effects, 1);  // the effect ran on while muted and is heard again
    Mix(m, Mixer::kRampFrames);
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.5f);
    EXPECT_EQ(m.volume(Bus::Effects), 1.f);
    EXPECT_EQ(m.volume(Bus::Music), 0.f);
}

TEST(Mixer, MusicCrossFadesFromOneLoopToTheOther) {
    Mixer m(kRate);
    const ClipPtr a = Constant(0.5f, 300), b = Constant(0.25f, 300);
    m.PlayMusic(a, 0);
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.5f);
    m.PlayMusic(b, 1.f);  // 1000 frames
    // The new loop counts as the current music from the moment it is asked for, while the old one
    // can still be heard.
    EXPECT_EQ(m.music(), b);
    const std::vector<float> heard = Mix(m, 1000);
    EXPECT_NEAR(heard[499], 0.5f * 0.5f + 0.25f * 0.5f, 1e-3f) << "halfway, each at half level";
    EXPECT_NEAR(heard[999], 0.25f, 1e-5f);
    // The levels are compared exactly: a finished fade has to land on 0 and 1, not merely near
    // them.
    EXPECT_EQ(m.MusicLevel(*a), 0.f);
    EXPECT_EQ(m.MusicLevel(*b), 1.f);
    m.PlayMusic(b, 1.f);  // already playing: nothing changes
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.25f);
}

TEST(Mixer, ALoopCalledBackMidFadeReturnsFromItsLevelAndPlace) {
    Mixer m(kRate);
    // The second loop is pure silence, so whatever is heard is the first one alone.
    const ClipPtr a = Ramp(10000), b = Constant(0.f, 100);
    m.PlayMusic(a, 0);
    Mix(m, 1000);  // a at sample 1000
    m.PlayMusic(b, 1.f);
    Mix(m, 400);   // a fades to 0.6 while it moves on to 1400; from there each has a second to arrive
    m.PlayMusic(a, 1.f);
    const float next = Mix(m, 1)[0];
    // Sample 1400 of 10000 is 0.14. The level has 0.4 left to climb in 1000 frames, so one frame
    // takes it from 0.6 to 0.6004; the other loop falls by as much, from 0.4 to 0.3996.
    EXPECT_NEAR(next, 0.1400f * 0.6004f, 1e-4f) << "a is neither restarted nor cut";
    EXPECT_NEAR(m.MusicLevel(*a), 0.6004f, 1e-4f);
    EXPECT_NEAR(m.MusicLevel(*b), 0.3996f, 1e-4f);
}

TEST(Mixer, MusicLoopsWithoutAGap) {
    Mixer m(kRate);
    m.PlayMusic(Ramp(100), 0);
    // Three and a half passes of the loop, enough to compare frames a whole pass apart.
    const std::vector<float> heard = Mix(m, 350);
    for (int k : {0, 37, 99, 149})
        EXPECT_FLOAT_EQ(heard[static_cast<size_t>(k)], heard[static_cast<size_t>(k) + 100]);
    // The last sample is followed directly by the first, with no silent or repeated frame between
    // them.
    EXPECT_NEAR(heard[99], 0.99f, 1e-5f);
    EXPECT_NEAR(heard[100], 0.f, 1e-5f);
}

TEST(Mixer, HeldMusicFallsSilentKeepsItsPlaceAndResumesFromIt) {
    Mixer m(kRate);
    // So long a ramp does not wrap during the test and rises by 0.00001 a frame, which makes the
    // position easy to read.
    m.PlayMusic(Ramp(100000), 0);
    m.Play(Constant(0.5f, 100000));
    Mix(m, 1000);
    m.HoldMusic(true);
    const std::vector<float> fading = Mix(m, Mixer::kRampFrames + 10);
    // The music stands at about 0.01 after 1000 frames, so more than 0.009 of it must remain in
    // the first frame.
    EXPECT_GT(fading[0], 0.5f + 0.009f) << "no click";
    EXPECT_FLOAT_EQ(fading.back(), 0.5f) << "the effect plays on; the music is silent";
    Mix(m, 5000);  // a pause of five seconds
    m.HoldMusic(false);
    // One frame past the ramp, so the music is back at full level and its value is again its
    // position.
    const std::vector<float> back = Mix(m, Mixer::kRampFrames + 1);
    // Stood still from when it fell silent (about 1000 + kRampFrames), not 5000 frames on.
    const float place = back.back() - 0.5f;
    // The music moves during both ramps, the one down and the one up, hence twice kRampFrames. The
    // tolerance is 20 samples; running on through the pause would be off by 5000.
    EXPECT_NEAR(place, (1000.f + 2 * Mixer::kRampFrames) / 100000.f, 2e-4f);
    EXPECT_FALSE(m.musicHeld());
}

TEST(Mixer, StoppedMusicFadesOutAndLeaves) {
    Mixer m(kRate);
    const ClipPtr a = Constant(0.5f, 100);
    m.PlayMusic(a, 0);
    // A tenth of a second is 100 frames here, so frame 49 is about halfway down: 0.5 * 0.5 = 0.25.
    m.StopMusic(0.1f);
    EXPECT_EQ(m.music(), nullptr);
    const std::vector<float> heard = Mix(m, 100);
    EXPECT_NEAR(heard[49], 0.25f, 0.01f);
    EXPECT_EQ(heard[99], 0.f);
    m.PlayMusic(a, 0);
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.5f);
    // Null music with no fade is a stop that takes effect in the very next frame.
    m.PlayMusic(nullptr, 0);
    EXPECT_EQ(Mix(m, 1)[0], 0.f);
}

TEST(Mixer, ClipsAtAnotherRateArePlayedAtTheirOwnSpeed) {
    Mixer m(kRate);
    auto c = std::make_shared<Clip>();
    // The mixer has to step two samples a frame to keep this clip at its own speed.
    c->sampleRate = 2 * kRate;
    c->samples.assign(200, 0.5f);
    const VoiceId id = m.Play(c);
    Mix(m, 99);
    EXPECT_TRUE(m.IsPlaying(id));
    Mix(m, 1);
    EXPECT_FALSE(m.IsPlaying(id)) << "200 samples at twice the rate last 100 frames";
}

}  // namespace
}  // namespace engine
