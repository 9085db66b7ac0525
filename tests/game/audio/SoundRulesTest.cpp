#include "game/audio/SoundRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>


namespace gulliver {
namespace {

TEST(SoundRules, EachRunEventPlaysItsEffect) {
    // What the player hears for what happens on the road; "" for happenings that only move the music.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"grow", "grow"},
        {"shrink", "shrink"},
        {"wall broken", "wall break"},
        {"car thrown", "car throw"},
        {"car pushed", "car shove"},
        {"gem", "gem"},
        {"key", "key"},
        {"splash", "splash"},
        {"bridge balance lost", "bridge creak"},
        {"fall", "fall"},
        {"bot fall", "fall"},
        {"small bot killed", "small bot squash"},
        {"speed boost", "speed boost"},
        {"jump", "jump"},
        {"chest", "chest open"},
        {"win", "win"},
        {"lose", "lose"},
        {"dead", "lose"},
        {"start", ""},
        {"bot chest", ""},  // heard as the lose that follows
        {"result", ""},
        {"no such event", ""},
    };
    for (const auto& [event, effect] : cases) {
        const auto s = SfxForRunEvent(event);
        EXPECT_EQ(s ? SfxName(*s) : "", effect) << event;
    }
}

TEST(SoundRules, EveryEffectHasANameAndAnAudibleLevel) {
    std::set<std::string_view> names;
    for (int i = 0; i < kSfxCount; ++i) {
        const auto s = static_cast<Sfx>(i);
        names.insert(SfxName(s));
        EXPECT_GT(SfxGain(s), 0.2f) << SfxName(s);
        EXPECT_LE(SfxGain(s), 1.f) << SfxName(s);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kSfxCount)) << "names are distinct";
    EXPECT_EQ(names.count("?"), 0u);
}

TEST(SoundRules, TheGrowSoundIsDeeperTheBiggerTheRunner) {
    struct Case {
        float size, pitch;
    };
    const Case cases[] = {
        {2.6f, 1.f},               // the starting size: the clip as made
        {10.4f, 0.5f},             // four times as big: an octave down
        {0.65f, 2.f},              // a quarter (the slider's smallest): an octave up
        {5.2f, 1.f / std::sqrt(2.f)},
        {11.7f, 0.5f},             // the slider's biggest: no deeper than an octave
        {0.1f, 2.f},
        {0.f, 1.f},                // no size to speak of: as made
        {-3.f, 1.f},
        {std::numeric_limits<float>::quiet_NaN(), 1.f},
    };
    for (const Case& c : cases) EXPECT_NEAR(GrowPitch(c.size), c.pitch, 1e-5f) << c.size;
    for (float s = 0.7f; s < 10.3f; s += 0.1f) EXPECT_GT(GrowPitch(s), GrowPitch(s + 0.1f)) << s;
}

TEST(SoundRules, TheRunHasItsOwnMusicFromTheFirstDragToTheEnd) {
    EXPECT_EQ(MusicFor(false, false), MusicLoop::Panels);  // the home screen
    EXPECT_EQ(MusicFor(true, false), MusicLoop::Play);
    EXPECT_EQ(MusicFor(true, true), MusicLoop::Panels);   // the result and its panel
    EXPECT_EQ(MusicFor(false, true), MusicLoop::Panels);
}

}  // namespace
}  // namespace gulliver
