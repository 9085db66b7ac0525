#include "game/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace gulliver {
namespace {

float Peak(const engine::Clip& c, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, c.samples.size()); ++i) p = std::max(p, std::abs(c.samples[i]));
    return p;
}

TEST(SoundBank, EveryEffectIsShortLoudEnoughAndStartsAndEndsWithoutAClick) {
    const SoundBank& bank = SoundBank::Get();
    for (int i = 0; i < kSfxCount; ++i) {
        const auto s = static_cast<Sfx>(i);
        SCOPED_TRACE(SfxName(s));
        const engine::ClipPtr& c = bank[s];
        ASSERT_TRUE(c);
        EXPECT_EQ(c->name, SfxName(s));
        EXPECT_EQ(c->sampleRate, kSoundRate);
        EXPECT_GT(c->seconds(), 0.04);
        EXPECT_LT(c->seconds(), 2.0) << "an effect, not a tune";
        EXPECT_NEAR(Peak(*c), 0.8f, 1e-4f);
        EXPECT_LT(std::abs(c->samples.front()), 0.05f);
        EXPECT_LT(Peak(*c, c->samples.size() - 8), 0.05f);
    }
    // Counting repeats ten times a second; each tick has to be over by the next.
    EXPECT_LT(bank[Sfx::CoinCount]->seconds(), 0.1);
}

TEST(SoundBank, NoTwoEffectsSoundAlike) {
    const SoundBank& bank = SoundBank::Get();
    for (int a = 0; a < kSfxCount; ++a)
        for (int b = a + 1; b < kSfxCount; ++b)
            EXPECT_NE(bank.effects[static_cast<size_t>(a)]->samples, bank.effects[static_cast<size_t>(b)]->samples)
                << SfxName(static_cast<Sfx>(a)) << " and " << SfxName(static_cast<Sfx>(b));
}

TEST(SoundBank, TheMusicLoopsAreLongWholeBarsAndJoinWithoutASeam) {
    const SoundBank& bank = SoundBank::Get();
    struct Case {
        engine::ClipPtr loop;
        double seconds;  // eight bars of four beats
    };
    for (const Case& c : {Case{bank.playLoop, 32 * 60.0 / 128}, Case{bank.panelLoop, 32 * 60.0 / 92}}) {
        SCOPED_TRACE(c.loop->name);
        EXPECT_NEAR(c.loop->seconds(), c.seconds, 1e-3);
        EXPECT_NEAR(Peak(*c.loop), 0.7f, 1e-4f);
        const std::vector<float>& s = c.loop->samples;
        // The step from the last sample back to the first is no bigger than the steps inside.
        float biggest = 0;
        for (size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), biggest);
        // Sound all the way through: no bar of silence.
        const auto bar = static_cast<size_t>(c.seconds / 8 * kSoundRate);
        for (size_t b = 0; b < 8; ++b) EXPECT_GT(Peak(*c.loop, b * bar, (b + 1) * bar), 0.1f) << "bar " << b;
    }
    EXPECT_NE(bank.playLoop, bank.panelLoop);
}

TEST(SoundBank, IsMadeOnceAndTheRecipesAlwaysGiveTheSameSound) {
    SoundBank::Prepare();  // made on a worker, as the game starts it
    SoundBank::Prepare();
    const SoundBank& a = SoundBank::Get();
    while (!SoundBank::Ready()) std::this_thread::yield();  // the worker's Get returns too
    ASSERT_TRUE(a.panelLoop && a.playLoop);
    EXPECT_EQ(&a, &SoundBank::Get());
    EXPECT_EQ(a[Sfx::Gem], SoundBank::Get()[Sfx::Gem]);
    EXPECT_EQ(MakeEffect(Sfx::WallBreak).samples, a[Sfx::WallBreak]->samples);
    EXPECT_EQ(MakeEffect(Sfx::Gem, 22050).sampleRate, 22050);
}

}  // namespace
}  // namespace gulliver
