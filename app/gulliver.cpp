// The game: a window, the engine's host, the frame loop, the player's saved data.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Version.h"
#include "app/gulliver_custom.h"
#include "app/gulliver_loop.h"
#include "app/gulliver_options.h"
#include "app/gulliver_play.h"
#include "engine/host/Host.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/ReadFile.h"
#include "game/daily/DailyPlay.h"
#include "game/ghost/Ghosts.h"
#include "engine/platform/DriverAllocations.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/ReadFile.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SdlOpenUrl.h"
#include "engine/platform/VirtualPads.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowPlace.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundBank.h"
#include "game/audio/SoundDirector.h"
#include "game/authoring/AuthoringSession.h"
#include "game/data/Config.h"
#include "game/data/Language.h"
#include "game/data/Session.h"
#include "game/levels/LevelFile.h"
#include "game/play/GameManager.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/SessionPlayer.h"
#include "game/services/Services.h"
#include "game/services/StorePage.h"
#include "game/services/local/LocalServices.h"
#include "game/shop/AppIcon.h"

namespace {

// The desktop entry's name (packaging/com.gulliver.race.desktop): docks match the window by it.
constexpr const char* kAppId = "com.gulliver.race";
constexpr std::size_t kLogFileBytes = 1024 * 1024;
constexpr std::size_t kLogFilesKept = 3;
constexpr int kIconSize = 64;

// The log file for bug reports, $XDG_STATE_HOME/gulliver/gulliver.log, headed by the version.
void OpenLogFile() {
    engine::Log::AddFileHeader(gulliver::VersionLine("gulliver"));
    std::string why;
    const std::filesystem::path dir = engine::DefaultStateDir(&why);
    if (dir.empty() || !engine::Log::OpenFile(dir / "gulliver.log", kLogFileBytes, kLogFilesKept, &why))
        engine::Log::Warn("No log file ({}); logging to stderr only", why);
}

// The game's icon for the window, drawn as the icon tool draws the installed ones, in an engine of
// its own made and gone before the game's.
std::vector<std::uint8_t> DrawIcon() {
    try {
        engine::Engine scratch;
        return gulliver::shop::DrawAppIcon(gulliver::shop::BuildIconFigure(), kIconSize);
    } catch (const std::exception& e) {
        engine::Log::Warn("No window icon: {}", e.what());
        return {};
    }
}

// The window's size: what the command line asks for (one side alone: the other at 9:16), else 0
// (the remembered window or one that fits the display); a picture of the screen is 540 x 960 by
// default, the same on every machine.
glm::ivec2 AskedSize(const gulliver::GameOptions& o) {
    if (o.width > 0 && o.height > 0) return {o.width, o.height};
    if (o.width > 0) return {o.width, std::min(o.width * 16 / 9, 16384)};
    if (o.height > 0) return {o.height * 9 / 16, o.height};
    if (!o.screenshot.empty()) return {540, 960};
    return {0, 0};
}

// The data folder, made if missing; empty (with a log line) when the default one cannot serve.
// A folder given with --data-dir that cannot be made is a bad command line: nothing, the reason
// in *error.
std::optional<std::filesystem::path> DataFolder(const std::string& dataDir, std::string* error) {
    std::filesystem::path dir = dataDir;
    if (!dir.empty()) {
        if (!engine::EnsureDataDir(dir, error)) return std::nullopt;
        return dir;
    }
    std::string why;
    dir = engine::DefaultDataDir(&why);
    if (dir.empty()) engine::Log::Error("No data folder ({}); progress will not be saved", why);
    return dir;
}

// The saved progress; a folder or file that cannot serve leaves the game on a memory-only store.
std::unique_ptr<engine::PrefsStore> OpenStore(const std::filesystem::path& dir) {
    if (dir.empty()) return engine::PrefsStore::InMemory();
    return engine::PrefsStore::Open(engine::PrefsFile(dir));  // reports a bad file itself
}

// The command line's files and flags that the option parser cannot judge: the assets, the scripted
// session, the services and the level to edit; the exit code when one is wrong.
std::optional<int> CheckInputs(const gulliver::GameOptions& options, std::unique_ptr<gulliver::SessionPlayer>& session) {
    {
        std::string why;
        if (!engine::Resources::Locate(options.assets, &why)) {
            std::fprintf(stderr, "gulliver: %s\n", why.c_str());
            return options.assets.empty() ? 3 : 2;  // none found; a --assets that is no folder
        }
    }
    if (const auto why = gulliver::ScriptSession(options, &session)) {
        std::fprintf(stderr, "gulliver: %s\n", why->c_str());
        return 2;
    }
    if (const auto why = gulliver::CheckServiceFlags(options.ads, options.remoteConfig)) {
        std::fprintf(stderr, "gulliver: %s\n", why->c_str());
        return 2;
    }
    if (const auto why = gulliver::CheckCustomInputs(options)) {
        std::fprintf(stderr, "gulliver: %s\n", why->c_str());
        return 2;
    }
    if (!options.editFile.empty()) {
        const gulliver::LevelFile f = gulliver::ParseLevelFile(options.editFile, engine::ReadFile(options.editFile).value_or(""));
        if (!f.ok()) {
            std::fprintf(stderr, "gulliver: --edit: %s\n", f.error.c_str());
            return 2;
        }
    }
    return std::nullopt;
}

// --replay FILE: the run is played into the slider, on its level (a copy of the record, as --level).
std::optional<int> LoadReplay(gulliver::GameOptions& options) {
    if (options.replay.empty()) return std::nullopt;
    const engine::BoundedFile f = engine::ReadBoundedFile(options.replay, 4 << 20);
    std::string why = f.text ? "" : f.Reason();
    std::optional<gulliver::ghost::RunRecord> run;
    if (f.text) run = gulliver::ghost::ParseRunRecord(*f.text, &why);
    if (!run) {
        std::fprintf(stderr, "gulliver: --replay %s: %s. See --help.\n", options.replay.c_str(), why.c_str());
        return 2;
    }
    if (run->levelId != "level " + std::to_string(run->level)) {
        std::fprintf(stderr, "gulliver: --replay %s: a run of %s; only numbered levels replay in the window\n",
                     options.replay.c_str(), run->levelId.c_str());
        return 2;
    }
    if (run->version != gulliver::ghost::Ghosts::version)
        std::fprintf(stderr, "gulliver: --replay: recorded on %s, this is %s: the run may differ\n", run->version.c_str(),
                     gulliver::ghost::Ghosts::version.c_str());
    if (options.level == 0) options.level = run->level;
    gulliver::ghost::Ghosts::replay = std::move(run);
    return std::nullopt;
}

// The record this run plays on: the saved progress, or a copy of it for --level and the editor.
std::unique_ptr<engine::PrefsStore> OpenRecord(const gulliver::GameOptions& options, const std::filesystem::path& dataDir) {
    auto store = OpenStore(dataDir);
    gulliver::AuthoringSession::dataDir = dataDir;  // the editor's levels, also the level list's Custom entries
    if (auto custom = gulliver::StoreForCustomLevel(options, *store)) store = std::move(custom);
    if (options.level > 0) {
        store = gulliver::StoreForLevel(*store, options.level);
        engine::Log::Info("Playing level {}; the saved progress is left as it is", options.level);
    }
    if (!options.scene.empty()) {
        // The editor plays its levels on a copy of the record: the saved progress stays as it is.
        store = gulliver::StoreForLevel(*store, 1);
        gulliver::AuthoringSession::dataDir = dataDir;
        gulliver::AuthoringSession::editFile = options.editFile;
    }
    return store;
}

// The outside services, local on this machine; without them the game runs as if offline.
std::unique_ptr<gulliver::LocalServices> StartServices(const gulliver::GameOptions& options,
                                                       const std::filesystem::path& dataDir) {
    // Rate-us hands the game's page to SDL's opener.
    gulliver::store_page::SetDesktopOpener([](const std::string& address) { return engine::OpenUrlAsyncSdl(address); });
    // The cheat panel is a developer's tool: asked for, or in the authoring tool's own session.
    gulliver::Config::ACTIVE_CHEAT = options.cheats || !options.scene.empty();
    gulliver::LocalServicesOptions so;
    so.dataDir = dataDir;
    so.ads = options.ads;
    so.remoteConfig = options.remoteConfig;
    std::string servicesError;
    auto services = gulliver::LocalServices::Start(so, &servicesError);
    if (!services) {
        engine::Log::Error("No ads or analytics in this run: {}", servicesError);
        // No network at all, as "adNetwork": "none" gives: nothing waits for ads that cannot come.
        gulliver::ServiceSet none;
        none.adNetwork = false;
        gulliver::Services::Install(none);
    }
    return services;
}

// The window asked for, and where its place is remembered (when it is).
struct WindowPlan {
    engine::WindowOptions options;
    bool remember = false;
    std::filesystem::path placeFile;
};

WindowPlan PlanWindow(const gulliver::GameOptions& options, const std::filesystem::path& dataDir) {
    WindowPlan plan;
    engine::WindowOptions& wo = plan.options;
    const glm::ivec2 asked = AskedSize(options);
    wo.width = asked.x;
    wo.height = asked.y;
    wo.fullscreen = options.fullscreen;
    wo.vsync = options.frames == 0 && gulliver::Config::GetVsync();  // counted runs go as fast as they can
    // A window sized on the command line, and counted runs, are one-offs: the player's stays.
    plan.remember = asked.x == 0 && options.frames == 0 && !dataDir.empty();
    plan.placeFile = dataDir.empty() ? std::filesystem::path() : dataDir / engine::kWindowPlaceFileName;
    if (plan.remember) wo.remembered = engine::LoadWindowPlace(plan.placeFile);
    if (!dataDir.empty()) wo.padMappings = (dataDir / "gamecontrollerdb.txt").string();
    return plan;
}

// The game's window with its icon, its GL named in the log file; null (said on stderr) if none opens.
std::unique_ptr<engine::Window> OpenWindow(const engine::WindowOptions& wo) {
    const std::vector<std::uint8_t> icon = DrawIcon();
    std::string error;
#if defined(__SANITIZE_ADDRESS__)
    // The check sees a font look-up still going on its worker as fontconfig's blocks leaked.
    engine::TextRaster::FontPath(engine::FontStyle::Normal);
#endif
    engine::CheckLeaksBeforeTheGlDriver();
    auto window = engine::CreateSdlWindow(wo, &error);
    if (!window) {
        std::fprintf(stderr, "gulliver: no window: %s\n", error.c_str());
        return nullptr;
    }
    window->SetIcon(kIconSize, icon);
    {
        const engine::GlInfo gl = window->glInfo();
        engine::Log::AddFileHeader("GL renderer: " + gl.renderer + " (" + gl.version + ")");
    }
    return window;
}

// Before each frame: the sounds once the first frame is on screen, then the scripted session's step.
gulliver::GameLoop::FrameHook BeforeFrame(const gulliver::GameOptions& options, gulliver::SessionPlayer* session,
                                          engine::Host* host) {
    const bool quitAtEnd = session && options.levels > 0;
    int turns = 0;
    bool sounding = false;
    return [s = session, quitAtEnd, sound = !options.mute, h = host, turns, sounding](engine::Engine& e) mutable {
        // The sounds are made once the first frame is on screen and play once they are made, so
        // no frame waits for them or for the device to open.
        if (++turns == 2 && sound) gulliver::SoundBank::Prepare();
        if (turns >= 2 && sound && !sounding && gulliver::SoundBank::Ready()) {
            sounding = true;
            gulliver::SoundDirector::Create(h->StartAudio());
        }
        if (!s) return;
        s->BeforeFrame(e, 1.0 / 60);
        if (quitAtEnd && s->done()) e.Quit();
    };
}

// Taps are on real time, so a counted run can end before them: say so rather than drop them.
void TellOfTapsLeft(const gulliver::GameOptions& options, const gulliver::SessionPlayer* session) {
    const bool quitAtEnd = session && options.levels > 0;
    if (session && options.frames > 0 && !(quitAtEnd && session->done()))
        if (const auto left = session->PendingTaps(); !left.empty())
            std::fprintf(stderr, "gulliver: --frames %d ended before %zu scripted tap(s) were played, the first %s at %g s\n",
                         options.frames, left.size(), left.front().path.c_str(), left.front().t);
}

// What a played game holds until its last frame: made by Play, let go when the frame loop ends
// (in the browser, long after Play has returned). Let go in the order a desktop run always had:
// the loop, the scene and renderer before the GL context, the services' last lines, the record.
struct PlayedGame {
    // The game's state, fresh for the run and cleared after everything else has gone (the first
    // member: the last let go).
    gulliver::SessionScope state;
    gulliver::GameOptions options;  // the command line's, as a replay completes them
    std::unique_ptr<gulliver::SessionPlayer> session;
    std::unique_ptr<engine::PrefsStore> store;
    std::unique_ptr<gulliver::LocalServices> services;
    WindowPlan plan;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Host> host;
    std::unique_ptr<engine::VirtualPads> pads;  // the script's pads, heard by the window
    std::unique_ptr<gulliver::GameLoop> loop;

