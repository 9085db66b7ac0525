#pragma once
// The game's session: the state one run of the game holds, in one owner. The record and its
// holder, the settings and counters of the run, the services' switches, the screens' shared
// state and the controllers each scene registers all live here; the classes that use them keep
// their names (DataUseInGame::gameData, Config::currLevel, GameManager::Instance...) as
// references into it. A run, a test or the simulator starts from a fresh one (a SessionScope, or
// Session::Fresh()), so nothing one run leaves behind reaches the next.
// scripts/mutable_statics.py (ctest mutable_statics) fails on a mutable static outside it.
#include <optional>

#include "engine/core/Ref.h"
#include "game/data/GameData.h"

namespace gulliver {

class AdsController;
class BotController;
class CameraController;
class DataUseInGame;
class FirebaseManager;
class GameManager;
class LevelEditor;
class LoadGamePlay;
class MenuGameManager;
class PlayerController;
class ReadData;
class ShopPanel;
class SimpleLeanFX;
class SoundDirector;
class SystemPanel;
class ToolBuildMap;
class TreasureHunt;
class UIController;

struct Session {
    // The progress record (DataUseInGame).
    GameData record;                     // the live record; defaults until LoadData
    bool rateRefused = false;            // no rate-us offer for the rest of this run
    bool recordLoaded = false;           // LoadData has run: the record is the player's
    DataUseInGame* recordHolder = nullptr;

    // The run's settings and counters (Config); they start so on every run and are not stored.
    bool cheats = false;                 // the developer's cheat button is shown
    bool firstLoadAdsDone = false;       // the ads facade's first-loading wait is over
    bool showInterOnPause = true;        // an app-open ad may be shown on resume
    int countRestart = 0;
    int currLevel = 0;                   // level reported with the ad events
    bool isSound = true;
    bool isMusic = true;
    int interstitialCountWin = 0;
    int interstitialCountLose = 0;
    int interstitialCountRestart = 0;
    int interstitialCountPause = 0;
    int levelActiveInterComeback = 2;
    int currLevelComplete = 0;           // highest completed level as last read or recorded here
    bool newDayChecked = false;          // CheckNewDay has run in this run of the app
    std::optional<bool> newDayAnswerUntaken;  // its first answer, until the progress holder takes it

    // The services' switches, as the remote configuration sets them (AdsController, AppOpenAdManager).
    int valueShowInterPauseGame = 1;
    int valueConfigInterLevelShow = 2;
    double timeShowRewardNotShowInterstitial = 10.0;
    double timeAoaShowInterstitial = 1.0;
    bool screenShowBanner = true;
    bool configOpenApp = true;
    bool configResumeApp = true;

    // The screens' shared state.
    bool doorsOpenOnStart = false;       // SystemPanel::openOnStart
    bool saveWarningTold = false;        // SaveWarning::told
    bool testAdClosesAtCountdownEnd = false;  // TestAdView::closeAtCountdownEnd
    bool adShowing = false;              // SoundDirector: a full-screen ad holds the sound
    int authoringButton = 0;             // BtnStatus::sttBtn
    bool settingsReopenAfterLoad = false;  // SettingPanel::reopenAfterLoad

    // The controllers the scenes register, one of each (they read as none once their object goes).
    engine::Ref<GameManager> gameManager;
    engine::Ref<UIController> uiController;
    engine::Ref<PlayerController> player;
    engine::Ref<BotController> bot;
    engine::Ref<CameraController> cameraController;
    engine::Ref<ShopPanel> shopPanel;
    engine::Ref<TreasureHunt> treasureHunt;
    engine::Ref<SystemPanel> systemPanel;
    engine::Ref<SoundDirector> soundDirector;
    engine::Ref<AdsController> adsController;
    engine::Ref<FirebaseManager> firebaseManager;
    engine::Ref<LoadGamePlay> loadGamePlay;
    engine::Ref<MenuGameManager> menuGameManager;
    engine::Ref<SimpleLeanFX> leanFx;
    ReadData* readData = nullptr;
    LevelEditor* levelEditor = nullptr;
    ToolBuildMap* toolBuildMap = nullptr;

    // The session every name refers into.
    static Session& Current();
    // A new session in its place: every name sees the fresh values at once.
    static void Fresh();
};

// A fresh session for the scope's life: fresh when made, fresh again when it ends, as the
// engine's host builds its services and takes them down.
class SessionScope {
public:
    SessionScope() { Session::Fresh(); }
    ~SessionScope() { Session::Fresh(); }
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;
};

}  // namespace gulliver
