#include "app/sim/Sim.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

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
#include "game/characters/BotController.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataUseInGame.h"
#include "game/data/GameData.h"
#include "game/levels/LevelFile.h"
#include "game/play/GameManager.h"
#include "game/play/LevelOverride.h"
#include "game/play/RunLog.h"
#include "game/play/SizeSchedule.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/scenes/services/ServicesObject.h"
#include "game/scenes/services/TestAdView.h"
#include "game/services/AdLog.h"
#include "game/services/AdsController.h"
#include "game/services/AppOpenAdManager.h"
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

// The file the run plays, or the reason it cannot be built and the exit code for it (2: the path
// given names no regular file of a level file's size; 3: it cannot be read or built).
std::optional<LevelToPlay> ResolveLevel(const SimOptions& o, std::string* error, int* exitCode) {
    LevelToPlay l;
    std::string text;
    *exitCode = 3;
    if (!o.levelFile.empty()) {
        l.file = o.levelFile;
        std::string why;
        bool notALevelFile = false;
        auto t = ReadLevelText(o.levelFile, &why, &notALevelFile);
        if (!t) {
            *error = notALevelFile ? "--level-file " + o.levelFile + " " + why : "cannot read level file " + o.levelFile + " (" + why + ")";
            if (notALevelFile) *exitCode = 2;
            return std::nullopt;
        }
        text = std::move(*t);
    } else {
        l.file = LevelFileName(SelectLevelFiles(o.level).playedFile());
        auto t = engine::Resources::LoadText(l.file);
        if (!t) {
            *error = "level file " + l.file + " is missing (level " + std::to_string(o.level) + ")";
            return std::nullopt;
        }
        text = *t;
    }
    LevelFile f = ParseLevelFile(l.file, text);
    if (!f.ok()) {
        *error = f.error;
        return std::nullopt;
    }
    l.list = std::move(f.list);
    return l;
}

// A fresh folder under the system's temporary folder, removed when the run ends.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "gulliver-sim-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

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

// The finger's script: presses, movements and the release, frame by frame.
class DragScript {
public:
    DragScript(std::vector<ScheduleEntry> moves, bool release) : moves_(std::move(moves)), release_(release) {}

    void Feed(engine::Engine& e, double now, double frame) {
        const glm::vec2 centre(engine::Screen::width() / 2, engine::Screen::height() / 2);
        if (moves_.empty()) return;
        // The press lands one frame before the first movement.
        if (!pressed_ && moves_.front().t <= now + frame + kEps) {
            pressed_ = true;
            x_ = centre.x;
            e.PushInput({engine::PointerEvent::Type::Down, 1, {x_, centre.y}});
            return;
        }
        if (!pressed_) return;
        bool moved = false;
        while (next_ < moves_.size() && moves_[next_].t <= now + kEps) {
            x_ += static_cast<float>(moves_[next_].value);
            ++next_;
            moved = true;
        }
        if (moved) {
            e.PushInput({engine::PointerEvent::Type::Move, 1, {x_, centre.y}});
            return;
        }
        if (next_ == moves_.size() && release_ && !released_) {
            released_ = true;
            e.PushInput({engine::PointerEvent::Type::Up, 1, {x_, centre.y}});
        }
    }

private:
    std::vector<ScheduleEntry> moves_;
    bool release_;
    size_t next_ = 0;
    bool pressed_ = false, released_ = false;
    float x_ = 0;
};

}  // namespace

