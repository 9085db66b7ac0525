#include "app/gulliver_loop.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Screenshot.h"

namespace gulliver {

using engine::PlatformEvent;
using engine::PlatformEventType;

GameLoop::GameLoop(const GameOptions& options, engine::Window& window, engine::Renderer& renderer, SceneRegistrar scenes,
                   std::function<void(engine::Engine&)> beforeFrame)
    : options_(options), window_(window), renderer_(renderer), scenes_(std::move(scenes)),
      beforeFrame_(std::move(beforeFrame)) {}

int GameLoop::Run() {
    const glm::ivec2 size = window_.drawableSize();
    engine::Screen::Set(size.x, size.y);
    engine_.AddSystem(&renderer_);
    if (scenes_) scenes_(engine_);
    if (engine_.sceneCount() > 0) engine_.LoadScene(0);

    // Screenshots step fixed frames so the picture of frame N is the same on every run.
    const bool fixedFrames = !options_.screenshot.empty();
    auto last = std::chrono::steady_clock::now();
    for (int frame = 1; !quit_; ++frame) {
        Poll();
        if (quit_) break;
        const auto now = std::chrono::steady_clock::now();
        const double dt = fixedFrames || frame == 1 ? 1.0 / 60.0 : std::chrono::duration<double>(now - last).count();
        last = now;
        if (beforeFrame_) beforeFrame_(engine_);
        engine_.Step(dt);

        const bool lastFrame = options_.frames > 0 && frame >= options_.frames;
        if (lastFrame && fixedFrames && !WriteScreenshot()) exitCode_ = 1;
        window_.SwapBuffers();
        if (lastFrame || engine_.quitRequested()) quit_ = true;
        if (minimized_) std::this_thread::sleep_for(std::chrono::milliseconds(10));  // nothing to show
    }
    engine::Prefs::Flush();
    engine_.RemoveSystem(&renderer_);
    return exitCode_;
}

void GameLoop::Poll() {
    events_.clear();
    window_.PollEvents(events_);
    const float height = static_cast<float>(window_.drawableSize().y);
    for (const PlatformEvent& ev : events_) {
        using Type = engine::PointerEvent::Type;
        switch (ev.type) {
            case PlatformEventType::PointerDown:
            case PlatformEventType::PointerMove:
            case PlatformEventType::PointerUp: {
                const Type t = ev.type == PlatformEventType::PointerDown ? Type::Down
                               : ev.type == PlatformEventType::PointerUp ? Type::Up
                                                                          : Type::Move;
                // The window counts rows from the top, the engine from the bottom.
                engine_.PushInput({t, ev.pointerId, {ev.position.x, height - ev.position.y}});
                break;
            }
            case PlatformEventType::FocusLost:  // flushed after the components had their say (they may save)
                engine_.SendApplicationFocus(false);
                engine::Prefs::Flush();
                break;
            case PlatformEventType::FocusGained: engine_.SendApplicationFocus(true); break;
            case PlatformEventType::Minimized:
                if (!minimized_) {
                    engine_.SendApplicationPause(true);
                    engine::Prefs::Flush();
                }
                minimized_ = true;
                break;
            case PlatformEventType::Restored:
                if (minimized_) engine_.SendApplicationPause(false);
                minimized_ = false;
                break;
            case PlatformEventType::Resized: engine::Screen::Set(ev.size.x, ev.size.y); break;
            case PlatformEventType::Quit: quit_ = true; break;
        }
    }
}

bool GameLoop::WriteScreenshot() {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    std::string error = "the renderer could not read the frame back";
    if (renderer_.ReadPixels(rgba, w, h) && engine::WritePng(options_.screenshot, w, h, rgba, &error)) {
        engine::Log::Info("Screenshot {}x{} written to {}", w, h, options_.screenshot);
        return true;
    }
    std::fprintf(stderr, "gulliver: screenshot not written: %s\n", error.c_str());
    return false;
}

}  // namespace gulliver