    ~PlayedGame() {
        loop.reset();
        host.reset();
        pads.reset();
        window.reset();
        services.reset();
        engine::Prefs::Bind(nullptr);
        store.reset();
    }
};

std::unique_ptr<PlayedGame>& Played() {
    static std::unique_ptr<PlayedGame> played;
    return played;
}

// After the last frame: the taps never played, the window's place, then everything let go.
void EndPlay() {
    PlayedGame& g = *Played();
    TellOfTapsLeft(g.options, g.session.get());
    if (g.plan.remember) {
        std::string error;
        if (const auto place = g.window->place(); place && !engine::StoreWindowPlace(g.plan.placeFile, *place, &error))
            engine::Log::Warn("The window's place is not remembered: {}", error);
    }
    Played().reset();
}

// The exit code of a run that ended before Play returned (the desktop); the browser's run goes on.
int StartPlay(const gulliver::GameOptions& given) {
    Played() = std::make_unique<PlayedGame>();
    PlayedGame& g = *Played();
    g.options = given;
    gulliver::GameOptions& options = g.options;
    if (const auto code = CheckInputs(options, g.session)) return *code;
    gulliver::ghost::Ghosts::version = gulliver::VersionLine("gulliver");
    if (const auto code = LoadReplay(options)) return *code;

    std::string why;
    const std::optional<std::filesystem::path> folder = DataFolder(options.dataDir, &why);
    if (!folder) {
        std::fprintf(stderr, "gulliver: --data-dir %s: %s\n", options.dataDir.c_str(), why.c_str());
        return 2;
    }
    const std::filesystem::path& dataDir = *folder;
    gulliver::ghost::Ghosts::dataDir = dataDir;
    gulliver::daily::Daily::dataDir = dataDir;
    std::optional<std::filesystem::path> imported;
    if (!options.importCode.empty()) {
        imported = gulliver::KeepImportedLevel(options, dataDir, &why);
        if (!imported) {
            std::fprintf(stderr, "gulliver: --import: the level cannot be kept: %s\n", why.c_str());
            return 2;
        }
        std::printf("gulliver: the shared level is kept as %s\n", imported->c_str());
        std::fflush(stdout);
    }
    g.store = OpenRecord(options, dataDir);
    if (imported) gulliver::AuthoringSession::editFile = *imported;
    engine::Prefs::Bind(g.store.get());
    gulliver::StartLanguage(options.lang);  // the saved pick is in the record just bound
    // Made before the engine and dropped after it: the analytics lines still queued are written then.
    g.services = StartServices(options, dataDir);

    // The fonts are looked up on a worker while the window and GL start. The sounds wait for the
    // first frame: made alongside the start, their memory work slows the GL driver's loading.
    engine::TextRaster::PrepareFonts();

    g.plan = PlanWindow(options, dataDir);
    g.window = OpenWindow(g.plan.options);
    if (!g.window) return 1;
    try {
        g.host = std::make_unique<engine::Host>(engine::HostOptions{.engine = {}, .makeRenderer = engine::CreateGlRenderer});
    } catch (const engine::HostError& e) {
        std::fprintf(stderr, "gulliver: %s\n", e.what());
        return 1;
    }
    if (options.mute) engine::Log::Info("Sound off (--mute)");
    // A script's pad entries play on pads of software that the window hears as plugged in.
    g.pads = std::make_unique<engine::VirtualPads>();
    if (g.session) {
        g.session->Attach(g.host->engine());
        for (int pad : g.session->PadsUsed()) g.pads->PlugIn(pad);
        g.session->SetPadOut([pads = g.pads.get()](int pad, const std::string& control, float v) { return pads->Set(pad, control, v); });
    }
    g.loop = std::make_unique<gulliver::GameLoop>(options, *g.window, *g.host, gulliver::RegisterScenes,
                                                 BeforeFrame(options, g.session.get(), g.host.get()), gulliver::SaveRecord);
    g.loop->FollowVsync([] { return gulliver::Config::GetVsync(); });
    // Menus and panels may idle; a run under way never does.
    g.loop->IdleWhen([] {
        const gulliver::GameManager* gm = gulliver::GameManager::Instance.get();
        return !(gm && gm->isStart && !gm->isEnd);
    });
    auto code = std::make_shared<int>(0);
    g.loop->Run([code](int c) {
        *code = c;
        EndPlay();
    });
    return *code;
}

int Play(const gulliver::GameOptions& options) {
    const int code = StartPlay(options);
    // A run that could not start lets go of what it had made at once.
    if (Played() && !Played()->loop) Played().reset();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Static: in the browser the game goes on after main has returned.
    static gulliver::GameOptions options;
    if (const auto code = gulliver::ParseOptions(argc, argv, options)) return *code;
    engine::SetWindowAppId(kAppId);  // before any thread: it is set in the environment
    OpenLogFile();
    try {
        return Play(options);
    } catch (const std::exception& e) {
        // Outside a frame (start-up, shutting down): the record was saved if it was ever read.
        engine::Log::Error("The game stopped on an error: {}", e.what());
        Played().reset();
        gulliver::SaveRecord();
        engine::Prefs::Flush();
        std::fprintf(stderr, "gulliver: stopped by an error: %s\n", e.what());
        return 3;
    }
}