namespace {

SimOutcome Run(const SimOptions& o, const FrameHook& onFrame) {
    SimOutcome out;
    std::string why;
    int code = 0;
    auto level = ResolveLevel(o, &why, &code);
    if (!level) return {code, std::nullopt, why};

    TempDir temp;
    std::filesystem::path dir = o.dataDir;
    if (dir.empty()) {
        if (temp.path().empty()) return {3, std::nullopt, "cannot make a temporary data folder"};
        dir = temp.path();
    } else if (!engine::EnsureDataDir(dir, &why)) {
        return {2, std::nullopt, "--data-dir " + dir.string() + ": " + why};
    }
    // In a throw-away folder the record lives for the run alone: in memory, with no file to sync.
    std::unique_ptr<engine::PrefsStore> store =
        o.dataDir.empty() ? engine::PrefsStore::InMemory() : engine::PrefsStore::Open(engine::PrefsFile(dir));
    engine::Prefs::Bind(store.get());
    // Unbinds and forgets the run's hooks however the run ends, before the store goes.
    struct Cleanup {
        ~Cleanup() {
            RunLog::SetSink({});
            LevelOverride::Clear();
            engine::Prefs::Bind(nullptr);
        }
    } cleanup;

    // The record plays the level asked for; everything else in it stays the player's.
    DataUseInGame::LoadData();
    DataUseInGame::gameData.userLevel = o.level;
    DataUseInGame::SaveData();
    if (!o.levelFile.empty()) LevelOverride::Set(level->list);
    else LevelOverride::Clear();

    // The services, on a clock that moves with the simulated frames, so a run is the same every time.
    LocalServicesOptions so;
    so.dataDir = dir;
    so.ads = o.ads;
    so.remoteConfig = o.remoteConfig;
    so.manualClock = true;
    std::unique_ptr<LocalServices> services = LocalServices::Start(so, &why);
    if (!services) return {3, std::nullopt, why};
    SimClock clock;
    struct ServicesCleanup {
        ~ServicesCleanup() {
            AdLog::SetSink({});
            TestAdView::closeAtCountdownEnd = false;
            engine::Clock::Set(nullptr);
        }
    } servicesCleanup;
    engine::Clock::Set(&clock);
    TestAdView::closeAtCountdownEnd = true;  // nobody presses close: each ad closes when its countdown ends

    SimReport r;
    r.level = o.level;
    r.file = level->file;
    r.kind = EntryOf(level->list, LevelEntry::Kind).obstruct[0];
    // Game seconds from the play scene's start: the loading scene's wait comes before it.
    std::optional<double> playStart;
    RunLog::SetSink([&r, &playStart](double t, std::string_view what) {
        r.events.push_back({Round(t - playStart.value_or(0)), std::string(what)});
    });
    AdLog::SetSink([&r](std::string_view kind, std::string_view placement, std::string_view what, std::string_view result) {
        const engine::Engine* e = engine::Engine::CurrentOrNull();
        r.ads.push_back({Round(e ? e->unscaledTime() : 0), std::string(kind), std::string(placement), std::string(what),
                         std::string(result)});
    });

    try {
        engine::Host host({.engine = {.seed = o.seed}, .draw = false});
        engine::Engine& e = host.engine();
        RegisterScenes(e);
        RunnerWatch* playerWatch = nullptr;
        RunnerWatch* botWatch = nullptr;
        e.AddSceneLoadedListener([&](engine::Scene& scene) {
            r.scenes.push_back({scene.name(), Round(e.unscaledTime())});
            if (scene.name() != kGamePlayScene || playStart) return;
            playStart = e.time();
            playerWatch = Watch(PlayerController::Instance.get());
            botWatch = Watch(BotController::Instance.get());
        });
        if (o.fromStart) {
            e.LoadSceneNow(kLoadingScene);
        } else {
            // The services start as the loading scene would start them; only its wait is skipped.
            StartServicesObject();
            if (AdsController* ads = AdsController::instance.get()) ads->ShowBannerAd();
            e.LoadSceneNow(kGamePlayScene);
        }

        std::vector<ScheduleEntry> drag = o.drag;
        bool release = true;
        if (o.size.empty() && o.drag.empty()) {
            drag = {{kDefaultDragAt, kDefaultDragPixels}};
            release = false;
        }
        DragScript finger(drag, release);
        SizeSchedulePlayer sizes(o.size, LoadCharacterTuning());
        const double frame = 1.0 / o.fps;
        std::optional<double> stopAt;
        size_t seen = 0;  // events already looked at
        for (;;) {
            services->Settle(e.unscaledTime());
            if (playStart) {
                sizes.BeforeFrame(e);
                finger.Feed(e, e.time() - *playStart, frame);
            } else if (e.unscaledTime() > kLongestStart) {
                return {3, std::nullopt,
                        "the play scene did not open within " + std::to_string(static_cast<int>(kLongestStart)) + " s"};
            }
            e.Step(frame);
            clock.Advance(frame);
            if (!playStart) continue;
            const double t = e.time() - *playStart;
            if (onFrame) onFrame(e, t);
            for (; seen < r.events.size(); ++seen) {
                const SimEvent& ev = r.events[seen];
                if (!r.startTime && ev.what == RunLog::kStart) r.startTime = ev.t;
                if (!r.endTime && (ev.what == RunLog::kWin || ev.what == RunLog::kLose || ev.what == RunLog::kDead)) {
                    r.endTime = ev.t;
                    r.result = ev.what;
                    stopAt = ev.t + kResultDelay + 0.1;
                }
            }
            if (stopAt && t >= *stopAt - kEps) break;
            if (!stopAt && t >= o.maxSeconds - kEps) {
                r.result = "timeout";
                break;
            }
        }

        GameManager* gm = GameManager::Instance.get();
        r.haveBot = gm && gm->haveBot;
        const bool ended = r.endTime.has_value();
        if (const PlayerController* p = PlayerController::Instance.get())
            r.player = StateOf(*p, playerWatch, ended, e.time());
        if (gm && gm->bot) r.bot = StateOf(*gm->bot, gm->haveBot ? botWatch : nullptr, ended, e.time());
        r.pacing = {AdsController::VALUE_CONFIG_INTER_LEVEL_SHOW, AdsController::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL,
                    AdsController::TIME_AOA_SHOWINTERTITIAL};
    } catch (const std::exception& e) {
        // What escapes a frame ends the run; the record as it stands is kept.
        DataUseInGame::SaveData();
        store->Flush();
        engine::Log::Error("The run stopped on an error: {}", e.what());
        return {3, std::nullopt, std::string("the run stopped on an error: ") + e.what()};
    }

    services.reset();  // the JSON-lines files are complete

    RecordProblem problem;
    const GameData saved = ParseGameData(engine::Prefs::GetString(DataUseInGame::GAMEDATA, ""), &problem);
    r.userLevel = saved.userLevel;
    r.userDiamond = saved.userDiamond;
    r.currentKey = saved.currentKey;

    store->Flush();
    out.report = std::move(r);
    return out;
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

std::string ReportJson(const SimReport& r) {
    using J = nlohmann::ordered_json;
    auto opt = [](const std::optional<double>& v) { return v ? J(*v) : J(nullptr); };
    auto runner = [](const RunnerState& s) {
        J j{{"z", s.z}, {"size", s.size}};
        // Only a stopped runner of an unfinished run has one: finished runs read as before.
        if (s.heldBy) j["heldBy"] = J{{"tag", s.heldBy->tag}, {"object", s.heldBy->object}, {"z", s.heldBy->z}};
        return j;
    };
    J events = J::array();
    for (const auto& e : r.events) events.push_back(J{{"t", e.t}, {"what", e.what}});
    J j{{"level", r.level},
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

int SimMain(int argc, const char* const* argv, std::string* out, std::string* err) {
    ParseOutcome p = ParseSimArgs(argc, argv);
    if (!p.options) {
        (p.exitCode == 0 ? *out : *err) = p.message + "\n";
        return p.exitCode;
    }
    SimOutcome s = RunSim(*p.options);
    if (s.exitCode != 0) {
        *err = "gulliver-sim: " + s.error + "\n";
        return s.exitCode;
    }
    *out = ReportJson(*s.report) + "\n";
    return 0;
}

}  // namespace gulliver::sim
