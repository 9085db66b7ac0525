#include "app/sim/Sim.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sim/RunnerWatch.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/host/Host.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TempDir.h"
#include "game/authoring/LevelDesign.h"
#include "game/characters/BotController.h"
#include "game/characters/PlayerController.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/data/GameData.h"
#include "game/data/Session.h"
#include "game/levels/LevelFile.h"
#include "game/play/GameManager.h"
#include "game/play/LevelOverride.h"
#include "game/play/RunLog.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/SessionPlayer.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/screens/ServicesObject.h"
#include "game/screens/TestAdView.h"
#include "game/services/AdLog.h"
#include "game/services/AdsController.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/StorePage.h"
#include "game/services/local/LocalServices.h"

namespace gulliver::sim {

namespace {

constexpr double kEps = 1e-9;
constexpr float kDefaultDragPixels = 12;  // the default run's one small drag
constexpr double kDefaultDragAt = 0.5;
constexpr double kResultDelay = 2;        // EndLevel shows the result this much later
constexpr double kLongestStart = 600;     // real seconds the loading scene may take, full-screen ads included

// The device clock of a simulated run: starts at this machine's time and moves with the frames.
class SimClock final : public engine::IClock {
public:
    SimClock() {
        const engine::SystemClock system;
        utc_ = system.UtcNow();
        offset_ = system.LocalNow().timePoint().time_since_epoch() -
                  std::chrono::floor<std::chrono::seconds>(utc_).time_since_epoch();
    }
    engine::LocalDateTime LocalNow() const override {
        return engine::LocalDateTime::From(std::chrono::local_seconds(
            std::chrono::floor<std::chrono::seconds>(utc_).time_since_epoch() + offset_));
    }
    std::chrono::system_clock::time_point UtcNow() const override { return utc_; }
    void Advance(double seconds) {
        utc_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    }

private:
    std::chrono::system_clock::time_point utc_;
    std::chrono::seconds offset_;
};

struct LevelToPlay {
    std::string file;
    std::vector<Road> list;
};

// The file a run of the level plays (levelFile, when given), or the reason it cannot be built and
// the exit code for it (2: the path given names no regular file of a level file's size; 3: it
// cannot be read or built).
std::optional<LevelToPlay> ResolveLevel(int level, const std::string& levelFile, std::string* error, int* exitCode) {
    LevelToPlay l;
    std::string text;
    *exitCode = 3;
    if (!levelFile.empty()) {
        l.file = levelFile;
        std::string why;
        bool notALevelFile = false;
        auto t = ReadLevelText(levelFile, &why, &notALevelFile);
        if (!t) {
            *error = notALevelFile ? "--level-file " + levelFile + " " + why : "cannot read level file " + levelFile + " (" + why + ")";
            if (notALevelFile) *exitCode = 2;
            return std::nullopt;
        }
        text = std::move(*t);
    } else {
        l.file = LevelFileName(SelectLevelFiles(level).playedFile());
        auto t = engine::Resources::LoadText(l.file);
        if (!t) {
            *error = "level file " + l.file + " is missing (level " + std::to_string(level) + ")";
            return std::nullopt;
        }
        text = *t;
    }
    LevelFile f = ParseLevelFile(l.file, text, OverlapCheck(FootprintsFromTuning()));
    if (!f.ok()) {
        *error = f.error;
        return std::nullopt;
    }
    l.list = std::move(f.list);
    return l;
}

double Round(double v) { return std::round(v * 10000) / 10000; }

RunnerWatch* Watch(engine::Component* runner) {
    return runner ? runner->gameObject().AddComponent<RunnerWatch>() : nullptr;
}

// A runner of a run that has not ended, standing still: what is in its way.
RunnerState StateOf(const engine::Component& runner, const RunnerWatch* watch, bool ended, double now) {
    RunnerState s{Round(runner.transform().position().z), Round(runner.transform().localScale().x), std::nullopt};
    if (ended || !watch || !runner.gameObject().activeInHierarchy() || !watch->stopped(now)) return s;
    const Blocker* b = watch->ahead();
    s.heldBy = b ? HeldBy{b->tag, b->object, Round(b->z)} : HeldBy{"none", "none", s.z};
    return s;
}

}  // namespace

namespace {

// The record as stored now.
GameData StoredRecord() {
    RecordProblem problem;
    return ParseGameData(engine::Prefs::GetString(DataUseInGame::GAMEDATA, ""), &problem);
}

void NoteRecord(SimRun& run, const GameData& saved) {
    run.userLevel = saved.userLevel;
    run.userDiamond = saved.userDiamond;
    run.currentKey = saved.currentKey;
}

// What the session knows of its current play scene between frames.
struct LiveRun {
    RunnerWatch* playerWatch = nullptr;
    RunnerWatch* botWatch = nullptr;
    std::optional<double> stopAt;  // the last play scene: game time to stop at
    size_t seen = 0;               // events already looked at
};

SessionOptions SessionOf(const SimOptions& o, std::optional<std::vector<Solution>> solutions) {
    SessionOptions s;
    for (const ScheduleEntry& e : o.size) s.script.size.push_back({e.t, e.value});
    for (const ScheduleEntry& e : o.drag) s.script.drag.push_back({e.t, e.value});
    s.script.size.insert(s.script.size.end(), o.sceneSize.begin(), o.sceneSize.end());
    s.script.drag.insert(s.script.drag.end(), o.sceneDrag.begin(), o.sceneDrag.end());
    s.script.taps = o.tap;
    s.script.controls = o.controls;
    s.levels = o.levels;
    s.solutions = std::move(solutions);
    // A play scene given nothing to do gets one small drag that starts the run and stays down;
    // a replayed run moves the slider itself.
    if (o.mode != SimOptions::Mode::Replay) s.idleDrag = {{kDefaultDragAt, kDefaultDragPixels}};
    s.releaseIdleDrag = false;
    return s;
}

// The run's record folder: --data-dir, or a throw-away one (temp) removed when the run ends.
std::optional<SimOutcome> OpenDataDir(const SimOptions& o, std::optional<engine::TempDir>& temp,
                                      std::filesystem::path& dir) {
    std::string why;
    dir = o.dataDir;
    if (dir.empty()) {
        try {
            dir = temp.emplace("gulliver-sim").path();
        } catch (const std::runtime_error& e) {
            return SimOutcome{3, std::nullopt, e.what()};
        }
    } else if (!engine::EnsureDataDir(dir, &why)) {
        return SimOutcome{2, std::nullopt, "--data-dir " + dir.string() + ": " + why};
    }
    return std::nullopt;
}

// Unbinds and forgets the run's hooks however the run ends, before the store goes.
struct HooksCleanup {
    ~HooksCleanup() {
        RunLog::SetSink({});
        LevelOverride::Clear();
        store_page::SetOpener({});
        engine::Prefs::Bind(nullptr);
    }
};

struct ServicesCleanup {
    ~ServicesCleanup() {
        Config::ACTIVE_CHEAT = false;
        AdLog::SetSink({});
        TestAdView::closeAtCountdownEnd = false;
        engine::Clock::Set(nullptr);
    }
};

// A run of the app of its own, with its record starting the session at the level asked for.
void StartApp(const SimOptions& o, const LevelToPlay& level) {
    // The doors, the save warning, the new-day answer and the rate-us refusal start as a fresh
    // session has them; the store page the app opens goes nowhere (the simulated phone has a
    // store that takes it).
    store_page::SetOpener([](const std::string&) { return store_page::Answered(true); });

    // The record starts the session at the level asked for; everything else in it stays the player's.
    DataUseInGame::LoadData();
    DataUseInGame::gameData.userLevel = o.level;
    DataUseInGame::SaveData();
    if (!o.levelFile.empty()) LevelOverride::Set(level.list);
    else LevelOverride::Clear();
}

// The services, on a clock that moves with the simulated frames, so a run is the same every time.
std::unique_ptr<LocalServices> StartServices(const SimOptions& o, const std::filesystem::path& dir, std::string* why) {
    LocalServicesOptions so;
    so.dataDir = dir;
    so.ads = o.ads;
    so.remoteConfig = o.remoteConfig;
    so.manualClock = true;
    Config::ACTIVE_CHEAT = o.cheats;
    return LocalServices::Start(so, why);
}

// The game's run log and ad log, written into the report.
void LogInto(SimReport& r, const SessionPlayer& session) {
    std::vector<SimRun>& runs = r.runs;
    // Events count from the start of their play scene: game seconds and real seconds.
    RunLog::SetSink([&runs, &session](double t, std::string_view what) {
        if (runs.empty()) return;  // the loading scene's
        const engine::Engine* e = engine::Engine::CurrentOrNull();
        const double real = e ? e->unscaledTime() : 0;
        runs.back().events.push_back(
            {Round(t - session.sceneStart()), Round(real - session.sceneRealStart()), std::string(what)});
    });
    AdLog::SetSink([&r](std::string_view kind, std::string_view placement, std::string_view what, std::string_view result) {
        const engine::Engine* e = engine::Engine::CurrentOrNull();
        r.ads.push_back({Round(e ? e->unscaledTime() : 0), std::string(kind), std::string(placement), std::string(what),
                         std::string(result)});
    });
}

// What the play loop works on: the run's options, its report, its session and the engine.
struct ScenePlay {
    const SimOptions& o;
    const FrameHook& onFrame;
    SimReport& r;
    SessionPlayer& session;
    LocalServices& services;
    SimClock& clock;
    engine::Engine& e;
    LiveRun live;
    std::optional<std::string> buildError;
};

// Each play scene the session loads starts a new run in the report; the one before it is closed.
void FollowNewRuns(ScenePlay& p) {
    p.session.onSceneLoaded = [&p](engine::Scene& scene, int playScene) {
        std::vector<SimRun>& runs = p.r.runs;
        p.r.scenes.push_back({scene.name(), Round(p.e.unscaledTime())});
        if (playScene == 0) return;
        if (!runs.empty()) {
            SimRun& done = runs.back();
            if (done.result.empty()) done.result = "left";
            NoteRecord(done, StoredRecord());
        }
        SimRun run;
        run.level = DataUseInGame::gameData.userLevel;
        int failed = 0;
        std::string why;
        if (auto l = ResolveLevel(run.level, p.o.levelFile, &why, &failed)) {
            run.file = l->file;
            run.kind = EntryOf(l->list, LevelEntry::Kind).obstruct[0];
        } else if (!p.buildError) {
            p.buildError = why;
        }
        runs.push_back(std::move(run));
        p.live = {Watch(PlayerController::Instance.get()), Watch(BotController::Instance.get()), std::nullopt, 0};
    };
}

void OpenFirstScene(const SimOptions& o, engine::Engine& e) {
    if (o.fromStart) {
        e.LoadSceneNow(kLoadingScene);
    } else {
        // The services start as the loading scene would start them; only its wait is skipped.
        StartServicesObject();
        if (AdsController* ads = AdsController::instance.get()) ads->ShowBannerAd();
        e.LoadSceneNow(kGamePlayScene);
    }
}

// After a frame of a play scene: the run as it looks now and the events it logged; false once the
// session is over (its last run has shown its result, or the scene ran out of time).
bool FollowFrame(ScenePlay& p) {
    SimRun& run = p.r.runs.back();
    const double t = p.e.time() - p.session.sceneStart();
    const double rt = p.e.unscaledTime() - p.session.sceneRealStart();
    if (p.onFrame) p.onFrame(p.e, t);
    // What the run looks like now, kept for when its scene is gone.
    if (GameManager* gm = GameManager::Instance.get()) {
        run.haveBot = gm->haveBot;
        if (gm->bot) run.bot = StateOf(*gm->bot, nullptr, true, 0);
    }
    if (const PlayerController* pc = PlayerController::Instance.get()) run.player = StateOf(*pc, nullptr, true, 0);
    for (; p.live.seen < run.events.size(); ++p.live.seen) {
        const SimEvent& ev = run.events[p.live.seen];
        if (!run.startTime && ev.what == RunLog::kStart) run.startTime = ev.t;
        if (!run.endTime && (ev.what == RunLog::kWin || ev.what == RunLog::kLose || ev.what == RunLog::kDead)) {
            run.endTime = ev.t;
            run.result = ev.what;
            if (p.session.lastScene()) p.live.stopAt = ev.t + kResultDelay + 0.1;
        }
    }
    if (p.live.stopAt && t >= *p.live.stopAt - kEps) return false;
    if (rt >= p.o.maxSeconds - kEps) {
        if (!run.endTime) run.result = "timeout";
        else p.r.stopped = "play scene " + std::to_string(p.session.playScene()) + " did not lead on within " +
                           std::to_string(static_cast<int>(p.o.maxSeconds)) + " s";
        return false;
    }
    return true;
}

// The play loop: frame after frame until the session is over or the game quits; what went wrong, if anything.
std::optional<SimOutcome> PlayFrames(ScenePlay& p) {
    engine::Engine& e = p.e;
    const double frame = 1.0 / p.o.fps;
    for (;;) {
        p.services.Settle(e.unscaledTime());
        if (p.buildError) return SimOutcome{3, std::nullopt, *p.buildError};
        if (p.session.playScene() > 0) {
            p.session.BeforeFrame(e, frame);
        } else if (e.unscaledTime() > kLongestStart) {
            return SimOutcome{3, std::nullopt,
                              "the play scene did not open within " + std::to_string(static_cast<int>(kLongestStart)) + " s"};
        }
        e.Step(frame);
        p.clock.Advance(frame);
        if (e.quitRequested()) {
            p.r.stopped = "the game was quit (its quit button)";
            break;
        }
        if (p.session.playScene() == 0) continue;
        if (!FollowFrame(p)) break;
    }
    return std::nullopt;
}

// The last run's runners as they stand, with what holds one that stopped short; the ads' pacing.
void NoteLastRunners(ScenePlay& p) {
    SimRun& last = p.r.runs.back();
    GameManager* gm = GameManager::Instance.get();
    const bool ended = last.endTime.has_value();
    if (const PlayerController* pc = PlayerController::Instance.get())
        last.player = StateOf(*pc, p.live.playerWatch, ended, p.e.time());
    if (gm && gm->bot) last.bot = StateOf(*gm->bot, gm->haveBot ? p.live.botWatch : nullptr, ended, p.e.time());
    p.r.pacing = {AdsController::VALUE_CONFIG_INTER_LEVEL_SHOW, AdsController::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL,
                  AdsController::TIME_AOA_SHOWINTERTITIAL};
}

// The session's scenes on an engine of their own, from the first scene to the report's last run.
std::optional<SimOutcome> PlayScenes(const SimOptions& o, const FrameHook& onFrame, SimReport& r, SessionPlayer& session,
                                     LocalServices& services, SimClock& clock) {
    engine::Host host({.engine = {.seed = o.seed}, .draw = false});
    engine::Engine& e = host.engine();
    RegisterScenes(e);
    ScenePlay p{o, onFrame, r, session, services, clock, e, {}, std::nullopt};
    FollowNewRuns(p);
    session.Attach(e);
    OpenFirstScene(o, e);
    if (auto failed = PlayFrames(p)) return failed;
    NoteLastRunners(p);
    return std::nullopt;
}

// The report: the last run's, with the record as the session left it.
SimOutcome Report(SimReport r, engine::PrefsStore& store) {
    SimOutcome out;
    const GameData saved = StoredRecord();
    NoteRecord(r.runs.back(), saved);
    r.record = ToJson(saved);
    static_cast<SimRun&>(r) = r.runs.back();

    store.Flush();
    out.report = std::move(r);
    return out;
}

SimOutcome Run(const SimOptions& o, const FrameHook& onFrame) {
    // A run starts from a fresh session: nothing an earlier run in this process left reaches it.
    Session::Fresh();
    std::string why;
    int code = 0;
    auto level = ResolveLevel(o.level, o.levelFile, &why, &code);
    if (!level) return {code, std::nullopt, why};
    std::optional<std::vector<Solution>> solutions;
    if (o.solution && !(solutions = LoadSolutions(&why))) return {3, std::nullopt, why};

    std::optional<engine::TempDir> temp;  // the record of a run without --data-dir, removed when it ends
    std::filesystem::path dir;
    if (auto failed = OpenDataDir(o, temp, dir)) return *failed;
    // In a throw-away folder the record lives for the run alone: in memory, with no file to sync.
    std::unique_ptr<engine::PrefsStore> store =
        o.dataDir.empty() ? engine::PrefsStore::InMemory() : engine::PrefsStore::Open(engine::PrefsFile(dir));
    engine::Prefs::Bind(store.get());
    HooksCleanup cleanup;
    StartApp(o, *level);
    if (o.oneButton) Config::SetOneButton(true);

    std::unique_ptr<LocalServices> services = StartServices(o, dir, &why);
    if (!services) return {3, std::nullopt, why};
    SimClock clock;
    ServicesCleanup servicesCleanup;
    engine::Clock::Set(&clock);
    TestAdView::closeAtCountdownEnd = true;  // nobody presses close: each ad closes when its countdown ends

    SimReport r;
    r.levels = o.levels;
    SessionPlayer session(SessionOf(o, std::move(solutions)), LoadCharacterTuning());
    LogInto(r, session);
    try {
        if (auto failed = PlayScenes(o, onFrame, r, session, *services, clock)) return *failed;
    } catch (const std::exception& e) {
        // What escapes a frame ends the run; the record as it stands is kept.
        DataUseInGame::SaveData();
        store->Flush();
        engine::Log::Error("The run stopped on an error: {}", e.what());
        return {3, std::nullopt, std::string("the run stopped on an error: ") + e.what()};
    }

    services.reset();  // the JSON-lines files are complete
    return Report(std::move(r), *store);
}

}  // namespace

SimOutcome RunSim(const SimOptions& o, const FrameHook& onFrame) {
    try {
        return Run(o, onFrame);
    } catch (const std::exception& e) {
        // A scene that cannot be built (a tuning file or template fault) leaves no run to report.
        return {3, std::nullopt, std::string("the play scene cannot be built: ") + e.what()};
    }
}

namespace {

using J = nlohmann::ordered_json;

J RunJson(const SimRun& r) {
    auto opt = [](const std::optional<double>& v) { return v ? J(*v) : J(nullptr); };
    auto runner = [](const RunnerState& s) {
        J j{{"z", s.z}, {"size", s.size}};
        // Only a stopped runner of an unfinished run has one: finished runs read as before.
        if (s.heldBy) j["heldBy"] = J{{"tag", s.heldBy->tag}, {"object", s.heldBy->object}, {"z", s.heldBy->z}};
        return j;
    };
    J events = J::array();
    for (const auto& e : r.events) events.push_back(J{{"t", e.t}, {"rt", e.rt}, {"what", e.what}});
    return J{{"level", r.level},
             {"file", r.file},
             {"kind", r.kind},
             {"haveBot", r.haveBot},
             {"result", r.result},
             {"startTime", opt(r.startTime)},
             {"endTime", opt(r.endTime)},
             {"player", runner(r.player)},
             {"bot", runner(r.bot)},
             {"record", J{{"userLevel", r.userLevel}, {"userDiamond", r.userDiamond}, {"currentKey", r.currentKey}}},
             {"events", events}};
}

}  // namespace

std::string ReportJson(const SimReport& r) {
    J j;
    if (r.levels <= 1) {
        j = RunJson(r);
    } else {
        J runs = J::array();
        for (const SimRun& run : r.runs) runs.push_back(RunJson(run));
        j["runs"] = std::move(runs);
        j["record"] = r.record.empty() ? J(nullptr) : J::parse(r.record);
        if (!r.stopped.empty()) j["stopped"] = r.stopped;
    }
    J ads = J::array();
    for (const auto& a : r.ads) {
        J entry{{"t", a.t}, {"kind", a.kind}, {"placement", a.placement.empty() ? J(nullptr) : J(a.placement)}, {"what", a.what}};
        if (!a.result.empty()) entry["result"] = a.result;
        ads.push_back(std::move(entry));
    }
    j["ads"] = std::move(ads);
    j["pacing"] = J{{"cf_inter_level_show", r.pacing.interLevelShow},
                    {"cf_inter_time_delay_inter", r.pacing.interDelay},
                    {"cf_aoa_time_delay_inter", r.pacing.appOpenDelay}};
    J scenes = J::array();
    for (const auto& sc : r.scenes) scenes.push_back(J{{"name", sc.name}, {"at", sc.at}});
    j["scenes"] = std::move(scenes);
    return j.dump();
}

}  // namespace gulliver::sim
