#pragma once
// The game's frame loop: window events in, one engine frame, the picture out.
#include <functional>
#include <vector>

#include "app/gulliver_options.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace gulliver {

class GameLoop {
public:
    using SceneRegistrar = std::function<void(engine::Engine&)>;

    GameLoop(const GameOptions& options, engine::Window& window, engine::Renderer& renderer, SceneRegistrar scenes,
             std::function<void(engine::Engine&)> beforeFrame = {});

    // Loads the first registered scene and runs until the window closes, the game quits or the
    // frame count is reached; the store is flushed on the way out. Returns the exit code.
    int Run();

    engine::Engine& engine() { return engine_; }

private:
    void Poll();
    bool WriteScreenshot();

    const GameOptions& options_;
    engine::Window& window_;
    engine::Renderer& renderer_;
    SceneRegistrar scenes_;
    std::function<void(engine::Engine&)> beforeFrame_;  // after the window's events, before the frame
    engine::Engine engine_;
    std::vector<engine::PlatformEvent> events_;
    bool quit_ = false;
    bool minimized_ = false;
    int exitCode_ = 0;
};

}  // namespace gulliver
