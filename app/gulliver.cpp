// The game: a window, the engine's frame loop, the renderer, the player's saved data.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/gulliver_loop.h"
#include "app/gulliver_options.h"
#include "app/gulliver_preview.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#if GV_HAVE_GAME_SCENES
#include "app/gulliver_play.h"
#include "game/scenes/Scenes.h"  // gulliver::RegisterScenes(engine::Engine&)
#endif

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    gulliver::GameOptions options;
    if (const auto code = gulliver::ParseOptions(argc, argv, options)) return *code;
    std::function<void(engine::Engine&)> beforeFrame;
#if GV_HAVE_GAME_SCENES
    if (!options.sizeSchedule.empty())
        if (const auto why = gulliver::ScriptSizes(options.sizeSchedule, &beforeFrame)) {
            std::fprintf(stderr, "gulliver: --size: %s\n", why->c_str());
            return 2;
        }
#else
    if (options.level > 0 || !options.sizeSchedule.empty())
        engine::Log::Warn("--level and --size apply to the play scene, which this build lacks");
#endif

    auto store = OpenStore(options.dataDir);
#if GV_HAVE_GAME_SCENES
    if (options.level > 0) {
        store = gulliver::StoreForLevel(*store, options.level);
        engine::Log::Info("Playing level {}; the saved progress is left as it is", options.level);
    }
#endif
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
        gulliver::GameLoop game(options, *window, *renderer, RegisterScenes, beforeFrame);
        code = game.Run();
    }  // the scene goes before the renderer, the renderer before its GL context
    renderer.reset();
    window.reset();
    engine::Prefs::Bind(nullptr);
    return code;
}
