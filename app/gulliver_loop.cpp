#include "app/gulliver_loop.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>

#include "engine/core/Input.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace gulliver {

using engine::PlatformEvent;
using engine::PlatformEventType;

GameLoop::GameLoop(const GameOptions& options, engine::Window& window, engine::Host& host, SceneRegistrar scenes,
                   FrameHook beforeFrame, std::function<void()> saveRecord)
    : options_(options), window_(window), host_(host), scenes_(std::move(scenes)),
      beforeFrame_(std::move(beforeFrame)), saveRecord_(std::move(saveRecord)) {}

int GameLoop::Run() {
    int code = 0;
    Run([&code](int c) { code = c; });
    return code;
}

void GameLoop::Run(std::function<void(int)> ended) {
    // An error escaping a frame ends the run: logged, said on stderr, exit code 3.
    auto guarded = [this](auto&& step) {
        try {
            return step();
        } catch (const std::exception& e) {
            engine::Log::Error("The game stopped on an error: {}", e.what());
            std::fprintf(stderr, "gulliver: stopped by an error: %s\n", e.what());
            exitCode_ = 3;
            return false;
        }
    };
    const bool started = guarded([this] {
        Start();
        return true;
    });
    auto finish = [this, ended = std::move(ended)] {
        Save(true);
        if (ended) ended(exitCode_);
    };
    if (!started) {
        finish();
        return;
    }
    engine::RunFrames([this, guarded] { return guarded([this] { return Turn(); }); }, std::move(finish));
}

void GameLoop::Start() {
    engine::Engine& engine = host_.engine();
    const glm::ivec2 size = window_.drawableSize();
    engine::Screen::Set(size.x, size.y);
    if (scenes_) scenes_(engine);
    // Loaded before the first frame, so the first picture shown is the scene, not an empty sky.
    if (!options_.scene.empty()) engine.LoadSceneNow(options_.scene);
    else if (engine.sceneCount() > 0) engine.LoadSceneNow(0);

    // Screenshots step fixed frames so the picture of frame N is the same on every run.
    fixedFrames_ = !options_.screenshot.empty();
    // A game played (not a counted run, which goes as fast as it can) is held to the target
    // rate wherever vsync does not hold it (and the platform does not pace the frames itself).
    const bool paced = engine::FramesPacedByPlatform();
    if (options_.frames == 0 && !fixedFrames_ && !paced) pacer_.emplace(kTargetFps, window_.refreshRate(), window_.vsyncOn());
    // The window was made with the wish of this start; only later changes are passed on.
    if (pacer_ && vsyncWanted_) vsyncAsked_ = vsyncWanted_();
    last_ = clock_.now();
    lastEvent_ = last_;
    frame_ = 0;
}

bool GameLoop::Turn() {
    engine::Engine& engine = host_.engine();
    const int frame = ++frame_;
    Poll();
    if (quit_) return false;
    if (beforeFrame_) beforeFrame_(engine);
    const auto now = clock_.now();
    const bool lastFrame = options_.frames > 0 && frame >= options_.frames;
    const bool sleeps = options_.frames == 0 && !engine::FramesPacedByPlatform();
    if (inBackground()) {
        // Like a phone app in the background: game time stands still. A window that is
        // still on screen keeps showing the frozen scene.
        last_ = now;
        if (!minimized_) {
            host_.renderer()->Render();
            window_.SwapBuffers();
        }
        if (lastFrame) return false;
        if (sleeps) clock_.sleep(std::chrono::milliseconds(minimized_ ? 20 : 16));
        return true;
    }
    double dt = std::chrono::duration<double>(now - last_).count();
    if (fixedFrames_ || frame == 1 || resumed_) dt = 1.0 / 60.0;
    resumed_ = false;
    last_ = now;
    engine.Step(dt);

    if (lastFrame && fixedFrames_ && !WriteScreenshot()) {
        exitCode_ = 1;
        return false;
    }
    window_.SwapBuffers();
    if (frame == 1) engine::Log::Info("First frame on screen");  // bench.sh times the cold start to it
    if (lastFrame || engine.quitRequested()) quit_ = true;
    if (vsyncAsked_ && !quit_)
        if (const bool want = vsyncWanted_(); want != *vsyncAsked_) {
            vsyncAsked_ = want;
            window_.SetVsync(want);
            pacer_->SetVsync(window_.vsyncOn());
        }
    if (pacer_ && !quit_) {
        const auto at = clock_.now();
        pacer_->SetIdle(mayIdle_ && at - lastEvent_ >= kIdleAfter && mayIdle_());
        if (const auto wait = pacer_->AfterFrame(at); wait > wait.zero()) clock_.sleep(wait);
    }
    return !quit_;
}

