// The bot racer's reactions by tag and its size sequences, fed contacts directly.
#include "tests/game/characters/CharacterFixture.h"

namespace gulliver::testing {
namespace {

// Calls the bot's collision hooks directly with made-up shapes, so a reaction can be tested
// without steering the bot into anything. Tests of whole runs use real slabs and triggers instead.
class BotFixture : public CharacterFixture {
protected:
    // The base set-up comes first, since the bot is added to what it made. The slab gives the bot
    // ground in its own lane, x = -13, and one frame lets it start.
    void SetUp() override {
        CharacterFixture::SetUp();
        AddBot();
        Slab(-10, 200, "Ground", -13);
        Run(kFrame);
    }
    // A shape tagged `tag` on a body of its own, out of everyone's way, for the contact hooks.
    engine::Collider& Shape(const std::string& tag, bool kinematic = false) {
        engine::BuildScope scope;
        auto* go = engine::NewObject(tag + "Shape");
        go->tag(tag);
        go->transform().position({40, -50, 0});
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->isKinematic(kinematic);
        // Without gravity a shape that is not kinematic stays where it was put.
        rb->useGravity = false;
        return *go->AddComponent<engine::BoxCollider>();
    }
    engine::Collider& Self() { return *bot->gameObject().GetComponent<engine::CapsuleCollider>(); }
    // The contact list is empty: these reactions go by the other collider's tag and body.
    void Begin(engine::Collider& other) { bot->OnCollisionEnter(engine::Collision(other, Self(), {})); }
    void Stay(engine::Collider& other) { bot->OnCollisionStay(engine::Collision(other, Self(), {})); }
    void End(engine::Collider& other) { bot->OnCollisionExit(engine::Collision(other, Self(), {})); }
};

// A tag and the direction in which touching it should change the bot's size.
struct TagCase {
    const char* tag;
    int sizeChange;  // +1 grows, -1 shrinks, 0 stays
};

class BotTagTest : public BotFixture, public ::testing::WithParamInterface<TagCase> {};

// Growth and shrinking share a delay of 1 s and then go in steps of 0.3 every 0.1 s.
TEST_P(BotTagTest, ContactChangesSizeAfterOneSecond) {
    const float start = bot->size();
    Begin(Shape(GetParam().tag));
    // Still inside the delay, so even a wall has changed nothing.
    Run(0.9);
    EXPECT_FLOAT_EQ(bot->size(), start);
    // 1.5 s after the contact about five steps have been made, some 1.5 in size, well over the 0.5
    // asked for below.
    Run(0.6);
    const float later = bot->size();
    if (GetParam().sizeChange > 0) {
        EXPECT_GT(later, start + 0.5f);
    } else if (GetParam().sizeChange < 0) {
        EXPECT_LT(later, start - 0.5f);
    } else {
        EXPECT_FLOAT_EQ(later, start);
    }
    // Long enough for a sequence to come to its end.
    Run(4);
    EXPECT_FALSE(bot->scale) << "the finished sequence clears its handle";
}

// The last argument names each case by its tag. Test names must be unique and plain, which these
// tags are.
INSTANTIATE_TEST_SUITE_P(Table, BotTagTest,
                         ::testing::Values(TagCase{"Wall", +1}, TagCase{"Stair", +1}, TagCase{"Barrier", -1},
                                           TagCase{"FrontCar", -1}, TagCase{"Car", 0}, TagCase{"Ground", 0},
                                           TagCase{"UpperCar", 0}, TagCase{"Bridge", 0}),
                         [](const auto& i) { return std::string(i.param.tag); });

// Grounding follows single contacts: leaving one surface clears the flag, whatever was touched
// before.
TEST_F(BotFixture, GroundAndStairFlags) {
    auto& stair = Shape("Stair");
    auto& ground = Shape("Ground");
    auto& roof = Shape("UpperCar");
    bot->isGround = false;
    Begin(ground);
    EXPECT_TRUE(bot->isGround);
    End(roof);
    EXPECT_FALSE(bot->isGround);
    Begin(stair);
    EXPECT_TRUE(bot->isGround);
    EXPECT_TRUE(bot->isOnStair);
    End(stair);
    EXPECT_FALSE(bot->isGround);
    EXPECT_FALSE(bot->isOnStair);
    bot->isJumpZone = true;  // inside a jump zone: stairs do not ground the bot
    // Staying on a stair is tested too, as it could otherwise ground the bot again right after the
    // jump began.
    Stay(stair);
    EXPECT_FALSE(bot->isGround);
}

TEST_F(BotFixture, GrowsBySteadyStepsToTen) {
    SetSize(bot, 1);
    // Taken before the contact, so that the delay is part of the measured time.
    const double touched = e.time();
    Begin(Shape("Wall"));
    Run(1.0);
    EXPECT_FLOAT_EQ(bot->size(), 1);
    // RunUntil gives the time at which the condition held; a result not above 0 means it ran out
    // of time.
    const double reached = RunUntil([&] { return bot->size() > 10; }, 5);
    ASSERT_GT(reached, 0);
    // From 1 to 10 is 9, or 30 steps of 0.3, so 3 s after the delay and 4 s in all.
    EXPECT_NEAR(reached - touched, 1 + 30 * 0.1, 0.1);  // 30 steps of 0.3 every 0.1 s after the 1 s delay
    Run(1);
    // Growth stops once past 10, so the last step may overshoot by up to 0.3. The rest allows for
    // rounding.
    EXPECT_LE(bot->size(), 10.3f + 1e-4f);
    EXPECT_FALSE(bot->scale);
}

TEST_F(BotFixture, WallDuringAShrinkDoesNotGrowUntilTheShrinkEnded) {
    auto& wall = Shape("Wall");
    Begin(Shape("Barrier"));
    // The shrink is still in its delay here, and that already counts as a running sequence.
    Run(0.5);
    Begin(wall);  // a sequence runs: ignored
    RunUntil([&] { return !bot->scale; }, 5);
    const float shrunk = bot->size();
    // Longer than the delay of 1 s, so a wall contact that had been kept for later would show by
    // now.
    Run(2);
    EXPECT_FLOAT_EQ(bot->size(), shrunk);
    Begin(wall);
    Run(2);
    // After the delay 1 s remains, about ten steps or 3 in size.
    EXPECT_GT(bot->size(), shrunk + 1);
}

TEST_F(BotFixture, StairGrowsEvenWhileAnotherSequenceRuns) {
    Begin(Shape("Barrier"));
    Begin(Shape("Stair"));
    // Neither delay has passed yet, so this is the size before both sequences.
    const float start = bot->size();
    Run(1.35);  // both run: a step of +0.3 and a step of -0.3 each 0.1 s
    // The steps cancel out in pairs. The tolerance covers one step, in case one sequence is a step
    // ahead.
    EXPECT_NEAR(bot->size(), start, 0.31f);
}

TEST_F(BotFixture, AStairOfManyPiecesGrowsOnceAtATime) {
    // The stair's steps and landing are separate pieces; touching several starts one growth.
    SetSize(bot, 2.6f);
    const double touched = e.time();
    // If each of the four contacts started a growth, the bot would pass 10 in about a quarter of
    // the steps' time.
    for (int i = 0; i < 4; ++i) Begin(Shape("Stair"));
    const double reached = RunUntil([&] { return bot->size() > 10; }, 6);
    ASSERT_GT(reached, 0);
    EXPECT_NEAR(reached - touched, 1 + 25 * 0.1, 0.15);  // 25 steps of 0.3 after the 1 s delay
    Run(3);
    Begin(Shape("Stair"));  // the growth has ended: the next piece starts another
    // The handle is set at the contact itself, before the delay has passed.
    EXPECT_TRUE(bot->scale);
}

// If the flag stayed set after the zone, stairs further on would no longer ground the bot.
TEST_F(BotFixture, LeavingTheJumpZoneClearsItsFlag) {
    Slab(-10, 200);
    Trigger(6, "JumpZone", -13, {8, 1, 2});
    StartRun();
    ASSERT_GT(RunUntil([&] { return bot->isJumpZone; }, 3), 0);
    // Well past the trigger, which is centred on 6 and 2 long.
    ASSERT_GT(RunUntil([&] { return bot->transform().position().z > 12; }, 3), 0);
    EXPECT_FALSE(bot->isJumpZone);
    auto& stair = Shape("Stair");
    // Cleared by hand, so that only the stair contact can set it again.
    bot->isGround = false;
    Begin(stair);  // a stair after the jump grounds it and grows it
    EXPECT_TRUE(bot->isGround);
    EXPECT_TRUE(bot->isOnStair);
    EXPECT_TRUE(bot->scale);
}

// A bot size and whether a touched car should then be kinematic, that is, not to be pushed.
struct CarRuleCase {
    float size;
    bool kinematic;
};

class BotCarRuleTest : public BotFixture, public ::testing::WithParamInterface<CarRuleCase> {};

TEST_P(BotCarRuleTest, FrontLeavesTheCarImmovableUpToSeven) {
    SetSize(bot, GetParam().size);
    // Both starting states, to show that the contact sets the flag either way and does not merely
    // leave it as it was.
    for (bool startKinematic : {false, true}) {
        auto& front = Shape("FrontCar", startKinematic);
        Begin(front);
        EXPECT_EQ(front.attachedRigidbody()->isKinematic(), GetParam().kinematic);
        auto& car = Shape("Car", startKinematic);
        Begin(car);
        EXPECT_EQ(car.attachedRigidbody()->isKinematic(), GetParam().kinematic);
    }
}

// The limit belongs to the immovable side: at exactly 7 the car holds, and just above it gives
// way.
INSTANTIATE_TEST_SUITE_P(Table, BotCarRuleTest, ::testing::Values(CarRuleCase{7.f, true}, CarRuleCase{7.01f, false}));

TEST_F(BotFixture, WaitsForThePlayerThenRunsItsLane) {
    const glm::vec3 at = bot->transform().position();
    Run(1);
    EXPECT_NEAR(bot->transform().position().z, at.z, 0.01);
    EXPECT_FALSE(bot->isStart);
    // The player needs ground in its own lane before the run starts.
    Slab(-10, 200);
    StartRun();
    EXPECT_TRUE(bot->isStart);
    EXPECT_TRUE(bot->isRun);
    Run(2);
    EXPECT_GT(bot->transform().position().z, at.z + 10);
    EXPECT_NEAR(bot->transform().position().x, -13, 1e-3);
}

// The bot reaching the chest first ends the level for both: the player stops, and the result is
// not a win.
TEST_F(BotFixture, ChestFirstEndsTheLevelAsALoss) {
    Slab(-10, 200);
    Trigger(10, "Treasure", -13);
    StartRun();
    ASSERT_GT(RunUntil([&] { return gm->isEnd; }, 5), 0);
    EXPECT_FLOAT_EQ(bot->speed, 0);
    EXPECT_FALSE(gm->win);
    EXPECT_FALSE(player->run);
    EXPECT_TRUE(HasEvent("bot chest"));
    // Two frames give the animators time to take up the new states.
    Run(2 * kFrame);
    // Layer 0 is the lower body and layer 1 the upper, and the dance plays on both.
    EXPECT_EQ(Target(bot->anim.get(), 0), "Win_dance");
    EXPECT_EQ(Target(bot->anim.get(), 1), "Win_dance");
    EXPECT_EQ(Target(player->anim.get(), 0), "Idle_lowerbody");
    EXPECT_EQ(Target(player->anim.get(), 1), "Idle_upperbody");
}

TEST_F(BotFixture, ChestAfterThePlayerWonOnlyDances) {
    Slab(-10, 200);
    StartRun();
    // Set directly in place of a real win, so the bot arrives at a level that is already over.
    gm->isEnd = true;  // the player has won
    // Set to true so that a bot ending the level a second time would be noticed, as that stops the
    // player.
    player->run = true;
    bot->isGround = true;
    engine::GameObject* chest = engine::NewObject("Chest");
    chest->tag("Treasure");
    auto* vol = chest->AddComponent<engine::BoxCollider>();
    bot->OnTriggerEnter(*vol);
    EXPECT_FLOAT_EQ(bot->speed, 0);
    EXPECT_TRUE(player->run);
    EXPECT_FALSE(HasEvent("bot chest"));
    Run(2 * kFrame);
    EXPECT_EQ(Target(bot->anim.get(), 0), "Win_dance");
}

TEST_F(BotFixture, ABotThatFallsIsOutOfTheRace) {
    Slab(-10, 200);
    // Far enough off that the chest plays no part in this test.
    Trigger(150, "Treasure", -13);
    StartRun();
    // Half a unit below the depth that counts as a fall, so the next frame must notice it.
    bot->transform().position({-13, -tuning.fallDepth - 0.5f, 20});  // off the end of its lane
    Run(kFrame);
    EXPECT_TRUE(HasEvent("bot fall"));
    EXPECT_FALSE(bot->gameObject().activeSelf());
    const float z = bot->transform().position().z;
    Run(3);
    EXPECT_FALSE(gm->isEnd);  // the player races on alone
    EXPECT_TRUE(player->run);
    EXPECT_FLOAT_EQ(bot->transform().position().z, z);  // stays where it fell, for the race bar
    EXPECT_EQ(CountEvents("bot fall"), 1);
}

// Two ways to lose overlap here, the bridge's countdown and the bot's win. Whichever ends the
// level first must silence the other.
TEST_F(BotFixture, TheBotWinningWhileThePlayerLosesBalanceEndsTheRunOnce) {
    Slab(-10, 10);
    Slab(10, 40, "Bridge");
    Slab(-10, 200, "Ground", -13);
    Trigger(60, "Treasure", -13);
    StartRun();
    // Large enough to lose its balance on the bridge.
    SetSize(player, 7);
    ASSERT_GT(RunUntil([&] { return log.Contains("CheckBridge"); }, 4), 0);
    // Moved to just before the chest at 60, so that the bot wins while the player is still on the
    // bridge.
    bot->transform().position({-13, 0, 55});  // the bot is about to win
    ASSERT_GT(RunUntil([&] { return gm->isEnd; }, 2), 0);
    Run(6);  // past the bridge's four seconds
    // One loss and one result, with no death or fall from the countdown that was under way.
    EXPECT_EQ(CountEvents("lose"), 1);
    EXPECT_FALSE(HasEvent("dead"));
    EXPECT_FALSE(HasEvent("fall"));
    EXPECT_EQ(CountEvents("result"), 1);
}

TEST_F(BotFixture, TwoThrowsInARowBothReplay) {
    Slab(-10, 200);
    StartRun();
    bot->isRun = false;
    bot->AnimState(RunnerMove::ThrowCar);
    Run(0.4);
    bot->AnimState(RunnerMove::ThrowCar);  // cancels the first return to running and plays the throw again
    // 0.7 s after the first throw its return to running would be due, so isRun still being false
    // shows that it was cancelled.
    Run(0.3);
    EXPECT_FALSE(bot->isRun);
    EXPECT_TRUE(bot->isThrow);
    // Now 0.7 s after the second throw, whose own return has gone through.
    Run(0.4);
    EXPECT_TRUE(bot->isRun);
    EXPECT_FALSE(bot->isThrow);
}

}  // namespace
}  // namespace gulliver::testing
