/*
 * Drives an animator through a two-layer controller with hand-fed time steps and compares what its
 * queries report with times worked out from the state lengths. The fixture needs its engine first,
 * then an object with the animator, then the controller. Requests to fade or play are only noted
 * when made and land at the next Advance, so the tests ask, advance and then look. One test lets
 * the engine's own Step do the advancing, and the last covers the animation curve by itself.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Two layers shaped like a character's: lower body and upper body.
AnimatorControllerPtr Character() {
    auto c = std::make_shared<AnimatorController>();
    // State takes a name, a clip name, a length in seconds and whether it loops, which it does
    // unless told otherwise. The lengths matter to the tests below: a fade given as a fraction is
    // measured against the target's length.
    c->Layer("Base")
        .State("Idle_lowerbody", "idle_lower", 2.f)
        .State("run_lowerbody", "run_lower", 0.8f)
        .State("Fall", "fall", 1.f, false);
    auto& upper = c->Layer("Upper", 1);
    upper.State("Idle_upperbody", "idle_upper", 2.f)
        .State("run_upperbody", "run_upper", 0.8f)
        .State("Enlarge", "Enlarge", 0.5f, false)
        .State("Empty", "", 1.f);
    // Base names no default and starts in the first state added to it, Idle_lowerbody.
    upper.defaultState = "Idle_upperbody";
    return c;
}

// The engine is a member, so it already exists when SetUp makes the hero. The animator pointer is
// borrowed and is not deleted here.
class AnimatorFixture : public testing::Test {
protected:
    Engine e;
    Animator* anim = nullptr;
    void SetUp() override {
        anim = NewObject("hero")->AddComponent<Animator>();
        anim->controller(Character());
    }
    // Gives the name of the clip, not of the state, and an empty string for a state that has no
    // clip, so it can be compared without a check first.
    std::string Clip(int layer) const {
        const auto clips = anim->GetCurrentAnimatorClipInfo(layer);
        return clips.empty() ? "" : clips[0].name;
    }
};

TEST_F(AnimatorFixture, StartsInTheDefaultStatesAndAdvancesByTimeTimesSpeed) {
    EXPECT_EQ(Clip(0), "idle_lower");
    EXPECT_EQ(Clip(1), "idle_upper");
    anim->Advance(0.5f);
    // Half a second into a state two seconds long is 0.25.
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // At double speed the next half second counts as a whole one, half of the state's length,
    // which takes 0.25 to 0.75. The speed stays at 2 for the step after it as well.
    anim->speed(2);
    anim->Advance(0.5f);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    anim->Advance(0.5f);  // loops on: past 1 in the state, wrapped in the pose
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f);
    EXPECT_FLOAT_EQ(anim->poses()[0].stateTime, 0.25f);
}

struct FadeCase {
    const char* name;
    bool normalized;
    float duration;      // fraction of the target's length, or seconds
    float speed;
    float expectedReal;  // seconds of game time until the fade ends
};

class CrossFadeTiming : public AnimatorFixture, public testing::WithParamInterface<FadeCase> {};

TEST_P(CrossFadeTiming, ReportsTheOldClipUntilTheFadeEnds) {
    const FadeCase c = GetParam();
    anim->speed(c.speed);
    if (c.normalized)
        anim->CrossFade("run_upperbody", c.duration, 1);
    else
        anim->CrossFadeInFixedTime("run_upperbody", c.duration, 1);
    // A request lands at the animator's next update.
    EXPECT_FALSE(anim->IsInTransition(1));

    // The step bounds how exactly the end of a fade can be seen, so the tolerance below is derived
    // from it.
    const float dt = 0.01f;
    float t = 0;
    anim->Advance(dt);
    t += dt;
    while (anim->IsInTransition(1)) {
        EXPECT_EQ(Clip(1), "idle_upper") << "at " << t;
        EXPECT_EQ(anim->GetNextAnimatorStateInfo(1).name, "run_upperbody");
        anim->Advance(dt);
        t += dt;
        // Stops the loop if the fade never ends; an EXPECT would let the test hang.
        ASSERT_LT(t, 10.f);
    }
    // The end shows up only on a step boundary, so t may be one step late. The extra hundredth of
    // a step leaves room for rounding in the summed floats.
    EXPECT_NEAR(t, c.expectedReal, dt * 1.01f);
    EXPECT_EQ(Clip(1), "run_upper");
    EXPECT_EQ(Clip(0), "idle_lower");  // the other layer is untouched
}

// Expected times follow from the target's 0.8 seconds: half of it is 0.4. A fixed fade of 0.1 at
// speed 2 passes in 0.05 of game time, so fixed durations are scaled by speed too. A fade of
// length zero is over after a single step of 0.01.
INSTANTIATE_TEST_SUITE_P(Durations, CrossFadeTiming,
                         testing::Values(FadeCase{"normalized", true, 1.f, 1.f, 0.8f},
                                         FadeCase{"normalizedHalf", true, 0.5f, 1.f, 0.4f},
                                         FadeCase{"fixed", false, 0.1f, 1.f, 0.1f},
                                         FadeCase{"fixedAtDoubleSpeed", false, 0.1f, 2.f, 0.05f},
                                         FadeCase{"cut", true, 0.f, 1.f, 0.01f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AnimatorFixture, TheLastRequestOfAFrameWinsAndUnknownStatesChangeNothing) {
    anim->CrossFadeInFixedTime("Enlarge", 0.1f, 1);
    anim->CrossFadeInFixedTime("run_upperbody", 0.1f, 1);
    // An unknown name must neither replace nor cancel the request already waiting.
    anim->CrossFadeInFixedTime("NoSuchState", 0.1f, 1);
    // Twice the length of the fade, so this one step both starts and finishes it.
    anim->Advance(0.2f);
    EXPECT_EQ(Clip(1), "run_upper");

    anim->CrossFadeInFixedTime("Fall", 0.1f);  // layer -1: the layer that holds it
    anim->Advance(0.2f);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Fall");
    EXPECT_FALSE(anim->HasState(1, "Fall"));
}

TEST_F(AnimatorFixture, AStateWithoutAClipReportsNoClipsAndPlayCutsAtOnce) {
    anim->Play("Empty", 1);
    anim->Advance(0.01f);
    EXPECT_FALSE(anim->IsInTransition(1));
    EXPECT_TRUE(anim->GetCurrentAnimatorClipInfo(1).empty());
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(1).shortNameHash, Animator::StringToHash("Empty"));

    // Cuts away from the state without a clip, so there is a pose with a length to measure again.
    anim->Play("Enlarge", 1, 0.5f);
    anim->Advance(1.f);  // a clip that does not loop holds its last pose
    // A second is twice Enlarge's length. The normalized time therefore runs past 1, while the
    // time used for the pose stops there.
    EXPECT_FLOAT_EQ(anim->poses()[1].stateTime, 1.f);
    EXPECT_GT(anim->GetCurrentAnimatorStateInfo(1).normalizedTime, 1.f);
}

TEST_F(AnimatorFixture, PosesBlendAcrossAFadeAndAnInterruptionGoesOnFromTheStrongerState) {
    anim->CrossFadeInFixedTime("run_upperbody", 1.f, 1);
    // The step that starts a fade also counts towards it: 0.25 of a one-second fade gives a blend
    // of 0.25.
    anim->Advance(0.25f);
    const AnimatorLayerPose p = anim->poses()[1];
    EXPECT_EQ(p.state->name, "run_upperbody");
    EXPECT_EQ(p.previous->name, "Idle_upperbody");
    EXPECT_FLOAT_EQ(p.blend, 0.25f);

    anim->CrossFadeInFixedTime("Enlarge", 0.1f, 1);  // a quarter in: the idle still shows most
    anim->Advance(0.01f);
    EXPECT_EQ(Clip(1), "idle_upper");
    // Longer than the second fade, so Enlarge has taken over fully and the first target,
    // run_upperbody, never becomes the current state.
    anim->Advance(0.2f);
    EXPECT_EQ(Clip(1), "Enlarge");

    anim->SetLayerWeight(1, 0.4f);
    anim->SetLayerWeight(0, 0.1f);  // the base layer always counts fully
    EXPECT_FLOAT_EQ(anim->poses()[1].weight, 0.4f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(0), 1.f);
}

// Nothing calls Advance here; the engine's Step has to reach the animator. One step of 0.05 is
// halfway through the fade, and three make 0.15, safely beyond its 0.1 even with rounding.
TEST(AnimatorComponent, AdvancesInLateUpdateWithTheFrameTime) {
    Engine e;
    auto* anim = NewObject("hero")->AddComponent<Animator>();
    anim->controller(Character());
    anim->CrossFadeInFixedTime("run_lowerbody", 0.1f, 0);
    e.Step(0.05);
    EXPECT_TRUE(anim->IsInTransition(0));
    e.Step(0.05);
    e.Step(0.05);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_EQ(anim->GetCurrentAnimatorClipInfo(0)[0].name, "run_lower");
}

TEST(AnimationCurve, HermiteThroughItsKeysAndFlatOutside) {
    // A key is a time, a value and two slopes. With flat slopes the curve eases: at 0.125, a
    // quarter of the way to the second key, it gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. Slopes
    // of 1 on a line that rises by 1 per unit give back the line.
    const AnimationCurve flat({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    const AnimationCurve line({{0, 0, 1, 1}, {2, 2, 1, 1}});
    const struct {
        const AnimationCurve& curve;
        float t, expected;
    } cases[] = {{flat, 0.5f, 1}, {flat, 0.25f, 0.5f}, {flat, 0.125f, 0.15625f}, {flat, -1, 0}, {flat, 3, 0},
                 {line, 0.3f, 0.3f}, {line, 1.5f, 1.5f}, {line, 5, 2}};
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5) << c.t;
    // A curve without keys answers zero instead of reading a key that is not there.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);

    AnimationCurve added;
    // The keys go in out of time order and have to come out sorted. Their slopes are equal, so the
    // midpoint is the plain average of 3 and 5.
    added.AddKey({1, 5});
    added.AddKey({0, 3});
    EXPECT_FLOAT_EQ(added.keys()[0].time, 0);
    EXPECT_FLOAT_EQ(added.Evaluate(0.5f), 4);
}

}  // namespace
