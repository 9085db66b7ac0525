/*
 * Each test drives ParticleSystem through the engine's own loop: it builds an Engine, hangs a
 * system on a new object, sets its fields, calls Play() and then steps fixed frames. Assertions
 * read the live particle list and the playing and emitting flags between steps. Bursts are counted
 * right after Play(), before any Step, while streams need frames to build up. The density setting
 * is static and so shared by all systems, which is why the test that changes it puts it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

// One step of simulated time: 60 steps are one second, whatever the real clock says.
constexpr double kFrame = 1.0 / 60.0;

// Called after the test has made its Engine; the raw pointer is only borrowed and no test deletes
// it.
ParticleSystem* MakeSystem(glm::vec3 at = {}) {
    GameObject* go = NewObject("Effect");
    go->transform().position(at);
    return go->AddComponent<ParticleSystem>();
}

// The burst is out as soon as Play() returns. After 25 frames (0.417 s) all 12 still live; after
// 35 (0.583 s) the 0.5 s lifetime is past. The 0.1 s duration ends long before that, so it is the
// last particle that keeps isPlaying() true.
TEST(ParticleSystem, BurstLivesItsLifetimeThenTheSystemStops) {
    Engine e;
    ParticleSystem* ps = MakeSystem();
    ps->burstCount = 12;
    ps->startLifetime = 0.5f;
    // Without jitter all 12 die together, so the count can be checked as 12 and then 0.
    ps->lifetimeJitter = 0.f;
    ps->duration = 0.1f;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
    for (int i = 0; i < 25; ++i) e.Step(kFrame);  // 0.42 s
    EXPECT_EQ(ps->particleCount(), 12);
    for (int i = 0; i < 10; ++i) e.Step(kFrame);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

// A lower density (the game's reduced motion) thins every preset's burst and every stream by
// that fraction, never to nothing; back at 1 the effects are whole again.
TEST(ParticleSystem, DensityThinsBurstsAndStreams) {
    // The destructor restores the static density even when ASSERT_GT leaves the test early;
    // otherwise later tests would run thinned.
    struct Density {
        float was = ParticleSystem::density;
        ~Density() { ParticleSystem::density = was; }
    } restore;
    Engine e;
    for (auto preset : {particles::Splash, particles::Dust, particles::Confetti, particles::Puff}) {
        ParticleSystem* ps = MakeSystem();
        preset(*ps);
        ParticleSystem::density = 1.f;
        ps->Play();
        const int whole = ps->particleCount();
        // Without Clear() the second count would still hold the whole burst, as no frame runs in
        // between.
        ps->Clear();
        ParticleSystem::density = 0.5f;
        ps->Play();
        // A whole burst of at least 2 makes whole / 2 at least 1, so both bounds below can hold at
        // once.
        ASSERT_GT(whole, 1);
        EXPECT_LE(ps->particleCount(), whole / 2) << whole;
        EXPECT_GE(ps->particleCount(), 1);
    }
    // Density is still 0.5 from the loop: 60 a second * 0.5 * 1 s = 30. The 5 s lifetime means
    // none has died by then.
    ParticleSystem* stream = MakeSystem();
    stream->burstCount = 0;
    stream->rateOverTime = 60;
    stream->duration = 10;
    stream->startLifetime = 5;
    stream->Play();
    for (int i = 0; i < 60; ++i) e.Step(kFrame);
    EXPECT_NEAR(stream->particleCount(), 30, 1) << "half a rate of 60 a second, over a second";
}

// 30 a second for 60 frames gives 30, give or take one at the frame edges. The 100 s lifetime
// rules out deaths, so a changed count after Stop() could only mean new particles.
TEST(ParticleSystem, RateEmitsOverTheDurationAndStopEndsIt) {
    Engine e;
    ParticleSystem* ps = MakeSystem();
    ps->burstCount = 0;
    ps->rateOverTime = 30.f;
    ps->duration = 10.f;
    ps->startLifetime = 100.f;
    ps->Play();
    for (int i = 0; i < 60; ++i) e.Step(kFrame);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->Stop();
    for (int i = 0; i < 60; ++i) e.Step(kFrame);
    EXPECT_NEAR(ps->particleCount(), 30, 1) << "live ones stay, no new ones";
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
}

// The burst of 50 is cut to 20 at once. The stream would add some 500 in the next half second, and
// none of the 20 dies to make room, so the count must stay put.
TEST(ParticleSystem, NeverExceedsMaxParticles) {
    Engine e;
    ParticleSystem* ps = MakeSystem();
    ps->maxParticles = 20;
    ps->burstCount = 50;
    ps->rateOverTime = 1000.f;
    ps->startLifetime = 10.f;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 20);
    for (int i = 0; i < 30; ++i) e.Step(kFrame);
    EXPECT_EQ(ps->particleCount(), 20);
}

// A throw of 5 tilted 20 degrees from upright rises at about 4.7. The bound is only about 1.88,
// which leaves room for slower throws.
TEST(ParticleSystem, GravityPullsDownAndTheConeAimsUp) {
    Engine e;
    ParticleSystem* ps = MakeSystem({0, 1, 0});
    ps->burstCount = 40;
    ps->coneAngle = 20.f;
    ps->startSpeed = 5.f;
    ps->gravityModifier = 1.f;
    ps->startLifetime = 10.f;
    ps->Play();
    for (const Particle& p : ps->particles()) EXPECT_GT(p.velocity.y, 4.f * 0.5f * std::cos(glm::radians(20.f)));
    for (int i = 0; i < 60; ++i) e.Step(kFrame);
    for (const Particle& p : ps->particles()) EXPECT_LT(p.velocity.y, 0.f) << "one second of gravity outweighs the throw";
}

// Both runs start from seed 7 in an Engine of their own. If a particle drew from e.rng(), the
// later draws would shift and the two lists would differ.
TEST(ParticleSystem, EffectsLeaveTheGameRandomDrawsAlone) {
    auto draws = [](bool withEffects) {
        Engine e(EngineOptions{.seed = 7});
        if (withEffects) {
            ParticleSystem* ps = MakeSystem();
            particles::Confetti(*ps);
            ps->Play();
        }
        std::vector<int> out;
        for (int i = 0; i < 10; ++i) {
            e.Step(kFrame);
            out.push_back(e.rng().Range(0, 1000));
        }
        return out;
    };
    EXPECT_EQ(draws(true), draws(false));
}

struct PresetCase {
    const char* name;
    std::function<void(ParticleSystem&)> apply;
    bool square;
    float seconds;  // the effect is over by then
};

class ParticlePresets : public ::testing::TestWithParam<PresetCase> {};

// The case's seconds are an upper limit turned into frames: 2 s is 120 steps, 6 s is 360. Nothing
// calls Stop(), so the preset has to end by itself.
TEST_P(ParticlePresets, PlaysAndFinishesOnItsOwn) {
    Engine e;
    ParticleSystem* ps = MakeSystem();
    GetParam().apply(*ps);
    EXPECT_EQ(ps->square, GetParam().square);
    ps->Play();
    EXPECT_GT(ps->particleCount(), 0);
    for (const Particle& p : ps->particles()) EXPECT_GT(p.color.a, 0.f);
    int frames = static_cast<int>(GetParam().seconds * 60);
    for (int i = 0; i < frames; ++i) e.Step(kFrame);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

// The last argument names each case, as in PlaysAndFinishesOnItsOwn/Splash; gtest wants these
// names unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Presets, ParticlePresets,
                         ::testing::Values(PresetCase{"Splash", particles::Splash, false, 2.f},
                                           PresetCase{"Dust", particles::Dust, false, 2.f},
                                           PresetCase{"Confetti", particles::Confetti, true, 6.f},
                                           PresetCase{"Puff", particles::Puff, false, 2.f}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine
