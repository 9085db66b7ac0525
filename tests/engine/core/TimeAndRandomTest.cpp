#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

TEST(FixedSteps, PlanFromFrameLengthsAndTimeScales) {
    struct Case {
        double acc, frame, scale;
        int steps;
        double accAfter, scaled, unscaled;
    };
    const Case cases[] = {
        {0, 0.02, 1, 1, 0, 0.02, 0.02},  // one step per frame at 50 fps
        {0, 1.0 / 60, 1, 0, 1.0 / 60, 1.0 / 60, 1.0 / 60},
        {1.0 / 60, 1.0 / 60, 1, 1, 2.0 / 60 - 0.02, 1.0 / 60, 1.0 / 60},
        {0, 0.06, 1, 3, 0, 0.06, 0.06},  // 0.06 / 0.02 must not round down to 2
        {0, 0.05, 0.5, 1, 0.005, 0.025, 0.05},
        {0, 0.1, 0, 0, 0, 0, 0.1},       // paused: no steps, nothing owed, real time still runs
        {0, 0.1, 2, 8, 0, 0.2, 0.1},     // 10 wanted, capped at 8, the rest dropped
        // A stall: the game's step is clamped to 0.25 s (12.5 steps wanted), real time is not.
        {0, 5.0, 1, 8, 0.01, 0.25, 5.0},
        {0, 5.0, 0, 0, 0, 0, 5.0},
        {0.015, -1.0, 1, 0, 0.015, 0, 0},  // a clock going backwards counts as no time
    };
    for (const Case& c : cases) {
        const auto p = PlanFixedSteps(c.acc, c.frame, c.scale, 0.02, 0.25, 8);
        EXPECT_EQ(p.steps, c.steps) << "frame " << c.frame << " scale " << c.scale;
        EXPECT_NEAR(p.accumulator, c.accAfter, 1e-9) << "frame " << c.frame << " scale " << c.scale;
        EXPECT_NEAR(p.scaledDelta, c.scaled, 1e-12) << "frame " << c.frame << " scale " << c.scale;
        EXPECT_NEAR(p.unscaledDelta, c.unscaled, 1e-12) << "frame " << c.frame << " scale " << c.scale;
    }
}

TEST(FixedSteps, EngineRunsPlannedStepsAndReportsDeltas) {
    Engine e;
    struct Counter : Component {
        int fixed = 0;
        float fixedDt = 0, frameDt = 0;
        void FixedUpdate() override { ++fixed; fixedDt = Time::deltaTime(); }
        void Update() override { frameDt = Time::deltaTime(); }
    };
    auto* c = NewObject("c")->AddComponent<Counter>();
    for (int i = 0; i < 60; ++i) e.Step(1.0 / 60);
    EXPECT_EQ(c->fixed, 50);
    EXPECT_FLOAT_EQ(c->fixedDt, 0.02f);
    EXPECT_NEAR(c->frameDt, 1.0f / 60, 1e-6);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5);
    EXPECT_EQ(Time::frameCount(), 60);

    Time::timeScale(0);
    e.Step(1.0 / 60);
    EXPECT_EQ(c->fixed, 50);
    EXPECT_EQ(c->frameDt, 0.f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 1e-6);

    // A two-second stall: game time moves by the clamp, the real clock by all of it.
    Time::timeScale(1);
    const float before = Time::time(), realBefore = Time::unscaledTime();
    e.Step(2.0);
    EXPECT_NEAR(Time::time() - before, 0.25f, 1e-5);
    EXPECT_NEAR(Time::unscaledTime() - realBefore, 2.0f, 1e-5);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
}

TEST(Random, SameSeedSameDrawsAndBoundsHold) {
    Rng a(7), b(7), c(8);
    bool differs = false;
    std::set<int> seen;
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const int x = a.Range(0, 5);
        EXPECT_EQ(x, b.Range(0, 5));
        differs |= x != c.Range(0, 5);
        seen.insert(x);
        const float f = a.Value();
        b.Value();
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4})) << "the upper bound is excluded";
    EXPECT_GE(lo, 0.f);
    EXPECT_LE(hi, 1.f);
    EXPECT_EQ(a.Range(3, 3), 3);
    EXPECT_EQ(a.Range(-2, -1), -2);
    EXPECT_FLOAT_EQ(a.Range(2.f, 2.f), 2.f);
}

TEST(Random, FloatDrawsReachBothEnds) {
    EXPECT_EQ(Rng::UnitFromBits(0u), 0.f);
    EXPECT_EQ(Rng::UnitFromBits(0xFFFFFFFFu), 1.f);
    EXPECT_LT(Rng::UnitFromBits(0x80000000u), 0.5001f);
}

// The draws of seed 20240601, worked out apart from this code with the PCG32 reference
// (pcg32_srandom_r(0x853c49e6748fea9b ^ seed, seed), which gives the reference's published
// 0xa15c02b7 0x7b47f409 ... for (42, 54)). A change of generator, seeding, rejection or float
// scaling changes every level's random choices: it must show here first.
TEST(Random, SeedGivesTheStoredSequence) {
    Rng r(20240601);
    const std::vector<std::uint32_t> bits = {0x0c46afa5u, 0x22f094d1u, 0xcccb6510u, 0x14a3dfc6u, 0x82625ee4u, 0xf6bcb478u};
    for (std::uint32_t b : bits) EXPECT_EQ(r.NextU32(), b);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(r.Range(0, 100));
    for (int i = 0; i < 6; ++i) ints.push_back(r.Range(-3, 4));
    EXPECT_EQ(ints, (std::vector<int>{64, 62, 59, 42, 26, 39, 57, 68, 1, -1, -3, -2, 0, 0}));
    for (float v : {0.12153596431016922f, 0.48989853262901306f, 0.019148530438542366f, 0.8956092000007629f})
        EXPECT_EQ(r.Value(), v);
    for (float v : {2.558950662612915f, 11.041666984558105f, 3.200695276260376f}) EXPECT_EQ(r.Range(2.5f, 13.f), v);

    Engine e({.seed = 20240601});  // the engine's generator is seeded with the seed as it is
    std::vector<int> engineInts;
    for (int i = 0; i < 5; ++i) engineInts.push_back(Random::Range(0, 1000));
    EXPECT_EQ(engineInts, (std::vector<int>{77, 81, 744, 974, 900}));
}

TEST(Random, EngineGeneratorIsSeededFromOptions) {
    std::vector<int> first, second;
    {
        Engine e({.seed = 99});
        for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 1000));
    }
    {
        Engine e({.seed = 99});
        for (int i = 0; i < 10; ++i) second.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(first, second);
}

// Each scene draws from the seed, whatever the scenes before it drew: a level plays the same
// after others as it does alone.
TEST(Random, EachSceneLoadStartsTheDrawsFromTheSeed) {
    Engine e({.seed = 7});
    std::vector<std::vector<int>> drawn;
    e.RegisterScene("A", [&](Scene&) {
        drawn.emplace_back();
        for (int i = 0; i < 5; ++i) drawn.back().push_back(Random::Range(0, 1000));
    });
    e.LoadSceneNow("A");
    for (int i = 0; i < 3; ++i) Random::Range(0, 1000);  // the scene draws on as it plays
    e.LoadScene("A");
    e.Step(0.02);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1], drawn[0]);
    Rng fresh(7);
    for (int v : drawn[0]) EXPECT_EQ(v, fresh.Range(0, 1000));
}
