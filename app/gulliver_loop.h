#pragma once
// The game's frame loop: window events in, one engine frame, the picture out.
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include <thread>

#include "app/gulliver_options.h"
#include "engine/host/Host.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"

namespace gulliver {

class GameLoop {
public:
    using SceneRegistrar = std::function<void(engine::Engine&)>;
    using FrameHook = std::function<void(engine::Engine&)>;
    // The loop's time and its waits; the real clock unless a test gives its own.
    struct Clock {
        std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
        std::function<void(std::chrono::steady_clock::duration)> sleep = [](std::chrono::steady_clock::duration d) {
            std::this_thread::sleep_for(d);
        };
    };
    static constexpr double kTargetFps = 60;  // the frame rate the game is made for

    // saveRecord writes the game's live record to the store; the loop calls it before every
    // flush that ends a run (quit, an error) so nothing the player did is lost.
    GameLoop(const GameOptions& options, engine::Window& window, engine::Host& host, SceneRegistrar scenes,
             FrameHook beforeFrame = {}, std::function<void()> saveRecord = {});

    // Loads the first registered scene and runs until the window closes, the game quits or the
    // frame count is reached; the record is saved and the store flushed on the way out. An error
    // escaping a frame ends the run the same way, with exit code 3 and the cause on stderr.
    // Returns the exit code.
    int Run();
    // The same through the platform's frames: ended gets the exit code once the run is over (in
    // the browser after this returns, so the loop and what it uses must outlive the call).
    void Run(std::function<void(int)> ended);

    engine::Engine& engine() { return host_.engine(); }
    bool inBackground() const { return !focused_ || minimized_; }
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // Asked each frame of a played game whether the player wants vsync; a change is passed to
    // the window, and where vsync is then off the frames are held to the cap.
    void FollowVsync(std::function<bool()> wanted) { vsyncWanted_ = std::move(wanted); }
    // Asked each frame of a played game whether the screen shown may idle (no run under way);
    // once it may and no event has come for kIdleAfter, held frames come at the pacer's idle rate.
    void IdleWhen(std::function<bool()> mayIdle) { mayIdle_ = std::move(mayIdle); }
    static constexpr std::chrono::seconds kIdleAfter{5};

private:
    void Start();
    bool Turn();  // one frame; false once the run is over
    void Poll();
    void SetBackground(bool focused, bool minimized);
    void Save(bool wait);  // the record, then a commit; wait: until it is on disk (the quit)
    bool WriteScreenshot();

    const GameOptions& options_;
    engine::Window& window_;
    engine::Host& host_;
    SceneRegistrar scenes_;
    FrameHook beforeFrame_;  // each turn of the loop, after the window's events, before the frame
    std::function<void()> saveRecord_;
    Clock clock_;
    std::function<bool()> vsyncWanted_;
    std::function<bool()> mayIdle_;
    std::chrono::steady_clock::time_point lastEvent_{};  // the last window event of any kind
    std::vector<engine::PlatformEvent> events_;
    bool quit_ = false;
    bool focused_ = true;
    bool minimized_ = false;
    bool resumed_ = false;  // the first frame after the background counts no time
    int exitCode_ = 0;
    int frame_ = 0;
    bool fixedFrames_ = false;
    std::optional<engine::FramePacer> pacer_;
    std::optional<bool> vsyncAsked_;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace gulliver
