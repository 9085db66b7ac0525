/*
 * Checks WaitUtil's countdowns, condition events, per-frame updates, queued actions and task waits
 * by stepping an engine frame by frame. The callbacks append to calls, so its contents show which
 * ones ran and in what order. The work is carried by the single CoroutineMediator, whose lists and
 * enabled state some tests read to see what is still waiting. Callbacks run during a frame, so a
 * test registers its work, steps with Frames and only then looks.
 */
#include "game/util/WaitUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/util/CoroutineMediator.h"

namespace {

using gulliver::CoroutineMediator;
using gulliver::WaitUtil;
using Countdown = WaitUtil::CountdownEvent;

engine::EngineOptions LongFrames() {
    engine::EngineOptions o;
    o.maximumDeltaTime = 2;  // frames of 0.4 s are not clamped
    return o;
}

class WaitUtilTest : public testing::Test {
protected:
    // At the default 0.4 s a wait of 1 s stands at 0.4, 0.8 and then 1.2, so it runs out in the
    // third frame. The frame counts in the tests below rest on this.
    void Frames(int n, double seconds = 0.4) {
        for (int i = 0; i < n; ++i) e.Step(seconds);
    }
    CoroutineMediator& mediator() { return CoroutineMediator::Instance(); }

    engine::Engine e{LongFrames()};
    std::vector<std::string> calls;
};

TEST_F(WaitUtilTest, CountdownFiresInTheFrameItRunsOutWithTheOvershoot) {
    float overshoot = -1;
    WaitUtil::Start(1.f, [&](float o) { overshoot = o; calls.push_back("done"); });
    Frames(2);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls.size(), 1u);
    // Three frames make 1.2 s, 0.2 past the wait; the tolerance absorbs float rounding in the sum.
    EXPECT_NEAR(overshoot, 0.2f, 1e-5);
    Frames(3);
    EXPECT_EQ(calls.size(), 1u);  // removed once it has fired
    EXPECT_TRUE(mediator().mCountdownEventsManager.IsEmpty());
}

TEST_F(WaitUtilTest, GameTimeStandsStillAtTimeScaleZeroRealTimeDoesNot) {
    auto game = WaitUtil::Start(1.f, [&](float) { calls.push_back("game"); });
    auto real = WaitUtil::Start(1.f, true, [&](float) { calls.push_back("real"); });
    e.timeScale(0);
    Frames(2);
    EXPECT_FLOAT_EQ(game->Elapsed(), 0);
    EXPECT_NEAR(real->Elapsed(), 0.8f, 1e-5);
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"real"});
    e.timeScale(1);
    // The game countdown is still at 0 after the standstill, so it needs its full three frames
    // from here.
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"real", "game"}));
}

TEST_F(WaitUtilTest, BreakConditionEndsTheEventWithoutItsCallback) {
    bool stop = false;
    for (bool autoRestart : {false, true}) {
        SCOPED_TRACE(autoRestart);
        auto ev = std::make_shared<Countdown>();
        ev->waitTime = 1;
        ev->autoRestart = autoRestart;
        ev->doSomething = [&](float) { calls.push_back("done"); };
        ev->breakCondition = [&] { return stop; };
        stop = false;
        ev->Run();
        Frames(2);
        stop = true;
        // This frame brings the time to 1.2, past the wait of 1, so the countdown would also run
        // out now. The empty calls show that the break condition wins.
        Frames(1);
        EXPECT_TRUE(calls.empty());
        const auto& list = mediator().mCountdownEventsManager.mCountdownEvents;
        // A broken one-shot event leaves the list and keeps its time of 1.2; a restarting one
        // stays listed and goes back to 0.
        EXPECT_EQ(std::find(list.begin(), list.end(), ev) != list.end(), autoRestart);
        EXPECT_FLOAT_EQ(ev->Elapsed(), autoRestart ? 0 : 1.2f);
        stop = false;
        Frames(1);
        if (autoRestart) {
            EXPECT_NEAR(ev->Elapsed(), 0.4f, 1e-5);  // counting again from 0
        }
        // The restarting event is still registered, and its callbacks refer to locals of this
        // test.
        WaitUtil::RemoveCountdownEvent(ev);
    }
}