void GameLoop::Save(bool wait) {
    if (saveRecord_) saveRecord_();
    if (wait) engine::Prefs::Flush();
    else engine::Prefs::Commit();
}

void GameLoop::SetBackground(bool focused, bool minimized) {
    const bool was = inBackground();
    engine::Engine& engine = host_.engine();
    if (focused != focused_ && !focused) engine.SendApplicationFocus(false);
    focused_ = focused;
    minimized_ = minimized;
    const bool now = inBackground();
    if (now && !was) {
        engine.SendApplicationPause(true);
        Save(false);  // the components had their say first (they may save); the writer commits it
    } else if (!now && was) {
        engine.SendApplicationPause(false);
        resumed_ = true;
    }
}

void GameLoop::Poll() {
    events_.clear();
    window_.PollEvents(events_);
    if (!events_.empty()) lastEvent_ = clock_.now();
    engine::Engine& engine = host_.engine();
    const float height = static_cast<float>(window_.drawableSize().y);
    for (const PlatformEvent& ev : events_) {
        using Type = engine::PointerEvent::Type;
        switch (ev.type) {
            case PlatformEventType::PointerDown:
            case PlatformEventType::PointerMove:
            case PlatformEventType::PointerUp: {
                if (inBackground()) break;  // a background app hears no touches
                const Type t = ev.type == PlatformEventType::PointerDown ? Type::Down
                               : ev.type == PlatformEventType::PointerUp ? Type::Up
                                                                          : Type::Move;
                // The window counts rows from the top, the engine from the bottom.
                engine.PushInput({t, ev.pointerId, {ev.position.x, height - ev.position.y}});
                break;
            }
            case PlatformEventType::ControlDown:
                if (inBackground()) break;  // nor keys
                engine.PushControl({engine::ControlEvent::Type::Down, ev.control, 0, ev.device});
                break;
            case PlatformEventType::ControlUp:
                engine.PushControl({engine::ControlEvent::Type::Up, ev.control, 0, ev.device});
                break;
            case PlatformEventType::ControlAxis:
                engine.PushControl({engine::ControlEvent::Type::Axis, ev.control, ev.value, ev.device});
                break;
            case PlatformEventType::PadRemoved: engine.ReleaseDevice(ev.device); break;
            case PlatformEventType::FocusLost:
                engine.ReleaseDevice(0);  // the key ups go to the window that has the focus then
                SetBackground(false, minimized_);
                break;
            case PlatformEventType::FocusGained: {
                const bool wasFocused = focused_;
                SetBackground(true, minimized_);
                if (!wasFocused) engine.SendApplicationFocus(true);
                break;
            }
            case PlatformEventType::Minimized: SetBackground(focused_, true); break;
            case PlatformEventType::Restored: SetBackground(focused_, false); break;
            case PlatformEventType::Resized: engine::Screen::Set(ev.size.x, ev.size.y); break;
            case PlatformEventType::Back:
                if (!inBackground()) engine.PushBack();
                break;
            case PlatformEventType::Quit: quit_ = true; break;
            case PlatformEventType::Key:
                if (!inBackground()) engine.PushKey({static_cast<engine::Key>(ev.key), ev.ctrl, ev.shift});
                break;
            case PlatformEventType::Text:
                if (!inBackground()) engine.PushText(ev.text);
                break;
            case PlatformEventType::Wheel:
                if (!inBackground()) engine.PushWheel(ev.wheel);
                break;
        }
    }
}

bool GameLoop::WriteScreenshot() {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    std::string error = "the renderer could not read the frame back";
    if (host_.renderer()->ReadPixels(rgba, w, h) && engine::WritePng(options_.screenshot, w, h, rgba, &error)) {
        engine::Log::Info("Screenshot {}x{} written to {}", w, h, options_.screenshot);
        return true;
    }
    std::fprintf(stderr, "gulliver: screenshot not written: %s\n", error.c_str());
    return false;
}

}  // namespace gulliver
