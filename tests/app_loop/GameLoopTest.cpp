#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/gulliver_loop.h"
#include "engine/core/Input.h"
#include "engine/host/Host.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"

using namespace engine;

namespace {

// Records what the window's events became inside the engine.
struct Listener : Component {
    std::vector<std::string>* log = nullptr;
    void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void Update() override {
        for (const PointerEvent& e : Input::events())
            log->push_back("pointer " + std::to_string(static_cast<int>(e.position.x)) + "," +
                           std::to_string(static_cast<int>(e.position.y)));
    }
};

struct LoopFixture : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("gv_loop_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<PrefsStore> store;
    std::vector<std::string> log;
    std::unique_ptr<HeadlessWindow> window = CreateHeadlessWindow(540, 960);
    Host host;
    gulliver::GameOptions options;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store = PrefsStore::Open(dir / "prefs.sqlite");
        Prefs::Bind(store.get());
    }
    void TearDown() override {
        Prefs::Bind(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }

    // Runs the loop with one listening object; `during` pushes window events before frame k.
    int Run(int frames, std::function<void(int frame, HeadlessWindow&)> during) {
        options.frames = frames;
        int frame = 0;
        gulliver::GameLoop loop(
            options, *window, host,
            [this](Engine& e) {
                e.RegisterScene("Test", [this](Scene&) { NewObject("listener")->AddComponent<Listener>()->log = &log; });
            },
            [&](Engine&) { during(++frame, *window); });
        return loop.Run();
    }
    bool Saved(const std::string& key) {
        auto reader = PrefsStore::Open(dir / "prefs.sqlite");
        return reader->HasKey(key);
    }
};

}  // namespace

TEST_F(LoopFixture, FocusLossReachesComponentsAndFlushesTheStore) {
    bool savedAtBlur = false;
    Run(6, [&](int frame, HeadlessWindow& w) {
        if (frame == 2) {
            Prefs::SetInt("changed", 1);
            w.PushEvent(PlatformEvent::Of(PlatformEventType::FocusLost));
        }
        if (frame == 4) savedAtBlur = Saved("changed");  // on disk before the loop ends
        if (frame == 4) w.PushEvent(PlatformEvent::Of(PlatformEventType::FocusGained));
    });
    EXPECT_TRUE(savedAtBlur);
    // As a phone app going to the background and coming back.
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(LoopFixture, MinimiseAndRestorePauseOnceEach) {
    Run(8, [&](int frame, HeadlessWindow& w) {
        if (frame == 2 || frame == 3) w.PushEvent(PlatformEvent::Of(PlatformEventType::Minimized));
        if (frame == 5 || frame == 6) w.PushEvent(PlatformEvent::Of(PlatformEventType::Restored));
    });
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(LoopFixture, PointerRowsAreCountedFromTheBottom) {
    Run(4, [&](int frame, HeadlessWindow& w) {
        if (frame == 2) w.PushEvent(PlatformEvent::Pointer(PlatformEventType::PointerDown, 0, {10, 100}));
    });
    EXPECT_EQ(log, (std::vector<std::string>{"pointer 10,860"}));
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
    EXPECT_EQ(framesRun, 3);
    EXPECT_TRUE(Saved("last"));
}
