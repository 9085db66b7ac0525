// The frame loop's pacing where the display does not hold it, on time points the test makes:
// no real clock, no real waits.
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using engine::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::duration;
using std::chrono::duration_cast;

Clock::duration Ms(double ms) { return duration_cast<Clock::duration>(duration<double, std::milli>(ms)); }
double MsOf(Clock::duration d) { return duration<double, std::milli>(d).count(); }

struct Paced {
    int frames = 0;              // frames begun in the second measured
    std::vector<double> waits;   // ms, every wait asked for
    bool capping = false;
};

// `seconds` of a loop whose frames take `workMs` each (the swap included) and whose waits
// oversleep by `oversleepMs`; frames are counted over the last second.
Paced Simulate(FramePacer& pacer, double workMs, double seconds = 3, double oversleepMs = 0) {
    Paced r;
    Clock::time_point t{};
    const Clock::time_point countFrom = t + Ms((seconds - 1) * 1000), end = t + Ms(seconds * 1000);
    while (t < end) {
        if (t >= countFrom) ++r.frames;
        t += Ms(workMs);
        const Clock::duration wait = pacer.AfterFrame(t);
        r.waits.push_back(MsOf(wait));
        if (wait > Clock::duration::zero()) t += wait + Ms(oversleepMs);
    }
    r.capping = pacer.capping();
    return r;
}

TEST(FramePacer, HoldsTheLoopToSixtyWhereTheDisplayDoesNot) {
    struct Case {
        const char* what;
        bool vsync;
        double displayHz, workMs, oversleepMs;
        bool capping;
        int fps;  // frames begun in a second, within one
    };
    const Case cases[] = {
        {"vsync refused, a light frame", false, 60, 2.5, 0, true, 60},
        {"vsync refused, waits that oversleep are made up", false, 60, 2.5, 1.2, true, 60},
        {"vsync refused, a frame slower than the target is never held", false, 60, 20, 0, true, 50},
        {"vsync granted and waiting: left alone", true, 60, 1000.0 / 60, 0, false, 60},
        {"vsync granted on a 144 Hz display that waits: left alone", true, 144, 1000.0 / 144, 0, false, 144},
        {"vsync granted but the swap does not wait", true, 60, 2.5, 0, true, 60},
        {"vsync granted, no display rate known, frames at 400", true, 0, 2.5, 0, true, 60},
        {"vsync refused on a 50 Hz display: never more than it shows", false, 50, 2.5, 0, true, 50},
        {"vsync refused on a 144 Hz display: the game's 60", false, 144, 2.5, 0, true, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(60, c.displayHz, c.vsync);
        const Paced r = Simulate(pacer, c.workMs, 3, c.oversleepMs);
        EXPECT_EQ(r.capping, c.capping);
        EXPECT_NEAR(r.frames, c.fps, 1);
        if (!c.capping) {
            for (double w : r.waits) EXPECT_EQ(w, 0);
        }
    }
}

TEST(FramePacer, ALightFrameWaitsTheRestOfItsSixtiethAndALateOneStartsTheGridAgain) {
    FramePacer pacer(60, 60, false);
    Clock::time_point t{};
    t += Ms(2.5);
    EXPECT_EQ(MsOf(pacer.AfterFrame(t)), 0) << "the first paced frame goes on at once";
    for (int i = 0; i < 3; ++i) {
        t += Ms(2.5);
        const Clock::duration w = pacer.AfterFrame(t);
        EXPECT_NEAR(MsOf(w), 1000.0 / 60 - 2.5, 0.01);
        t += w;
    }
    t += Ms(100);  // a stall
    EXPECT_EQ(MsOf(pacer.AfterFrame(t)), 0) << "late: at once";
    t += Ms(2.5);
    EXPECT_NEAR(MsOf(pacer.AfterFrame(t)), 1000.0 / 60 - 2.5, 0.01) << "then the period again, no burst to catch up";
}

TEST(FramePacer, TrustedVsyncIsWatchedForHalfASecondBeforeItIsJudged) {
    FramePacer pacer(60, 60, true);
    Clock::time_point t{};
    int frames = 0;
    while (!pacer.capping() && frames < 1000) {
        t += Ms(2.5);
        pacer.AfterFrame(t);
        ++frames;
    }
    EXPECT_TRUE(pacer.capping());
    EXPECT_NEAR(MsOf(t - Clock::time_point{}), 500, 5) << "judged after one watch";
    EXPECT_NEAR(pacer.measuredRate(), 400, 2);
}

// The player's vsync switch at run time: off caps at once (no half-second watch first), on
// trusts the display again, and a later "off" caps again.
TEST(FramePacer, TurningVsyncOffCapsAtOnceAndOnTrustsTheDisplayAgain) {
    FramePacer pacer(60, 60, true);
    Paced r = Simulate(pacer, 1000.0 / 60, 1.5);  // a display that waits: left alone
    EXPECT_FALSE(r.capping);

    pacer.SetVsync(false);
    EXPECT_TRUE(pacer.capping());
    r = Simulate(pacer, 2.5);
    EXPECT_TRUE(r.capping);
    EXPECT_NEAR(r.frames, 60, 1) << "the swap no longer waits; the cap does";

    pacer.SetVsync(true);
    EXPECT_FALSE(pacer.capping());
    r = Simulate(pacer, 1000.0 / 60, 1.5);
    EXPECT_FALSE(r.capping);
    for (double w : r.waits) EXPECT_EQ(w, 0);
}

// An idle screen is drawn at the idle rate while frames are held, and only then; the first frame
// after idling begins at once, not at the end of an idle period.
TEST(FramePacer, AnIdleScreenIsHeldToTheIdleRateAndLeavesItAtOnce) {
    struct Case {
        const char* what;
        bool vsync;
        double displayHz;
        int idleFps;
    };
    const Case cases[] = {
        {"vsync refused: the idle rate", false, 60, 30},
        {"vsync refused on a 24 Hz display: never faster than the display", false, 24, 24},
        {"vsync granted and waiting: the display holds the rate", true, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(60, c.displayHz, c.vsync);
        pacer.SetIdle(true);
        // The display's swap takes a 60th when vsync holds; a light frame otherwise.
        Paced r = Simulate(pacer, c.vsync ? 1000.0 / 60 : 2.5, 2);
        EXPECT_NEAR(r.frames, c.idleFps, 1);
    }
    FramePacer pacer(60, 60, false);
    pacer.SetIdle(true);
    Clock::time_point t{};
    for (int i = 0; i < 10; ++i) t += pacer.AfterFrame(t += Ms(2.5));
    pacer.AfterFrame(t += Ms(2.5));  // a frame ends with an idle wait ahead of it ...
    pacer.SetIdle(false);            // ... when the player moves
    EXPECT_EQ(MsOf(pacer.AfterFrame(t += Ms(0.1))), 0) << "the next frame begins at once";
    EXPECT_NEAR(MsOf(pacer.AfterFrame(t += Ms(2.5))), 1000.0 / 60 - 2.5, 0.01) << "and the full rate again";
}

}  // namespace