TEST_F(WaitUtilTest, AutoRestartFiresAgainAndAgainUntilRemoved) {
    auto ev = std::make_shared<Countdown>(3);
    ev->waitTime = 0.8f;
    ev->autoRestart = true;
    ev->doSomething = [&](float) { calls.push_back("tick"); };
    WaitUtil::Start(ev);
    // Six frames are 2.4 s, three rounds of 0.8.
    Frames(6);
    EXPECT_EQ(calls.size(), 3u);
    WaitUtil::RemoveCountdownEvent(3);
    Frames(4);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(WaitUtilTest, SameIdReplacesTheWaitingEventInPlaceIdZeroNever) {
    auto make = [&](int id, std::string name) {
        auto ev = std::make_shared<Countdown>(id);
        ev->waitTime = 1;
        // The name is captured by value because the callback runs long after make has returned.
        ev->doSomething = [this, name](float) { calls.push_back(name); };
        return WaitUtil::Start(ev);
    };
    make(0, "a");
    make(7, "b");
    make(0, "c");
    // The new event takes the slot of "b", so the list reads a, d, c, e: five registrations, four
    // entries. Events with id 0 never replace each other.
    auto replacement = make(7, "d");
    make(0, "e");
    const auto& list = mediator().mCountdownEventsManager.mCountdownEvents;
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1], replacement);
    Frames(3);
    // Visited from the last to the first.
    EXPECT_EQ(calls, (std::vector<std::string>{"e", "c", "d", "a"}));
}

TEST_F(WaitUtilTest, ConditionEventUpdatesUntilItTriggersOnce) {
    int updates = 0;
    bool ready = false;
    auto ev = std::make_shared<WaitUtil::ConditionEvent>();
    ev->triggerCondition = [&] { return ready; };
    ev->onTrigger = [&] { calls.push_back("trigger"); };
    ev->onUpdate = [&] { ++updates; };
    ev->Start();
    Frames(3);
    EXPECT_EQ(updates, 3);
    ready = true;
    Frames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"trigger"});
    // Still 3: the frame that triggers does not call onUpdate, and the event is gone in the two
    // after it.
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(mediator().mConditionEventsManager.IsEmpty());
}

TEST_F(WaitUtilTest, QueuedActionsRunOnePerFrame) {
    for (int i = 0; i < 10; ++i) WaitUtil::Enqueue([this, i] { calls.push_back(std::to_string(i)); });
    for (int frame = 1; frame <= 10; ++frame) {
        Frames(1);
        ASSERT_EQ(calls.size(), static_cast<size_t>(frame));
    }
    EXPECT_EQ(calls.front(), "0");
    EXPECT_EQ(calls.back(), "9");
}

TEST_F(WaitUtilTest, MediatorSleepsWhenIdleAndWakesOnRegistration) {
    CoroutineMediator& m = mediator();
    EXPECT_EQ(m.gameObject().name(), "CoroutineMedator");
    Frames(1);
    EXPECT_FALSE(m.enabled());

    // Held through a shared pointer, which serves as the identity for both the duplicate check and
    // the removal.
    auto update = std::make_shared<std::function<void(float)>>([&](float dt) { calls.push_back(std::to_string(dt)); });
    WaitUtil::AddUpdate(update);
    WaitUtil::AddUpdate(update);  // only once
    EXPECT_TRUE(m.enabled());
    e.timeScale(0);
    // 0.25 is exact in binary, so comparing the printed numbers is reliable; a single entry also
    // shows that the second AddUpdate had no effect.
    Frames(1, 0.25);
    EXPECT_EQ(calls, std::vector<std::string>{std::to_string(0.25f)});  // told the unscaled frame
    WaitUtil::RemoveUpdate(update);
    Frames(1);
    EXPECT_FALSE(m.enabled());

    // A queued action wakes the mediator on its own.
    WaitUtil::Enqueue([&] { calls.push_back("queued"); });
    Frames(1);
    EXPECT_EQ(calls.back(), "queued");
    EXPECT_FALSE(m.enabled());
    EXPECT_EQ(&CoroutineMediator::Instance(), &m);
}

TEST_F(WaitUtilTest, TaskCompletionTriggersItsCallback) {
    std::promise<void> p;
    WaitUtil::WaitTask(p.get_future().share(), [&] { calls.push_back("finished"); });
    // The wait polls without blocking: frames go by while the promise is still open, and the
    // callback comes in the frame after set_value.
    Frames(2);
    EXPECT_TRUE(calls.empty());
    p.set_value();
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"finished"});
}

}  // namespace
