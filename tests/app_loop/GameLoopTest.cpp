/*
 * Runs a GameLoop over a headless window and checks what the window's events become inside the
 * engine: component callbacks, a frame's input, saved settings and the exit code. A test registers
 * a scene, gives the loop a hook that is called before each frame and may push events, and reads a
 * log, a counter or the settings file. Prefs is shared by the whole process, so the fixture binds
 * a store of its own for each test and takes it away again. The pacing tests swap the loop's clock
 * for a variable that moves only when the test moves it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/gulliver_loop.h"
#include "engine/core/Input.h"
#include "engine/host/Host.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/TempDir.h"

using namespace engine;

namespace {

// Records what the window's events became inside the engine.
struct Listener : Component {
    // Belongs to the fixture. It is set right after AddComponent, so it must be in place before
    // the first callback comes.
    std::vector<std::string>* log = nullptr;
    void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    // Pointer events and keys give a line each, but typing and the wheel come as one sum for the
    // frame: "ab" and "c" are logged as "text abc", steps of 2 and 1 as "wheel 3". Within a frame
    // the log follows the order of these blocks, not the order in which the events came.
    void Update() override {
        for (const PointerEvent& e : Input::events())
            log->push_back("pointer " + std::to_string(static_cast<int>(e.position.x)) + "," +
                           std::to_string(static_cast<int>(e.position.y)));
        for (const KeyEvent& k : Input::keys())
            log->push_back("key " + std::to_string(static_cast<int>(k.key)) + (k.ctrl ? " ctrl" : "") + (k.shift ? " shift" : ""));
        // Frames without typing or wheel steps log nothing, which lets the tests compare the whole
        // log.
        if (!Input::text().empty()) log->push_back("text " + Input::text());
        if (Input::wheel() != 0) log->push_back("wheel " + std::to_string(static_cast<int>(Input::wheel())));
    }
};

// Members are destroyed in reverse order, so dir, declared first, removes its folder only after
// everything that may have a file in it is gone.
struct LoopFixture : ::testing::Test {
    TempDir dir{"gv-loop"};
    std::unique_ptr<PrefsStore> store;
    std::vector<std::string> log;
    // The pointer test depends on the height of 960.
    std::unique_ptr<HeadlessWindow> window = CreateHeadlessWindow(540, 960);
    Host host;
    gulliver::GameOptions options;

    void SetUp() override {
        store = PrefsStore::Open(dir / "prefs.sqlite");
        Prefs::Bind(store.get());
    }
    // Unbound before it is closed; the other way round Prefs would for a moment point to a store
    // that no longer exists.
    void TearDown() override {
        Prefs::Bind(nullptr);
        store.reset();
    }

    // Runs the loop with one listening object; `during` pushes window events before frame k.
    int Run(int frames, std::function<void(int frame, HeadlessWindow&)> during, std::function<void()> saveRecord = {}) {
        // An upper limit: a Quit event ends the loop sooner, which is why some tests pass 1000.
        options.frames = frames;
        // Raised before each call of the hook, so the hook sees 1 the first time.
        int frame = 0;
        gulliver::GameLoop loop(
            options, *window, host,
            [this](Engine& e) {
                e.RegisterScene("Test", [this](Scene&) { NewObject("listener")->AddComponent<Listener>()->log = &log; });
            },
            [&](Engine&) { during(++frame, *window); }, std::move(saveRecord));
        return loop.Run();
    }
    // Opens the same file through a second store, so it finds only what has reached the file, not
    // what the bound store still holds in memory.
    bool Saved(const std::string& key) {
        auto reader = PrefsStore::Open(dir / "prefs.sqlite");
        return reader->HasKey(key);
    }
};

}  // namespace

// The setting is changed and the focus lost at frame 2, and the file is looked at in frame 4,
// while the loop still runs. A look after Run would prove nothing about the blur, because the loop
// flushes when it ends too.
TEST_F(LoopFixture, FocusLossReachesComponentsAndFlushesTheStore) {
    bool savedAtBlur = false;
    Run(6, [&](int frame, HeadlessWindow& w) {
        if (frame == 2) {
            Prefs::SetInt("changed", 1);
            w.PushEvent(PlatformEvent::Of(PlatformEventType::FocusLost));
        }
        // Committed on the blur (the writer puts it on disk): on disk before the loop ends.
        if (frame == 4) savedAtBlur = store->Settle() && !store->dirty() && Saved("changed");
        // Pushed after the check above, so the file is examined while the window is still without
        // focus.
        if (frame == 4) w.PushEvent(PlatformEvent::Of(PlatformEventType::FocusGained));
    });
    EXPECT_TRUE(savedAtBlur);
    // As a phone app going to the background and coming back.
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

// Each event comes twice in a row, and the second must change nothing. Unlike a lost focus,
// minimising logs no blur.
TEST_F(LoopFixture, MinimiseAndRestorePauseOnceEach) {
    Run(8, [&](int frame, HeadlessWindow& w) {
        if (frame == 2 || frame == 3) w.PushEvent(PlatformEvent::Of(PlatformEventType::Minimized));
        if (frame == 5 || frame == 6) w.PushEvent(PlatformEvent::Of(PlatformEventType::Restored));
    });
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume"}));
}

// The window counts rows from the top, the engine from the bottom: 960 - 100 = 860. The column
// stays 10. The single log line also shows that the press is not repeated in the frames after it.
TEST_F(LoopFixture, PointerRowsAreCountedFromTheBottom) {
    Run(4, [&](int frame, HeadlessWindow& w) {
        if (frame == 2) w.PushEvent(PlatformEvent::Pointer(PlatformEventType::PointerDown, 0, {10, 100}));
    });
    EXPECT_EQ(log, (std::vector<std::string>{"pointer 10,860"}));
}

// The editor's keys, typing (and pastes) and the wheel reach the frame after they come, once;
// in the background they are not heard.
TEST_F(LoopFixture, KeysTextAndTheWheelReachTheNextFrameOnce) {
    Run(8, [&](int frame, HeadlessWindow& w) {
        if (frame == 2) {
            w.PushEvent(PlatformEvent::OfKey(PlatformKey::Z, true, true));
            w.PushEvent(PlatformEvent::OfText("ab"));
            w.PushEvent(PlatformEvent::OfText("c"));
            w.PushEvent(PlatformEvent::OfWheel(2));
            w.PushEvent(PlatformEvent::OfWheel(1));
        }
        if (frame == 4) w.PushEvent(PlatformEvent::OfKey(PlatformKey::PageDown, false, false));
        // What is pushed after this leaves no line. The focus never returns, so the log ends with
        // the pause.
        if (frame == 5) w.PushEvent(PlatformEvent::Of(PlatformEventType::FocusLost));
        if (frame == 6) {
            w.PushEvent(PlatformEvent::OfText("lost"));
            w.PushEvent(PlatformEvent::OfWheel(1));
        }
    });
    EXPECT_EQ(log, (std::vector<std::string>{"key " + std::to_string(static_cast<int>(Key::Z)) + " ctrl shift", "text abc",
                                             "wheel 3", "key " + std::to_string(static_cast<int>(Key::PageDown)), "blur",
                                             "pause"}));
}

TEST_F(LoopFixture, ClosingTheWindowQuitsAndFlushes) {
    int framesRun = 0;
    const int code = Run(1000, [&](int frame, HeadlessWindow& w) {
        framesRun = frame;
        if (frame == 3) {
            Prefs::SetString("last", "words");
            w.PushEvent(PlatformEvent::Of(PlatformEventType::Quit));
        }
    });
    EXPECT_EQ(code, 0);
    // The Quit pushed in the third call takes effect before the hook could be called a fourth
    // time.
    EXPECT_EQ(framesRun, 3);
    EXPECT_TRUE(Saved("last"));
}

TEST_F(LoopFixture, TheBackgroundStopsGameTimeAndTouchesUntilTheWindowComesBack) {
    std::vector<double> times;
    Run(10, [&](int frame, HeadlessWindow& w) {
        // Entry k is taken in call k + 1. The focus goes in call 3 and returns in call 7, so
        // times[3] to times[6] lie in the background and must not move, while times[7] and
        // times[8] come after the return.
        times.push_back(host.engine().time());
        if (frame == 3) w.PushEvent(PlatformEvent::Of(PlatformEventType::FocusLost));
        // Pushed in the background and not kept for later: the log has no pointer line even after
        // the focus is back.
        if (frame == 5) w.PushEvent(PlatformEvent::Pointer(PlatformEventType::PointerDown, 0, {10, 100}));
        if (frame == 7) w.PushEvent(PlatformEvent::Of(PlatformEventType::FocusGained));
    });
    ASSERT_EQ(times.size(), 10u);
    EXPECT_GT(times[2], times[1]);
    EXPECT_EQ(times[3], times[6]) << "no game time passes in the background";
    EXPECT_NEAR(times[8] - times[7], 1.0 / 60, 1e-9) << "and the first frame back counts one frame, not the pause";
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"})) << "the press in the background is not heard";
}

// Says whether the back button reached it this frame.
struct BackListener : Component {
    // Belongs to the test and counts over all frames, so a press still reported in a second frame
    // would make it 2.
    int* heard = nullptr;
    void Update() override {
        if (Input::backPressed()) ++*heard;
    }
};

TEST_F(LoopFixture, EscapeIsTheBackButtonForOneFrame) {
    int heard = 0;
    options.frames = 5;
    int frame = 0;
    gulliver::GameLoop loop(
        options, *window, host,
        [&](Engine& e) { e.RegisterScene("Test", [&](Scene&) { NewObject("b")->AddComponent<BackListener>()->heard = &heard; }); },
        [&](Engine&) {
            // The loop runs on to frame 5, leaving room for a press that was not cleared to be
            // counted again.
            if (++frame == 2) window->PushEvent(PlatformEvent::Of(PlatformEventType::Back));
        });
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(heard, 1);
}

TEST_F(LoopFixture, TheFirstFrameAlreadyHasTheScene) {
    bool sceneThere = false;
    // The hook comes before the frame it belongs to, so the loop must have loaded the scene before
    // its first call.
    Run(1, [&](int, HeadlessWindow&) { sceneThere = host.engine().Find("listener") != nullptr; });
    EXPECT_TRUE(sceneThere);
}

// Throws from its Update at the given frame.
struct Faulty : Component {
    int at = 0;
    void Update() override {
        if (Time::frameCount() == at) throw std::runtime_error("tuning key \"play.speed\" is missing");
    }
};

TEST_F(LoopFixture, AnErrorInAFrameSavesTheRecordFlushesAndExitsWithThree) {
    options.frames = 100;
    // The empty braces stand for the per-frame hook, which is not needed here. The last function
    // is the one that saves the record; it only writes to Prefs, so the loop must call it after
    // the fault and before the flush, or the key would not be in the file.
    gulliver::GameLoop loop(
        options, *window, host,
        [&](Engine& e) { e.RegisterScene("Test", [&](Scene&) { NewObject("f")->AddComponent<Faulty>()->at = 4; }); }, {},
        [] { Prefs::SetString("record", "saved"); });
    testing::internal::CaptureStderr();
    // The exception must not leave Run: the loop turns it into the code 3 and a message on stderr.
    const int code = loop.Run();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 3);
    EXPECT_NE(err.find("tuning key \"play.speed\" is missing"), std::string::npos) << err;
    EXPECT_TRUE(Saved("record")) << "saved and on disk";
}

TEST_F(LoopFixture, QuittingSavesTheRecordBeforeTheFlush) {
    Run(
        1000, [&](int frame, HeadlessWindow& w) {
            if (frame == 2) w.PushEvent(PlatformEvent::Of(PlatformEventType::Quit));
        },
        [] { Prefs::SetString("record", "saved at quit"); });
    EXPECT_TRUE(Saved("record"));
}

// A game played with the swap interval refused runs at 60 frames a second of its clock, waiting
// between light frames; a counted run (--frames) goes as fast as it can. The loop's clock is the
// test's: no real time passes.
TEST_F(LoopFixture, WithoutVsyncThePlayedGameIsHeldToSixtyFramesASecond) {
    // A count of 0 means no limit, that is, a played game; 120 is a counted run.
    for (int counted : {0, 120}) {
        SCOPED_TRACE(counted);
        options.frames = counted;
        // Moves only by the work of a frame and by the sleeps the loop asks for. It is declared
        // before the loop, whose functions refer to it.
        std::chrono::steady_clock::time_point now{};
        std::chrono::steady_clock::duration slept{};
        int frames = 0;
        gulliver::GameLoop loop(
            options, *window, host, [](Engine& e) { e.RegisterScene("Test", [](Scene&) {}); },
            [&](Engine&) {
                ++frames;
                now += std::chrono::microseconds(2500);  // the frame's own work
                // Only the run without a limit needs a Quit. The counted one stops by itself after
                // 120 frames, 0.3 s on this clock.
                if (counted == 0 && now >= std::chrono::steady_clock::time_point{} + std::chrono::seconds(2))
                    window->PushEvent(PlatformEvent::Of(PlatformEventType::Quit));
            });
        // The second function stands in for sleeping and has to move the clock on, or the time the
        // loop waits for would never pass.
        loop.SetClock({[&] { return now; }, [&](std::chrono::steady_clock::duration d) {
                           now += d;
                           slept += d;
                       }});
        EXPECT_EQ(loop.Run(), 0);
        if (counted == 0) {
            EXPECT_NEAR(frames, 120, 2) << "two seconds at 60";
            // A frame lasts 1/60 s, about 16.7 ms, of which 2.5 ms are work. That leaves some 14.2
            // ms to wait, about 1.7 s over 120 frames.
            EXPECT_GT(slept, std::chrono::milliseconds(1500)) << "most of the time waiting";
        } else {
            EXPECT_EQ(frames, 120);
            EXPECT_EQ(slept, std::chrono::steady_clock::duration::zero()) << "a counted run never waits";
        }
    }
}

// A menu left alone for a while without vsync drops to the idle rate; any event brings the full
// rate back at once, and a screen that may not idle (a run under way) never drops.
TEST_F(LoopFixture, AnIdleMenuIsDrawnAtTheIdleRateUntilAnEventComes) {
    for (bool mayIdle : {true, false}) {
        SCOPED_TRACE(mayIdle);
        options.frames = 0;
        using std::chrono::milliseconds;
        const std::chrono::steady_clock::time_point t0{};
        std::chrono::steady_clock::time_point now{};
        // The seconds between these spans are left uncounted, so the switch to the idle rate may
        // fall anywhere before 7 s, and the return has half a second after the event.
        int early = 0, idle = 0, after = 0;  // frames in 0-1 s, 7-8 s, and 9-10 s (the event at 8.5 s)
        bool eventSent = false;
        gulliver::GameLoop loop(
            options, *window, host, [](Engine& e) { e.RegisterScene("Test", [](Scene&) {}); },
            [&](Engine&) {
                now += std::chrono::microseconds(2500);
                if (now < t0 + milliseconds(1000)) ++early;
                else if (now >= t0 + milliseconds(7000) && now < t0 + milliseconds(8000)) ++idle;
                else if (now >= t0 + milliseconds(9000) && now < t0 + milliseconds(10000)) ++after;
                // Sent once only; a move in every frame from here on would keep the loop awake by
                // itself and hide a rate that fell back at once.
                if (!eventSent && now >= t0 + milliseconds(8500)) {
                    eventSent = true;
                    window->PushEvent(PlatformEvent::Pointer(PlatformEventType::PointerMove, 0, {10, 100}));
                }
                if (now >= t0 + milliseconds(10000)) window->PushEvent(PlatformEvent::Of(PlatformEventType::Quit));
            });
        // The same quiet run is made with both answers, so a drop in the second round could only
        // mean that the loop did not heed a false.
        loop.IdleWhen([&] { return mayIdle; });
        loop.SetClock({[&] { return now; }, [&](std::chrono::steady_clock::duration d) { now += d; }});
        EXPECT_EQ(loop.Run(), 0);
        EXPECT_NEAR(early, 60, 2);
        EXPECT_NEAR(idle, mayIdle ? engine::FramePacer::kIdleHz : 60, 2);
        EXPECT_NEAR(after, 60, 2) << "an event ends the idling";
    }
}

// The player turns vsync off in a played game: the loop passes it to the window and the frames,
// which no longer wait for the display, are held to 60 a second by the loop's (the test's) clock.
// Turned on again on a driver that refuses it, the cap stays.
TEST_F(LoopFixture, VsyncTurnedOffByThePlayerKeepsTheFramesAtTheCap) {
    for (bool refuses : {false, true}) {
        SCOPED_TRACE(refuses);
        // The window belongs to the fixture and the first round leaves its vsync off, so all three
        // settings are made anew for each round.
        window->vsync = true;
        window->refreshHz = 60;
        window->refusesVsync = refuses;
        options.frames = 0;
        using std::chrono::milliseconds;
        const std::chrono::steady_clock::time_point t0{};
        std::chrono::steady_clock::time_point now{};
        std::chrono::steady_clock::duration sleptAfter{};
        bool wanted = true;
        int framesBefore = 0, framesAfter = 0;
        gulliver::GameLoop loop(
            options, *window, host, [](Engine& e) { e.RegisterScene("Test", [](Scene&) {}); },
            [&](Engine&) {
                // A swap that waits for the display while vsync is on; a light frame without.
                now += window->vsync ? std::chrono::microseconds(16667) : std::chrono::microseconds(2500);
                // With vsync on a frame takes 16,667 µs, which gives 60 in the first second. The
                // second from 1 s to 2 s is not counted, since the switch falls there.
                if (now < t0 + milliseconds(1000)) ++framesBefore;
                else if (now >= t0 + milliseconds(2000)) ++framesAfter;
                if (now >= t0 + milliseconds(1000)) wanted = false;
                // Has to come after the line above, which sets false in every frame from 1 s on.
                // In the refusing round this one then wins from 2.5 s, so the last half second is
                // counted while the player asks for vsync in vain.
                if (refuses && now >= t0 + milliseconds(2500)) wanted = true;
                if (now >= t0 + milliseconds(3000)) window->PushEvent(PlatformEvent::Of(PlatformEventType::Quit));
            });
        // The loop asks this function and passes the answer to the window; the test never sets
        // window->vsync itself during a run.
        loop.FollowVsync([&] { return wanted; });
        loop.SetClock({[&] { return now; }, [&](std::chrono::steady_clock::duration d) {
                           now += d;
                           if (now > t0 + milliseconds(1000)) sleptAfter += d;
                       }});
        EXPECT_EQ(loop.Run(), 0);
        EXPECT_NEAR(framesBefore, 60, 2) << "vsync on: the display holds the rate";
        EXPECT_FALSE(window->vsync) << "the window was told, and a refused vsync stays off";
        EXPECT_NEAR(framesAfter, 60, 2) << "vsync off: held to 60 a second";
        // From 1 s to 3 s there are about 120 frames with some 14.2 ms of waiting each, about 1.7
        // s in all.
        EXPECT_GT(sleptAfter, milliseconds(1200)) << "most of the time after the switch waiting";
    }
}
