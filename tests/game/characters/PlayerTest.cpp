// The player: size model, first drag, animator states, and its reactions on the road.
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "game/characters/Layers.h"
#include "tests/game/characters/CharacterFixture.h"

namespace gulliver::testing {
namespace {

// Checks how the player turns slider drags into size, starts its run, chooses animations and
// reacts to bridges, falls, gems, boosts, jumps and chests. Tests lay tagged slabs and trigger
// volumes, start the run and step a fixed 0.02 s clock, then compare state before and after a
// deadline. Several of them set a flag or move the player directly to reach a rare situation.
// Delayed effects are the main risk, so tests that interrupt one run on past its deadline to show
// that it no longer fires.
struct SizeCase {
    float scaleValue;
    float sliderValue;
    float size;   // expected size after the change
    bool starts;  // the change starts the level
};

class SizeModelTest : public CharacterFixture, public ::testing::WithParamInterface<SizeCase> {};

// The last three rows come to 5, 1/20 and 1.25 times the 2.6 that the first row leaves unchanged:
// 13, 0.13 and 3.25.
TEST_P(SizeModelTest, SliderValueGivesSize) {
    const SizeCase c = GetParam();
    player->scaleValue = c.scaleValue;
    Run(kFrame);
    slider->value(c.sliderValue);
    // No step runs between the drag and these checks, so the slider's notification itself must
    // apply the size and start the level.
    EXPECT_FLOAT_EQ(player->transform().localScale().x, c.size);
    EXPECT_FLOAT_EQ(player->transform().localScale().y, c.size);
    EXPECT_EQ(player->isStart, c.starts);
    EXPECT_EQ(gm->isStart, c.starts);
}

INSTANTIATE_TEST_SUITE_P(Table, SizeModelTest,
                         ::testing::Values(SizeCase{1, 0.02f, 2.6f, false},   // below 0.025: nothing
                                           SizeCase{2, 40.f, 13.f, true},     // 20 x scaleValue: the upper clamp
                                           SizeCase{2, 0.1f, 0.13f, true},    // a twentieth: the lower clamp
                                           SizeCase{2, 5.f, 3.25f, true}));

struct FirstDragCase {
    float size;
    const char* upperState;
};

class FirstDragTest : public CharacterFixture, public ::testing::WithParamInterface<FirstDragCase> {};

TEST_P(FirstDragTest, StartsTheRunAndPausesHalfASecond) {
    Slab(-10, 100);
    Run(kFrame);
    slider->value(SliderValueForSize(tuning, GetParam().size));
    EXPECT_TRUE(player->isStart);
    EXPECT_TRUE(gm->isStart);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(levelStrip->activeSelf());
    EXPECT_FALSE(player->run);
    // The view widens with size: 4 gives 4 x 7 + 25 = 53 and 1.5 gives 35.5.
    EXPECT_NEAR(cam->fieldOfView(), GetParam().size * 7 + 25, 1e-3);
    // The animator needs steps to act on the request. Target then reads the state being faded
    // into, so the check does not depend on the blend having finished.
    Run(2 * kFrame);
    EXPECT_EQ(Target(player->anim.get(), 1), GetParam().upperState);
    const float z0 = player->transform().position().z;
    // With the two frames above this is 0.48 s after the drag, just inside the pause. The next 0.1
    // s takes it to 0.58, just past it.
    Run(0.44);
    EXPECT_FALSE(player->run);
    EXPECT_NEAR(player->transform().position().z, z0, 0.05);
    Run(0.1);
    EXPECT_TRUE(player->run);
    Run(0.2);
    EXPECT_EQ(Target(player->anim.get(), 0), "run_lowerbody");
    EXPECT_EQ(Target(player->anim.get(), 1), "run_upperbody");
    EXPECT_GT(player->transform().position().z, z0 + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstDragTest,
                         ::testing::Values(FirstDragCase{4.f, "Enlarge"}, FirstDragCase{1.5f, "Shrink"}));

TEST_F(CharacterFixture, AnimStateRepeatDoesNothingUntilReset) {
    Run(kFrame);
    player->AnimState(RunnerMove::LoseBalance);
    Run(kFrame);
    EXPECT_EQ(Target(player->anim.get(), 0), "Losing_Balance");
    // Changes the animator behind AnimState's back, so the idle state survives only if the
    // repeated request is really dropped.
    player->anim->Play("Idle_lowerbody", 0);
    player->AnimState(RunnerMove::LoseBalance);  // same index: ignored
    Run(kFrame);
    EXPECT_EQ(Target(player->anim.get(), 0), "Idle_lowerbody");
    player->AnimState(RunnerMove::Fall);
    player->AnimState(RunnerMove::LoseBalance);  // a different index in between plays again
    Run(kFrame);
    EXPECT_EQ(Target(player->anim.get(), 0), "Losing_Balance");
}

// The new size applies at once, yet the upper body keeps its fling and no size-change pause
// begins; a pause here would cut into the throw's own timing.
TEST_F(CharacterFixture, DragDuringCarThrowRescalesWithoutAnimation) {
    Slab(-10, 100);
    StartRun();
    player->AnimState(RunnerMove::ThrowCar);
    Run(3 * kFrame);
    EXPECT_EQ(Target(player->anim.get(), 1), "run_fling_upperbody");
    slider->value(SliderValueForSize(tuning, 5));
    EXPECT_NEAR(player->size(), 5, 1e-4);
    EXPECT_FLOAT_EQ(player->anim->speed(), 0.5f);
    EXPECT_FALSE(player->isChangeState);
    Run(3 * kFrame);
    EXPECT_EQ(Target(player->anim.get(), 1), "run_fling_upperbody");
    Run(0.6);  // the throw's own return to running
    EXPECT_TRUE(player->run);
    EXPECT_FALSE(player->isThrow);
}

// The bridge holds a character of size 6 or less; above, it loses its balance and falls 4 s later.
struct BridgeCase {
    float size;
    bool falls;
};

class BridgeTest : public CharacterFixture, public ::testing::WithParamInterface<BridgeCase> {};

TEST_P(BridgeTest, HoldsSixOrLess) {
    Slab(-10, 10);
    Slab(10, 40, "Bridge");
    Slab(40, 200);
    StartRun();
    SetSize(player, GetParam().size);
    // The logged message marks when the balance check begins. RunUntil gives -1 if it never comes,
    // which is the passing result for a runner the bridge holds.
    const double stopped = RunUntil([&] { return log.Contains("CheckBridge"); }, 4);
    if (!GetParam().falls) {
        EXPECT_LT(stopped, 0);
        Run(4);
        EXPECT_FALSE(gm->isEnd);
        EXPECT_GT(player->transform().position().z, 45);
        return;
    }
    ASSERT_GT(stopped, 0);
    EXPECT_FALSE(player->run);
    EXPECT_TRUE(HasEvent("bridge balance lost"));
    const double fell = RunUntil([&] { return gm->isEnd; }, 6);
    ASSERT_GT(fell, 0);
    // The tolerance of 0.05 s is two and a half frames, so the four-second delay is checked almost
    // to the step.
    EXPECT_NEAR(fell - stopped, 4.0, 0.05);
    EXPECT_TRUE(HasEvent("fall"));
    Run(kFrame);
    EXPECT_EQ(Target(player->anim.get(), 0), "Fall");
    // The capsule is still solid when the fall animation starts, so the runner stays on the bridge
    // for a while. It becomes a trigger later, and only then does the body drop through.
    EXPECT_FALSE(player->cap->isTrigger());
    Run(1.6);
    EXPECT_TRUE(player->cap->isTrigger());  // drops through the bridge
    Run(1.0);
    EXPECT_LT(player->transform().position().y, -1);
}

INSTANTIATE_TEST_SUITE_P(Table, BridgeTest, ::testing::Values(BridgeCase{6.f, false}, BridgeCase{6.01f, true}));

TEST_F(CharacterFixture, ShrinkingOnTheBridgeRunsOn) {
    Slab(-10, 10);
    Slab(10, 40, "Bridge");
    Slab(40, 200);
    StartRun();
    SetSize(player, 7);
    ASSERT_GT(RunUntil([&] { return log.Contains("CheckBridge"); }, 4), 0);
    Run(2);
    // Two of the four seconds have passed, so the fall is still pending when the player drops
    // under the limit of 6.
    slider->value(SliderValueForSize(tuning, 5));
    Run(kFrame * 2);
    EXPECT_TRUE(player->run);
    // Runs to about six seconds after the check began, past the moment the fall was due, so a fall
    // that was not called off would show up here.
    Run(4);
    EXPECT_FALSE(gm->isEnd);
    EXPECT_GT(player->transform().position().z, 40);
}

TEST_F(CharacterFixture, SteppingOffTheBridgeWhileLosingBalanceRunsOn) {
    // The check can start on the bridge's last step; the runner's slide then ends the contact.
    Slab(-10, 10);
    Slab(10, 40, "Bridge");
    Slab(40, 200);
    StartRun();
    SetSize(player, 7.5f);
    ASSERT_GT(RunUntil([&] { return log.Contains("CheckBridge"); }, 4), 0);
    ASSERT_FALSE(player->run);
    // Moved by hand so that the contact ends without any change of size; at 7.5 the runner is
    // still too big for the bridge.
    player->transform().position({0, 0, 41});  // past the bridge's end, on the road
    Run(2 * kFrame);
    EXPECT_TRUE(player->run);
    EXPECT_FALSE(player->isChangeState);
    const float z = player->transform().position().z;
    // Longer than the four-second delay, so a check left running would end the game. The distance
    // asked for afterwards also rules out a runner that merely stands there.
    Run(5);
    EXPECT_FALSE(gm->isEnd);
    EXPECT_FALSE(HasEvent("fall"));
    EXPECT_GT(player->transform().position().z, z + 20);
}

TEST_F(CharacterFixture, FallingOffTheRoadEndsTheRunAsADeath) {
    Slab(-10, 20);  // the road ends under the running player
    StartRun();
    double below = -1;  // when it first went below the depth
    const double ended = RunUntil([&] {
        // The predicate runs after each step and the time is kept the first time only, so both
        // times come from the same clock. A tolerance of 0.021 allows one frame between them and
        // not two.
        if (below < 0 && player->transform().position().y < -tuning.fallDepth) below = e.time();
        return gm->isEnd;
    }, 10);
    ASSERT_GT(ended, 0);
    EXPECT_NEAR(ended, below, 0.021);  // in the step it went below, not before
    EXPECT_FALSE(gm->win);
    EXPECT_TRUE(HasEvent("fall"));
    EXPECT_TRUE(HasEvent("dead"));
    Run(kFrame);
    EXPECT_EQ(Target(player->anim.get(), 0), "Fall");
    // Leaves time for the lose panel, then counts: the player is still below the depth in every
    // later step and must not die again.
    Run(2.1);
    EXPECT_EQ(CountEvents("result"), 1);  // the lose panel, once
    EXPECT_EQ(CountEvents("dead"), 1);
}

TEST_F(CharacterFixture, FallingOffWhileLosingBalanceEndsTheRunOnce) {
    Slab(-10, 10);
    Slab(10, 40, "Bridge");
    StartRun();
    SetSize(player, 7);
    ASSERT_GT(RunUntil([&] { return log.Contains("CheckBridge"); }, 4), 0);
    // Put below the fall depth while the balance check is pending, so two separate causes could
    // each end the run.
    player->transform().position({0, -tuning.fallDepth - 1, 30});  // knocked off the bridge
    ASSERT_GT(RunUntil([&] { return gm->isEnd; }, 1), 0);
    Run(5);  // the bridge's own check would have ended the run again
    EXPECT_EQ(CountEvents("dead"), 1);
    EXPECT_EQ(CountEvents("fall"), 1);
}

TEST_F(CharacterFixture, TwoGemsGiveTwentyAndSaveTwice) {
    Slab(-10, 100);
    Trigger(8, "Gem");
    Trigger(16, "Gem");
    StartRun();
    // Stops at exactly 10, between the two gems, so the stored text can be checked before the
    // second one changes it. This shows a save per gem and not one at the end.
    ASSERT_GT(RunUntil([&] { return DataUseInGame::gameData.userDiamond == 10; }, 5), 0);
    EXPECT_NE(engine::Prefs::GetString("gamedata").find("\"userDiamond\":10"), std::string::npos);
    ASSERT_GT(RunUntil([&] { return DataUseInGame::gameData.userDiamond == 20; }, 5), 0);
    EXPECT_NE(engine::Prefs::GetString("gamedata").find("\"userDiamond\":20"), std::string::npos);
    // Time enough for a gem counted twice to show up as more than 20.
    Run(2);
    EXPECT_EQ(DataUseInGame::gameData.userDiamond, 20);
    EXPECT_EQ(CountEvents("gem"), 2);
}

TEST_F(CharacterFixture, SpeedBoostCutsSpeedForThreeSecondsThenRestoresIt) {
    Slab(-10, 200);
    Trigger(6, "SpeedBoost");
    StartRun();
    const float normal = player->speed;
    const double taken = RunUntil([&] { return player->isUnstop; }, 3);
    ASSERT_GT(taken, 0);
    EXPECT_FLOAT_EQ(player->speed, normal / 8);
    // 2.9 s and then 0.2 more put the two looks on either side of the three-second end.
    Run(2.9);
    EXPECT_TRUE(player->isUnstop);
    EXPECT_FLOAT_EQ(player->speed, normal / 8);
    Run(0.2);
    EXPECT_FALSE(player->isUnstop);
    EXPECT_FLOAT_EQ(player->speed, normal);
}

TEST_F(CharacterFixture, OverlappingBoostsRestoreTheNormalSpeed) {
    Slab(-10, 200);
    Trigger(6, "SpeedBoost");
    Trigger(9, "SpeedBoost");
    StartRun();
    const float normal = player->speed;
    ASSERT_GT(RunUntil([&] { return CountEvents("speed boost") == 2; }, 4), 0);
    // Still an eighth after the second pickup: dividing the already cut speed again would give
    // 1/64. Saving the cut speed as normal would fail the last check, which expects the original
    // value back.
    EXPECT_FLOAT_EQ(player->speed, normal / 8);
    Run(6);
    EXPECT_FALSE(player->isUnstop);
    EXPECT_FLOAT_EQ(player->speed, normal);
}

TEST_F(CharacterFixture, BoostFlingsBodiesButNotTheChest) {
    Slab(-10, 200);
    Trigger(3, "SpeedBoost");
    // Builds a kinematic, fully frozen body of mass 5. The two made from it differ in tag and
    // place, so the tag is what spares the chest.
    auto body = [&](float z, const std::string& tag) {
        engine::BuildScope scope;
        auto* go = engine::NewObject(tag);
        go->tag(tag);
        go->transform().position({0, 1, z});
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->mass = 5;
        rb->isKinematic(true);
        rb->constraints(engine::RigidbodyConstraints::FreezeAll);
        go->AddComponent<engine::BoxCollider>()->size = {3, 2, 1};
        return rb;
    };
    auto* box = body(8, "Barrier");
    auto* chest = body(14, "Treasure");
    StartRun();
    ASSERT_GT(RunUntil([&] { return !box->isKinematic(); }, 3), 0);
    EXPECT_FLOAT_EQ(box->mass, 1);
    EXPECT_EQ(box->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_EQ(box->gameObject().layer(), layers::Debris);  // flung clear of the runner
    Run(1.5);
    EXPECT_TRUE(chest->isKinematic());
    EXPECT_FLOAT_EQ(chest->mass, 5);
}

TEST_F(CharacterFixture, JumpZoneLaunchesAndLandingGrounds) {
    Slab(-10, 200);
    Trigger(5, "JumpZone", 0, {8, 1, 2});
    StartRun();
    ASSERT_GT(RunUntil([&] { return player->isJumpZone; }, 3), 0);
    EXPECT_FALSE(player->isGround);
    EXPECT_TRUE(HasEvent("jump"));
    // The peak is collected over 100 frames, or 2 s, because the runner may be down again by the
    // end. That also leaves time for the landing to clear the jump flag.
    const float top = [&] {
        float y = 0;
        for (int i = 0; i < 100; ++i) {
            Run(kFrame);
            y = std::max(y, player->transform().position().y);
        }
        return y;
    }();
    EXPECT_GT(top, 1.5f);
    EXPECT_FALSE(player->isJumpZone);
    Run(2);
    EXPECT_TRUE(player->isGround);
}

TEST_F(CharacterFixture, LandingBackInAJumpZoneRunsOn) {
    // Knocked back by what it jumped into, a runner can come down inside the zone it left from.
    Slab(-10, 200);
    // Centred on 14 and 20 long, the zone reaches from z = 4 to 24, long enough for a jump to come
    // down inside it.
    Trigger(14, "JumpZone", 0, {8, 1, 20});
    StartRun();
    ASSERT_GT(RunUntil([&] { return player->isJumpZone; }, 3), 0);
    ASSERT_GT(RunUntil([&] { return player->transform().position().y < 0.05f && player->_rigid->velocity().y <= 0; }, 3), 0);
    ASSERT_TRUE(player->isJumpZone);  // down again inside the zone
    // Takes away the speed carried over from the jump, so passing z = 30, beyond the zone's end,
    // needs the drive to have come back on.
    player->_rigid->velocity({0, 0, 0});
    EXPECT_GT(RunUntil([&] { return player->transform().position().z > 30; }, 6), 0);
    EXPECT_FALSE(player->isJumpZone);
}

TEST_F(CharacterFixture, ChestWinsOnceAndNotAfterTheEnd) {
    Slab(-10, 200);
    Trigger(10, "Treasure");
    Trigger(20, "Treasure");
    StartRun();
    ASSERT_GT(RunUntil([&] { return gm->isEnd; }, 5), 0);
    EXPECT_FLOAT_EQ(player->speed, 0);
    EXPECT_TRUE(gm->win);
    EXPECT_EQ(CountEvents("chest"), 1);
    // Carries on after the win to show that neither the same chest nor the second one at z = 20 is
    // counted.
    Run(3);
    EXPECT_EQ(CountEvents("chest"), 1);
}

TEST_F(CharacterFixture, ChestAfterTheBotWonChangesNothing) {
    Slab(-10, 200);
    Trigger(10, "Treasure");
    StartRun();
    gm->isEnd = true;
    const float speed = player->speed;
    // Keeps the player moving into the chest although the game is over. The chest must then leave
    // the speed alone, where a win would set it to 0.
    player->run = true;
    Run(3);
    EXPECT_FLOAT_EQ(player->speed, speed);
    EXPECT_FALSE(HasEvent("chest"));
}

TEST_F(CharacterFixture, BodyColourAndHeadFollowTheRecord) {
    DataUseInGame::gameData.selectedColorID = 3;
    DataUseInGame::gameData.selectedHeadID = 2;
    player->SetInfo();
    EXPECT_EQ(player->colorMesh->material, player->colorMat[3]);
    // Exactly the chosen head is on and the others are off.
    for (size_t i = 0; i < player->head.size(); ++i) EXPECT_EQ(player->head[i]->activeSelf(), i == 2);
    DataUseInGame::gameData.selectedHeadID = -1;  // leaves the heads as they are
    DataUseInGame::gameData.selectedColorID = 99;  // not a colour of this build: kept
    player->SetInfo();
    EXPECT_EQ(player->colorMesh->material, player->colorMat[3]);
    EXPECT_TRUE(player->head[2]->activeSelf());
}

TEST_F(CharacterFixture, StartSizeRunsAFirstLevelInTwentyToFortySeconds) {
    // A first level: about 30 tiles (180 units) of road.
    Slab(-10, 260);
    StartRun();
    const double start = e.time();
    const double end = RunUntil([&] { return player->transform().position().z >= 180; }, 60);
    ASSERT_GT(end, 0);
    const double speed = 180 / (end - start);
    EXPECT_GE(speed, 6.0);
    EXPECT_LE(speed, 9.0);
    // This end is absolute game time, so it includes the 0.62 s of StartRun. At 9 units a second
    // 180 units take 20 s and at 6 they take 30, which leaves slack under the upper limit.
    EXPECT_GE(end, 20);
    EXPECT_LE(end, 40);
}

}  // namespace
}  // namespace gulliver::testing
