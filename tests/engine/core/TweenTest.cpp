/*
 * Checks tweens over simulated frames: where they end, how often they report completion, and what
 * stops them early. A tween belongs to a target object and advances as the engine steps, so the
 * loops below choose frame counts that land before, at or well past the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

TEST(Tweens, MoveEndsExactlyAndCompletesOnce) {
    Engine e;
    GameObject* go = NewObject("a");
    int done = 0;
    Tweens::Move(*go, {10, 0, 0}, 0.5f).setEase(Ease::OutBack).setOnComplete([&] { ++done; });
    for (int i = 0; i < 15; ++i) e.Step(1.0 / 60);
    const float mid = go->transform().position().x;
    EXPECT_GT(mid, 0.f);
    // At 0.25 s the tween is halfway. OutBack runs past its goal before settling, so the upper
    // bound is above 10.
    EXPECT_LT(mid, 12.f);
    // Runs far past the end, so that a second completion call would show up in the count.
    for (int i = 0; i < 60; ++i) e.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(go->transform().position().x, 10.f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tweens::IsTweening(*go));
}

TEST(Tweens, KillByTargetStopsWithoutCompletion) {
    Engine e;
    GameObject* go = NewObject("a");
    int done = 0;
    Tweens::Scale(*go, glm::vec3(3), 1.f).setOnComplete([&] { ++done; });
    Tweens::RotateLocal(*go, Euler(0, 90, 0), 1.f);
    e.Step(0.1);
    // Kills the scale and the rotation together, leaving the object at the values reached so far.
    Tweens::Kill(*go);
    const glm::vec3 s = go->transform().localScale();
    for (int i = 0; i < 20; ++i) e.Step(0.1);
    EXPECT_EQ(go->transform().localScale(), s);
    EXPECT_EQ(done, 0);
}

TEST(Tweens, FrozenAtTimeScaleZeroUnlessRealtime) {
    Engine e;
    GameObject* a = NewObject("a");
    GameObject* b = NewObject("b");
    Tweens::MoveLocal(*a, {1, 0, 0}, 0.2f);
    Tweens::MoveLocal(*b, {1, 0, 0}, 0.2f).setRealtime();
    Time::timeScale(0);
    // Half a second of real time, more than the 0.2 s tween needs, while game time stands still.
    for (int i = 0; i < 30; ++i) e.Step(1.0 / 60);
    EXPECT_EQ(a->transform().localPosition().x, 0.f);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 1.f);
}

TEST(Tweens, DiesWithItsTargetAndDelayCountsFirst) {
    Engine e;
    GameObject* go = NewObject("a");
    float v = 0;
    int done = 0;
    Tweens::Value(*go, 0.f, 1.f, 0.1f, [&](float x) { v = x; }).setDelay(0.5f).setOnComplete([&] { ++done; });
    for (int i = 0; i < 6; ++i) e.Step(0.05);
    EXPECT_EQ(v, 0.f);
    Destroy(go);
    // One more second, well past the 0.6 s at which delay and tween would have ended.
    for (int i = 0; i < 20; ++i) e.Step(0.05);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(e.tweens().count(), 0u);
}

TEST(Tweens, PingPongLoopsThenEnds) {
    Engine e;
    GameObject* go = NewObject("a");
    std::vector<float> ends;
    int done = 0;
    Tweens::Value(*go, 0.f, 1.f, 0.1f, [&](float x) { ends.push_back(x); }).setLoop(LoopType::PingPong, 1).setOnComplete([&] { ++done; });
    for (int i = 0; i < 10; ++i) e.Step(0.05);
    ASSERT_GE(ends.size(), 4u);
    // Each leg of 0.1 s takes two steps, so the second value is the top and the fourth is back at
    // the start. The completion call waits for both legs.
    EXPECT_FLOAT_EQ(ends[1], 1.f);
    EXPECT_FLOAT_EQ(ends[3], 0.f);
    EXPECT_EQ(done, 1);
}

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
    for (Ease k : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack, Ease::OutBack,
                   Ease::InOutBack, Ease::OutBounce, Ease::OutElastic}) {
        EXPECT_NEAR(Evaluate(k, 0.f), 0.f, 1e-5) << static_cast<int>(k);
        EXPECT_NEAR(Evaluate(k, 1.f), 1.f, 1e-5) << static_cast<int>(k);
    }
    // Punch is left out of the loop above because it returns to its starting value instead of
    // ending at one.
    EXPECT_NEAR(Evaluate(Ease::Punch, 1.f), 0.f, 1e-5);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.f) << "overshoots";
}
