/*
 * Drives the daily level from button press to result. A press plays the day's kept level or starts
 * the simulator as a child process, which Update polls each frame until it exits with the level as
 * JSON. Play puts the level into static state (Daily, LevelOverride, the ghosts' id) and loads the
 * play scene, so that state carries the run across the scene change. When the run log reports the
 * result, Heard updates the stats file, gives back the player's own level and clears that state.
 */
#include "game/daily/DailyPlay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ChildProcess.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Text.h"
#include "game/authoring/EditorFiles.h"
#include "game/authoring/LevelDesign.h"
#include "game/daily/DailyGenerator.h"
#include "game/data/DataUseInGame.h"
#include "game/data/Language.h"
#include "game/ghost/GhostRecorder.h"
#include "game/ghost/Ghosts.h"
#include "game/levels/LevelFile.h"
#include "game/play/GameManager.h"
#include "game/play/LevelOverride.h"
#include "game/play/RunLog.h"
#include "game/data/SceneNames.h"
#include "game/screens/UIController.h"
#include "game/widgets/JustButton.h"

namespace gulliver::daily {

namespace {

using J = nlohmann::json;

constexpr std::uintmax_t kMaxStatsBytes = 64 << 10;

std::filesystem::path Folder() { return Daily::dataDir / "daily"; }
std::filesystem::path LevelPath(const std::string& date) { return Folder() / (date + ".json"); }

// Goes through the day number, so month ends and leap days come out right; a date that does not
// parse gives an empty string.
std::string Yesterday(const std::string& date) {
    const auto d = DayNumber(date);
    return d ? DateOfDay(*d - 1) : std::string();
}

// The day's level kept from an earlier ask, when it still reads as a sound level.
std::optional<std::string> KeptLevel(const std::string& date) {
    const auto text = engine::ReadFile(LevelPath(date));
    if (!text) return std::nullopt;
    // Held to the same check as Play, overlaps included. A level that fails counts as not kept, so
    // Press runs the simulator again and its result is written to the same path.
    if (!ParseLevelFile(date, *text, OverlapCheck(FootprintsFromTuning())).ok()) {
        engine::Log::Warn("Daily level {} cannot be read; it is asked for again", LevelPath(date).string());
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::string Today() {
    const auto now = engine::Clock::Get().UtcNow();
    return DateOf(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
}

// Each field is checked by itself and keeps its default when missing or of the wrong type, so one
// bad value does not cost the others.
DailyStats LoadStats(const std::filesystem::path& dataDir) {
    DailyStats s;
    const engine::BoundedFile f = engine::ReadBoundedFile(dataDir / "daily" / "stats.json", kMaxStatsBytes);
    if (!f.text) return s;
    // With exceptions off, a parse error gives a discarded value, which the object test below
    // catches.
    const J j = J::parse(*f.text, nullptr, false);
    // A damaged file counts as a first day; it is written anew after the next daily run.
    if (!j.is_object()) {
        engine::Log::Warn("Daily stats {} cannot be read; the streak starts again", (dataDir / "daily" / "stats.json").string());
        return s;
    }
    auto text = [&j](const char* k) { return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : std::string(); };
    s.lastPlayed = DayNumber(text("lastPlayed")) ? text("lastPlayed") : "";
    s.bestDate = DayNumber(text("bestDate")) ? text("bestDate") : "";
    // Capped while still 64 bits wide, so a huge number cannot overflow the int; a negative or
    // fractional streak stays 0.
    if (j.contains("streak") && j["streak"].is_number_unsigned())
        s.streak = static_cast<int>(std::min<std::uint64_t>(j["streak"].get<std::uint64_t>(), 100000));
    if (j.contains("bestTime") && j["bestTime"].is_number() && j["bestTime"].get<double>() > 0) s.bestTime = j["bestTime"];
    // The streak counts days up to lastPlayed and means nothing without that date.
    if (s.lastPlayed.empty()) s.streak = 0;
    return s;
}

bool SaveStats(const std::filesystem::path& dataDir, const DailyStats& s) {
    const J j{{"lastPlayed", s.lastPlayed}, {"streak", s.streak}, {"bestDate", s.bestDate}, {"bestTime", s.bestTime}};
    std::string why;
    if (WriteWhole(dataDir / "daily" / "stats.json", j.dump() + "\n", &why)) return true;
    engine::Log::Warn("Daily stats not kept: {}", why);
    return false;
}

DailyStats AfterRun(DailyStats s, const std::string& date, std::optional<double> winTime) {
    // A streak of 3 last played yesterday becomes 4, further runs today leave it at 4, and after a
    // missed day it is 1 again. Must come before lastPlayed is overwritten.
    if (s.lastPlayed != date) s.streak = s.lastPlayed == Yesterday(date) ? s.streak + 1 : 1;
    s.lastPlayed = date;
    // The first win of a new day replaces the older best even if slower. On the same day only a
    // faster one does: with 31.2 kept, 33.0 changes nothing and 29.8 is stored.
    if (winTime && (s.bestDate != date || s.bestTime <= 0 || *winTime < s.bestTime)) {
        s.bestDate = date;
        s.bestTime = *winTime;
    }
    return s;
}

std::string InfoLine(const DailyStats& s, const std::string& today) {
    // A streak still counts on the day after it was last played; later it has ended.
    const bool alive = s.lastPlayed == today || s.lastPlayed == Yesterday(today);
    const std::string streak = std::to_string(alive ? s.streak : 0);
    if (s.bestDate == today && s.bestTime > 0)
        return Fill(Tr("streak {n} \u00b7 best {time}"), {{"n", streak}, {"time", ghost::SecondsText(s.bestTime)}});
    return Fill(Tr("streak {n}"), {{"n", streak}});
}

// Defined here because the header only forward-declares ChildProcess, and the unique_ptr needs the
// full type to destroy it.
DailyButton::DailyButton() = default;
DailyButton::~DailyButton() = default;

void DailyButton::Start() {
    today_ = Today();
    // The daily's own run says so where the level's number stands.
    if (!Daily::playing.empty())
        if (UIController* ui = UIController::instance.get(); ui && ui->txtLevel) ui->txtLevel->text = Tr("DAILY");
    if (btnDaily) btnDaily->onClick.AddListener([this] { Press(); });
    if (txtDailyInfo) txtDailyInfo->text = InfoLine(LoadStats(Daily::dataDir), today_);
    // The callback tests its Ref before use, and the id is kept so that OnDestroy can remove the
    // listener.
    listener_ = RunLog::AddListener([self = engine::Ref<DailyButton>(this)](double, std::string_view what) {
        if (self) self->Heard(what);
    });
}

void DailyButton::OnDestroy() {
    if (listener_) RunLog::RemoveListener(listener_);
    listener_ = 0;
}

void DailyButton::Press() {
    if (sim_) return;  // already asked
    if (auto kept = KeptLevel(today_)) return Play(*kept);
    const std::filesystem::path sim = engine::ProgramDir() / "gulliver-sim";  // installed beside the game
    std::vector<std::string> args = {"--daily", today_};
    if (!engine::Resources::Root().empty()) args.insert(args.end(), {"--assets", engine::Resources::Root().string()});
    std::string why;
    // On failure sim_ stays null, so another press tries again.
    sim_ = engine::ChildProcess::Start(sim, args, &why);
    if (!sim_) {
        engine::Log::Warn("The daily level cannot be made: {}", why);
        if (txtDailyInfo) txtDailyInfo->text = Tr("cannot be made here");
        return;
    }
    if (txtLabel) txtLabel->text = Tr("MAKING...");
}

void DailyButton::Update() {
    // The button belongs to the home display of the player's levels: gone once a run begins.
    const GameManager* gm = GameManager::Instance.get();
    const bool shown = !(gm && gm->isStart) && Daily::playing.empty();
    for (engine::GameObject* go : {btnDaily ? &btnDaily->gameObject() : nullptr, txtDailyInfo ? &txtDailyInfo->gameObject() : nullptr})
        if (go && go->activeSelf() != shown) go->SetActive(shown);
    if (!sim_) return;
    output_ += sim_->Read();
    if (sim_->Running()) return;
    // Reads once more after the exit, for output written between the first read and the end of the
    // process.
    output_ += sim_->Read();
    const int code = sim_->exitCode();
    // Frees the button for another press; the exit code has to be taken before this.
    sim_.reset();
    if (txtLabel) txtLabel->text = Tr("DAILY");
    const J j = J::parse(output_, nullptr, false);
    output_.clear();
    if (code != 0 || !j.is_object() || !j.contains("levelFile") || !j["levelFile"].is_string()) {
        engine::Log::Warn("The daily level of {} was not proved (exit {}): none today", today_, code);
        if (txtDailyInfo) txtDailyInfo->text = Tr("none today");
        return;
    }
    const std::string text = j["levelFile"];
    std::string why;
    // A failed write is only logged: the level is played from memory, but a later press has to ask
    // for it again.
    if (!WriteWhole(LevelPath(today_), text, &why)) engine::Log::Warn("The daily level is not kept: {}", why);
    Play(text);
}

void DailyButton::Play(const std::string& levelText) {
    const LevelFile f = ParseLevelFile(today_, levelText, OverlapCheck(FootprintsFromTuning()));
    if (!f.ok()) {
        engine::Log::Warn("The daily level of {} cannot be played: {}", today_, f.error);
        return;
    }
    // Saved only when no daily is under way, so a repeated start cannot replace the level to be
    // given back.
    if (Daily::playing.empty()) Daily::campaignLevel = DataUseInGame::gameData.userLevel;
    Daily::playing = today_;
    LevelOverride::Set(f.list);
    ghost::Ghosts::levelIdOverride = "daily " + today_;
    engine::Log::Info("Playing the daily level of {}", today_);
    engine::SceneManager::LoadScene(kGamePlayScene);
}

// In the daily's own run: once its result is in, the day counts and the player's levels come back.
void DailyButton::Heard(std::string_view what) {
    if (Daily::playing.empty() || what != RunLog::kResult) return;
    const GameManager* gm = GameManager::Instance.get();
    std::optional<double> won;
    // Timed as the ghosts are, in physics steps.
    const ghost::GhostRecorder* run = engine::FindObjectOfType<ghost::GhostRecorder>();
    // Without a win, or without a finished recording, no time is passed on; the day still counts
    // towards the streak.
    if (gm && gm->win && run && run->ended()) won = run->record().runTime;
    // Uses the date of the level being played, not the current one, so a run that ends after
    // midnight counts for its own day.
    if (!Daily::dataDir.empty()) SaveStats(Daily::dataDir, AfterRun(LoadStats(Daily::dataDir), Daily::playing, won));
    // Put back before SaveData, so the saved record holds the player's own level.
    DataUseInGame::gameData.userLevel = Daily::campaignLevel;
    DataUseInGame::SaveData();
    LevelOverride::Clear();
    ghost::Ghosts::levelIdOverride.clear();
    // Cleared last, since the stats above need the date; once empty, further results are ignored
    // here.
    Daily::playing.clear();
}

}  // namespace gulliver::daily
