/*
 * Checks the engine's ways of running code later: coroutines, Invoke calls and actions posted from
 * another thread. Coroutines and invokes are started on a component and resumed or called as the
 * engine is stepped, with game time, real time, frames or physics steps deciding when. The
 * components write to a log or counter that the tests compare with the number of frames run.
 * Stopping, deactivating and destroying are covered too, down to the release of a sequence's
 * locals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Host : Component {
    std::vector<std::string> log;
    int deaths = 0;

    struct Local {  // shows that a stopped sequence's locals are destroyed
        int* counter;
        ~Local() { ++*counter; }
    };

    Coroutine Waits(float scaled, float real) {
        // Lives in the coroutine's own frame, so it survives the waits and is destroyed when the
        // body ends or the sequence is stopped.
        Local l{&deaths};
        log.push_back("begin");
        co_await Wait(scaled);
        log.push_back("scaled");
        co_await WaitRealtime(real);
        log.push_back("real");
        co_await NextFrame();
        log.push_back("frame");
        co_await NextFixedStep();
        log.push_back("fixed");
    }
    Coroutine Forever() {
        Local l{&deaths};
        // The loop has no way out, so the local's destructor can run only if the sequence is
        // stopped from outside.
        for (;;) co_await Wait(1);
    }
    Coroutine StopsItself(CoroutineHandle* self) {
        // This wait is needed: the caller's handle is assigned after StartCoroutine returns, and
        // the body runs up to its first wait before that.
        co_await NextFrame();
        StopCoroutine(*self);
        log.push_back("after stop");  // runs on until the next wait
        co_await NextFrame();
        log.push_back("never");
    }
};

struct Fixture {
    // Must stay declared before host, whose initialiser already creates an object in the engine.
    Engine e;
    Host* host = NewObject("host")->AddComponent<Host>();
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
};

}  // namespace

TEST(Sequences, EachWaitKindResumesAtItsPlace) {
    Fixture f;
    f.host->StartCoroutine(f.host->Waits(0.5f, 0.25f));
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
    // 29 frames make 0.483 s, just short of the 0.5 s wait. The 30th reaches it.
    f.Frames(29);
    EXPECT_EQ(f.host->log.size(), 1u);
    f.Frames(1);  // t = 0.5
    EXPECT_EQ(f.host->log.back(), "scaled");
    f.Frames(15);  // +0.25 s real
    EXPECT_EQ(f.host->log.back(), "real");
    f.Frames(1);
    EXPECT_EQ(f.host->log.back(), "frame");
    f.e.Step(0.005);  // no physics step this frame
    EXPECT_EQ(f.host->log.back(), "frame");
    f.e.Step(0.02);
    EXPECT_EQ(f.host->log.back(), "fixed");
    // The body has run to its end, which destroys the local once and leaves the scheduler with
    // nothing to run.
    EXPECT_EQ(f.host->deaths, 1);
    EXPECT_EQ(f.e.scheduler().runningCount(), 0);
}

TEST(Sequences, TimeScaleZeroFreezesGameTimeWaitsOnly) {
    Fixture f;
    struct Two : Component {
        bool scaled = false, real = false;
        Coroutine S() { co_await Wait(0.1f); scaled = true; }
        Coroutine R() { co_await WaitRealtime(0.1f); real = true; }
    };
    auto* t = f.host->gameObject().AddComponent<Two>();
    Time::timeScale(0);
    t->StartCoroutine(t->S());
    t->StartCoroutine(t->R());
    // Half a second of real time, well past the 0.1 s that both wait for.
    f.Frames(30);
    EXPECT_FALSE(t->scaled);
    EXPECT_TRUE(t->real);
    Time::timeScale(1);
    // 7 frames make 0.117 s, so the scaled wait is served from here on and gained nothing from the
    // frozen frames.
    f.Frames(7);
    EXPECT_TRUE(t->scaled);
}

TEST(Sequences, StoppingWhileWaitingDestroysLocals) {
    struct Case {
        const char* how;
    };
    for (const char* how : {"handle", "all", "deactivate", "destroy"}) {
        Fixture f;
        Ref<Host> h(f.host);
        CoroutineHandle handle = f.host->StartCoroutine(f.host->Forever());
        f.Frames(3);
        // The counter is a field of the host. It can be read while the host lives, but not in the
        // destroy case, which checks the reference and the scheduler and then moves on.
        int* deaths = &f.host->deaths;
        int before = *deaths;
        if (std::string(how) == "handle") f.host->StopCoroutine(handle);
        if (std::string(how) == "all") f.host->StopAllCoroutines();
        if (std::string(how) == "deactivate") f.host->gameObject().SetActive(false);
        if (std::string(how) == "destroy") {
            Destroy(&f.host->gameObject());
            f.Frames(1);
            EXPECT_FALSE(h);
            EXPECT_EQ(f.e.scheduler().runningCount(), 0) << how;
            continue;
        }
        EXPECT_EQ(*deaths, before + 1) << how;
        EXPECT_TRUE(static_cast<bool>(handle)) << "the handle stays set";
        f.host->StopCoroutine(handle);  // stopping an ended sequence is harmless
        // 100 frames are 1.67 s, longer than the 1 s wait, so a sequence that had survived would
        // have come due by now.
        f.Frames(100);
        EXPECT_EQ(f.e.scheduler().runningCount(), 0) << how;
    }
}

TEST(Sequences, ASequenceCanStopItself) {
    Fixture f;
    CoroutineHandle self;
    self = f.host->StartCoroutine(f.host->StopsItself(&self));
    f.Frames(5);
    // The body goes on after stopping itself as far as its next wait, and is not resumed from
    // there.
    EXPECT_EQ(f.host->log, (std::vector<std::string>{"after stop"}));
    EXPECT_EQ(f.e.scheduler().runningCount(), 0);
}

TEST(Sequences, InactiveObjectCannotStartOne) {
    Fixture f;
    f.host->gameObject().SetActive(false);
    // The handle that comes back tests false, and nothing is left with the scheduler.
    EXPECT_FALSE(f.host->StartCoroutine(f.host->Forever()));
    EXPECT_EQ(f.e.scheduler().runningCount(), 0);
}

TEST(Invoke, RunsOnGameTimeAndCancelsByMember) {
    Fixture f;
    struct Calls : Component {
        std::vector<std::string> log;
        void A() { log.push_back("A"); }
        void B() { log.push_back("B"); }
        void Tick() { log.push_back("T"); }
    };
    auto* c = f.host->gameObject().AddComponent<Calls>();
    // Booked out of order on purpose, and B twice, so that both the sorting and the cancelling of
    // a remaining call can be seen.
    c->Invoke(&Calls::B, 0.2f);
    c->Invoke(&Calls::A, 0.1f);
    c->Invoke(&Calls::B, 0.3f);
    EXPECT_TRUE(c->IsInvoking(&Calls::A));
    f.Frames(13);  // ~0.217 s
    EXPECT_EQ(c->log, (std::vector<std::string>{"A", "B"})) << "in order of due time";
    // The B due at 0.3 s is still waiting. The 30 frames below run to 0.717 s, so it would have
    // been logged had it not been cancelled.
    c->CancelInvoke(&Calls::B);
    EXPECT_FALSE(c->IsInvoking(&Calls::B));
    f.Frames(30);
    EXPECT_EQ(c->log.size(), 2u);

    c->log.clear();
    c->InvokeRepeating(&Calls::Tick, 0.1f, 0.1f);
    // Not due within the test's first half second, so it is still pending when CancelInvoke
    // without an argument has to drop it together with the ticks.
    c->Invoke(&Calls::A, 1.f);
    Time::timeScale(0);
    f.Frames(60);
    EXPECT_TRUE(c->log.empty()) << "game time stands still";
    Time::timeScale(1);
    f.Frames(31);  // ~0.517 s
    // Ticks at 0.1, 0.2, 0.3, 0.4 and 0.5 s.
    EXPECT_EQ(c->log.size(), 5u);
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking());
    f.Frames(60);
    EXPECT_EQ(c->log.size(), 5u);
}

TEST(Invoke, CallsOfADestroyedComponentNeverRun) {
    Fixture f;
    struct Calls : Component {
        int* n = nullptr;
        void A() { ++*n; }
    };
    // The counter is kept outside the component, so it can still be read after the component is
    // gone.
    int n = 0;
    auto* c = NewObject("c")->AddComponent<Calls>();
    c->n = &n;
    c->Invoke(&Calls::A, 0.05f);
    Destroy(&c->gameObject());
    // Ten frames, or 0.167 s, go well past the 0.05 s at which the call was due.
    f.Frames(10);
    EXPECT_EQ(n, 0);
}

TEST(Dispatcher, ActionsPostedFromAnotherThreadRunOnTheNextFrame) {
    Fixture f;
    int ran = 0;
    std::thread t([&] { MainThreadDispatcher::Post([&] { ++ran; }); });
    // After the join the action has surely been posted, so a count of 0 means that it is queued
    // for the main thread, not that the other thread was slow.
    t.join();
    EXPECT_EQ(ran, 0);
    f.Frames(1);
    EXPECT_EQ(ran, 1);
}
