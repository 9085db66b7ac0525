#pragma once
// Build-time switches, the flags shared between the ads code and the scenes, and the small
// counters kept in the preference store next to the progress record. Every setting and counter
// write is committed at once, except the coin totals, which go with the record's save.
#include <optional>
#include <string_view>

#include "game/data/Session.h"

namespace gulliver {

class Config {
public:
    // Build-time constants.
    static constexpr bool ACTIVE_TEST = false;
    static constexpr bool ACTIVE_DEBUG_LOG = false;
    inline static bool& ACTIVE_CHEAT = Session::Current().cheats;  // the developer's cheat button is shown: --cheats, or the authoring scene
    static constexpr float TIME_WAIT_LOADING = 10;  // longest wait of the loading scene, seconds
    static constexpr int LEVEL_DONE = 300;
    static constexpr int MAX_LEVEL_TEST = 1000;
    static constexpr std::string_view SOUND = "sound";
    static constexpr std::string_view MUSIC = "music";
    // The desktop settings: volumes 0 to 100 beside the switches, vsync and reduced motion 0 or 1.
    static constexpr std::string_view SOUND_VOLUME = "sound_volume";
    static constexpr std::string_view MUSIC_VOLUME = "music_volume";
    static constexpr std::string_view VSYNC = "vsync";
    static constexpr std::string_view REDUCED_MOTION = "reduced_motion";
    static constexpr std::string_view ONE_BUTTON = "one_button";
    static constexpr int kMaxVolume = 100;
    static constexpr int interstitialAd_levelShowAd = 2;
    static constexpr int interstitialAd_SHOW_WIN_INTERVAL = 2;
    static constexpr int interstitialAd_SHOW_LOSE_INTERVAL = 2;
    static constexpr int interstitialAd_SHOW_PAUSE_INTERVAL = 1;
    static constexpr std::string_view RATE = "rate";
    static constexpr std::string_view DAY_CHECK_ACTIVE = "day_check_active";
    static constexpr std::string_view COUNT_DAY_ACTIVE = "count_day_active";
    static constexpr std::string_view CURR_LEVEL_COMPLETE = "curr_level_complete";
    static constexpr std::string_view GOLD_SPENT = "gold_spent";
    static constexpr std::string_view GOLD_EARN = "gold_earn";

    // Run-time state; starts with these values on every run and is not stored.
    inline static bool& FIRST_LOAD_ADS_DONE = Session::Current().firstLoadAdsDone;  // the ads facade's first-loading wait is over
    inline static bool& showInterOnPause = Session::Current().showInterOnPause;      // an app-open ad may be shown on resume
    inline static int& countRestart = Session::Current().countRestart;
    inline static int& currLevel = Session::Current().currLevel;  // level reported with the ad events; follows userLevel on each level reload
    inline static bool& isSound = Session::Current().isSound;
    inline static bool& isMusic = Session::Current().isMusic;
    inline static int& interstitialAd_countWin = Session::Current().interstitialCountWin;
    inline static int& interstitialAd_countLose = Session::Current().interstitialCountLose;
    inline static int& interstitialAd_countRestart = Session::Current().interstitialCountRestart;
    inline static int& interstitialAd_countPause = Session::Current().interstitialCountPause;
    inline static int& LEVEL_ACTIVE_INTER_COMEBACK = Session::Current().levelActiveInterComeback;
    inline static int& currLevelComplete = Session::Current().currLevelComplete;  // highest completed level as last read or recorded here
    inline static bool& newDayChecked = Session::Current().newDayChecked;               // CheckNewDay has run in this run of the app
    inline static std::optional<bool>& newDayAnswerUntaken = Session::Current().newDayAnswerUntaken;  // its first answer, until the progress holder takes it

    static void SetSound(bool _isSound);
    static bool GetSound();
    static void SetMusic(bool _isMusic);
    static bool GetMusic();

    // Volumes 0 to 100 (100 when none is stored); a value out of range is clamped on the way in.
    static void SetSoundVolume(int volume);
    static int GetSoundVolume();
    static void SetMusicVolume(int volume);
    static int GetMusicVolume();
    static void SetVsync(bool on);  // on unless turned off; the frame loop follows it
    static bool GetVsync();
    // No camera shake and half the particles (off unless turned on).
    static void SetReducedMotion(bool on);
    static bool GetReducedMotion();
    // One-button play: holding any key, pad button or the mouse grows, letting go shrinks (off unless turned on).
    static void SetOneButton(bool on);
    static bool GetOneButton();

    void ActiveShowPopupRate();

    // Wider than 9:16; the screen size in pixels.
    static bool CheckWideScreen(float width, float height);

    static void SetRate();
    static bool GetRate();

    // Whether this run is the first of a new day of play (by day of the year on the device clock).
    static bool CheckNewDay();
    // For the progress holder's start: the answer of this run's first CheckNewDay if nobody has
    // taken it yet (analytics may have asked first), else a CheckNewDay of its own.
    static bool TakeNewDay();
    // Forgets this run's new-day answer, as a fresh start of the app would (for a process that
    // plays several runs, such as the simulator's tests).
    static void ForgetNewDay();

    static void SetCurrLevelComplete(int level_complete);
    static int GetCurrLevelComplete();
    static int GetCurrLevelComplete_Save_Now();

    // Committed by the record's save that follows (DataUseInGame::SaveData), in its transaction.
    static void AddGoldSpent(int pGold);
    static void AddGoldEarn(int pGold);
};

}  // namespace gulliver
