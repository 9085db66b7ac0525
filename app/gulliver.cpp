// The game: a window, the engine's frame loop, the renderer, the player's saved data.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/gulliver_options.h"
#include "app/gulliver_preview.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#if GV_HAVE_GAME_SCENES
#include "game/scenes/Scenes.h"  // gulliver::RegisterScenes(engine::Engine&)
#endif

namespace {

using engine::PlatformEvent;
using engine::PlatformEventType;

// The saved progress; a folder or file that cannot serve leaves the game on a memory-only store.
std::unique_ptr<engine::PrefsStore> OpenStore(const std::string& dataDir) {
    std::string error;
    std::filesystem::path dir = dataDir;
    if (dir.empty()) {
        dir = engine::DefaultDataDir(&error);
    } else if (!engine::EnsureDataDir(dir, &error)) {
        dir.clear();
    }
    if (dir.empty()) {
        engine::Log::Error("No data folder ({}); progress will not be saved", error);
        return engine::PrefsStore::InMemory();
    }
    return engine::PrefsStore::Open(engine::PrefsFile(dir));  // reports a bad file itself
}

// The scenes: the game's own once they are built in, else the preview.
void RegisterScenes(engine::Engine& e) {
#if GV_HAVE_GAME_SCENES
    gulliver::RegisterScenes(e);
#else
    e.RegisterScene("Preview", [](engine::Scene&) { gulliver::BuildPreviewScene(); });
#endif
}

class Game {
public:
    Game(const gulliver::GameOptions& o, engine::Window& window, engine::Renderer& renderer)
        : options_(o), window_(window), renderer_(renderer) {}

    int Run() {
        const glm::ivec2 size = window_.drawableSize();
        engine::Screen::Set(size.x, size.y);
        engine_.AddSystem(&renderer_);
        RegisterScenes(engine_);
        engine_.LoadScene(0);

        // Screenshots step fixed frames so the picture of frame N is the same on every run.
        const bool fixedFrames = !options_.screenshot.empty();
        auto last = std::chrono::steady_clock::now();
        for (int frame = 1; !quit_; ++frame) {
            Poll();
            if (quit_) break;
            const auto now = std::chrono::steady_clock::now();
            const double dt = fixedFrames || frame == 1 ? 1.0 / 60.0 : std::chrono::duration<double>(now - last).count();
            last = now;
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

private:
    void Poll() {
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
                case PlatformEventType::FocusLost:
                    engine_.SendApplicationFocus(false);
                    engine::Prefs::Flush();
                    break;
                case PlatformEventType::FocusGained: engine_.SendApplicationFocus(true); break;
                case PlatformEventType::Minimized:
                    if (!minimized_) engine_.SendApplicationPause(true);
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

    bool WriteScreenshot() {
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

    const gulliver::GameOptions& options_;
    engine::Window& window_;
    engine::Renderer& renderer_;
    engine::Engine engine_;
    std::vector<PlatformEvent> events_;
    bool quit_ = false;
    bool minimized_ = false;
    int exitCode_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    gulliver::GameOptions options;
    if (const auto code = gulliver::ParseOptions(argc, argv, options)) return *code;
    if (options.level > 0 || !options.sizeSchedule.empty())
        engine::Log::Info("--level and --size apply to the play scene");

    auto store = OpenStore(options.dataDir);
    engine::Prefs::Bind(store.get());

    engine::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.vsync = options.frames == 0;  // counted runs go as fast as they can
    std::string error;
    auto window = engine::CreateSdlWindow(wo, &error);
    if (!window) {
        std::fprintf(stderr, "gulliver: no window: %s\n", error.c_str());
        return 1;
    }
    auto renderer = engine::CreateGlRenderer(&error);
    if (!renderer) {
        std::fprintf(stderr, "gulliver: no renderer: %s\n", error.c_str());
        return 1;
    }

    int code = 0;
    {
        Game game(options, *window, *renderer);
        code = game.Run();
    }  // the scene goes before the renderer, the renderer before its GL context
    renderer.reset();
    window.reset();
    engine::Prefs::Bind(nullptr);
    return code;
}
