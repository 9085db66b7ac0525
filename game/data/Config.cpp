#include "game/data/Config.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "game/data/Analytics.h"
#include "game/data/Saturate.h"

namespace gulliver {
namespace {

using engine::Prefs;

// Not committed here: the payout or purchase it counts saves the record next, and the counter
// goes to disk with the coins in that one transaction.
int AddTotal(std::string_view key, int pGold) {
    const int total = SaturatingAdd(Prefs::GetInt(key, 0), pGold);
    Prefs::SetInt(key, total);
    return total;
}

bool NewDay() {
    const int d = engine::Clock::Get().DayOfYear();
    const int p = Prefs::GetInt(Config::DAY_CHECK_ACTIVE, -1);
    if (d == p) return false;
    Prefs::SetInt(Config::DAY_CHECK_ACTIVE, d);
    const int n = SaturatingAdd(Prefs::GetInt(Config::COUNT_DAY_ACTIVE, 0), 1);
    Prefs::SetInt(Config::COUNT_DAY_ACTIVE, n);
    Prefs::Commit();
    Analytics::Current().LogUserPropertyDaysPlaying(n);
    return p != -1;
}

// A stored setting inside [lo, hi], else the default. These are read every frame, so a bad value is
// logged once per key and value, not once per frame; the stored value is left for the next write.
int Setting(std::string_view key, int lo, int hi, int fallback) {
    const int v = Prefs::GetInt(key, fallback);
    if (v >= lo && v <= hi) return v;
    static std::vector<std::pair<std::string, int>> told;
    const std::pair<std::string, int> bad{std::string(key), v};
    if (std::find(told.begin(), told.end(), bad) == told.end()) {
        told.push_back(bad);
        engine::Log::Warn("Setting \"{}\" holds {}, outside {} to {}: {} is used instead", key, v, lo, hi, fallback);
    }
    return fallback;
}

void Store(std::string_view key, int value) {
    Prefs::SetInt(key, value);
    Prefs::Commit();
}

}  // namespace

void Config::SetSoundVolume(int volume) { Store(SOUND_VOLUME, std::clamp(volume, 0, kMaxVolume)); }
int Config::GetSoundVolume() { return Setting(SOUND_VOLUME, 0, kMaxVolume, kMaxVolume); }
void Config::SetMusicVolume(int volume) { Store(MUSIC_VOLUME, std::clamp(volume, 0, kMaxVolume)); }
int Config::GetMusicVolume() { return Setting(MUSIC_VOLUME, 0, kMaxVolume, kMaxVolume); }
void Config::SetVsync(bool on) { Store(VSYNC, on ? 1 : 0); }
bool Config::GetVsync() { return Setting(VSYNC, 0, 1, 1) == 1; }

void Config::SetReducedMotion(bool on) { Store(REDUCED_MOTION, on ? 1 : 0); }
bool Config::GetReducedMotion() { return Setting(REDUCED_MOTION, 0, 1, 0) == 1; }
void Config::SetOneButton(bool on) { Store(ONE_BUTTON, on ? 1 : 0); }
bool Config::GetOneButton() { return Setting(ONE_BUTTON, 0, 1, 0) == 1; }

void Config::SetSound(bool _isSound) {
    isSound = _isSound;
    Prefs::SetInt(SOUND, _isSound ? 1 : 0);
    Prefs::Commit();
}

bool Config::GetSound() {
    isSound = Prefs::GetInt(SOUND, 1) == 1;
    return isSound;
}

void Config::SetMusic(bool _isMusic) {
    isMusic = _isMusic;
    Prefs::SetInt(MUSIC, _isMusic ? 1 : 0);
    Prefs::Commit();
}

// Music defaults to on, as the settings panel reads it, so both agree on a first run.
bool Config::GetMusic() {
    isMusic = Prefs::GetInt(MUSIC, 1) == 1;
    return isMusic;
}

void Config::ActiveShowPopupRate() { showInterOnPause = false; }

// 1080 by 1920 gives exactly 0.5625 and is not wide; 1200 by 1920 gives 0.625 and is.
bool Config::CheckWideScreen(float width, float height) { return width / height > 0.5625f; }

void Config::SetRate() {
    Prefs::SetInt(RATE, 1);
    Prefs::Commit();
}

bool Config::GetRate() { return Prefs::GetInt(RATE, 0) == 1; }

bool Config::CheckNewDay() {
    const bool answer = NewDay();
    // Only the first answer is kept, since NewDay has stored the day by then and a later call that
    // day answers false.
    if (!newDayChecked) newDayAnswerUntaken = answer;
    newDayChecked = true;
    return answer;
}

bool Config::TakeNewDay() {
    const bool answer = newDayAnswerUntaken ? *newDayAnswerUntaken : CheckNewDay();
    newDayAnswerUntaken.reset();
    return answer;
}

void Config::ForgetNewDay() {
    newDayChecked = false;
    newDayAnswerUntaken.reset();
}

void Config::SetCurrLevelComplete(int level_complete) {
    if (level_complete <= 0) engine::Log::Error("SetCurrentLevel fail : {}", level_complete);
    // A fresh run starts at 0: without the stored value the recorded highest could go down.
    currLevelComplete = std::max(currLevelComplete, GetCurrLevelComplete_Save_Now());
    if (currLevelComplete >= level_complete) return;
    currLevelComplete = level_complete;
    Prefs::SetInt(CURR_LEVEL_COMPLETE, level_complete);
    Prefs::Commit();
    Analytics::Current().LogUserPropertyLevelReach(level_complete);
}

int Config::GetCurrLevelComplete() {
    currLevelComplete = Prefs::GetInt(CURR_LEVEL_COMPLETE, 0);
    return currLevelComplete;
}

int Config::GetCurrLevelComplete_Save_Now() { return Prefs::GetInt(CURR_LEVEL_COMPLETE, 0); }

void Config::AddGoldSpent(int pGold) { Analytics::Current().LogUserPropertyTotalSpent(AddTotal(GOLD_SPENT, pGold)); }

void Config::AddGoldEarn(int pGold) { Analytics::Current().LogUserPropertyTotalEarn(AddTotal(GOLD_EARN, pGold)); }

}  // namespace gulliver
