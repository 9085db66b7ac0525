// Scripted sessions through the home display's popups: the settings and their switches, the
// rate-us popup and its store page, the cheat panel's bonus and its level list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/Sim.h"
#include "app/sim/SimOptions.h"
#include "tests/app/SimSession.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/TempDir.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/play/GameManager.h"
#include "game/screens/LosePanel.h"
#include "game/screens/ProgressPanel.h"

namespace gulliver::sim {
namespace {

// What was tapped, which panels came and went, the scene loads, the store page and the coins.
std::vector<std::string> ScreenEvents(const SimRun& r) {
    return EventsStarting(r, {"tap", "panel", "scene", "store", "coins"});
}

// The player's store in a folder, as the game leaves it between two starts.
class SavedStore {
public:
    std::unique_ptr<engine::PrefsStore> Open() const { return engine::PrefsStore::Open(engine::PrefsFile(dir.path())); }
    std::string path() const { return dir.path().string(); }
    // The last start was on the day before this machine's today.
    void LastStartedYesterday() const {
        const int today = engine::SystemClock().LocalNow().dayOfYear();
        auto store = Open();
        store->SetInt("day_check_active", today == 1 ? 365 : today - 1);
        store->Flush();
    }
    engine::TempDir dir{"gv-popup-session"};
};

// The switches tapped while the settings hold the run still; the run waits for 10 s of real time
// and plays as it would have; the switches are in the store for the next start.
TEST(PopupSession, TheSettingsHoldTheRunAndKeepTheirSwitches) {
    SavedStore saved;
    const SimReport r = Session({"--level", "2", "--size", "6:7.5", "--data-dir", saved.path(), "--tap",
                                 "1:btnSetting,2:btnMusic,2.5:btnSound,3:btnSound,4:btnShop,11.2:SettingPanel/btnClose"});
    EXPECT_EQ(r.result, "win");
    EXPECT_EQ(ScreenEvents(r), (std::vector<std::string>{
                                   "tap btnSetting", "panel shown SettingPanel", "tap btnMusic", "tap btnSound",
                                   "tap btnSound", "tap ignored btnShop", "tap SettingPanel/btnClose",
                                   "panel hidden SettingPanel", "panel shown ProgressPanel"}));
    const SimEvent* win = Find(r, "win");
    ASSERT_NE(win, nullptr);
    EXPECT_NEAR(win->rt - win->t, 10, 0.05) << "held from 1.2 s to 11.2 s";
    const SimReport plain = Session({"--level", "2", "--size", "6:7.5"});
    ASSERT_NE(Find(plain, "win"), nullptr);
    EXPECT_NEAR(win->t, Find(plain, "win")->t, 1e-6);
    auto store = saved.Open();
    EXPECT_EQ(store->GetInt("music", 1), 0);
    EXPECT_EQ(store->GetInt("sound", 0), 1);
}

// The settings' quit button ends a scripted session there and then, the record saved.
TEST(PopupSession, QuitInTheSettingsEndsTheSessionWithTheRecordSaved) {
    SavedStore saved;
    const SimReport r = Session({"--level", "2", "--size", "6:7.5", "--levels", "3", "--data-dir", saved.path(),
                                 "--tap", "3:btnSetting,3.5:SettingPanel/btnQuit,5:SettingPanel/btnClose"});
    EXPECT_EQ(r.stopped, "the game was quit (its quit button)");
    EXPECT_EQ(ScreenEvents(r), (std::vector<std::string>{"tap btnSetting", "panel shown SettingPanel",
                                                         "tap SettingPanel/btnQuit"}));
    EXPECT_EQ(Find(r, "win"), nullptr) << "the run went no further";
    auto store = saved.Open();
    const auto stored = store->GetString("gamedata", "");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(nlohmann::json::parse(stored), nlohmann::json::parse(r.record));
    EXPECT_EQ(nlohmann::json::parse(stored).value("userLevel", 0), 2);
}

// The settings button's interstitial plays its countdown on real time while the game waits;
// the popup opens 0.2 s of game time after it.
TEST(PopupSession, TheSettingsOpenAfterTheirInterstitialOnGameTime) {
    const SimReport r = Session({"--level", "2", "--size", "6:7.5", "--ads", "fill=1,delay=0.1,length=3", "--tap",
                                 "2:btnSetting,9:SettingPanel/btnClose"});
    const AdEvent* shown = nullptr;
    const AdEvent* closed = nullptr;
    for (const AdEvent& a : r.ads) {
        if (a.kind != "interstitial" || a.placement != "ClickSettingInter") continue;
        if (a.what == "shown") shown = &a;
        if (a.what == "closed") closed = &a;
    }
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(closed, nullptr);
    EXPECT_NEAR(closed->t - shown->t, 3, 0.02);
    const SimEvent* open = Find(r, "panel shown SettingPanel");
    ASSERT_NE(open, nullptr);
    EXPECT_NEAR(open->t, 2.2, 0.02);
    EXPECT_NEAR(open->rt, 5.2, 0.02);
    EXPECT_EQ(r.result, "win");
}

// A new day's first start at level 10 offers the popup: its close button comes after 2 s, a star
// rates the game and hands the store page on 2 s later, even once the popup is closed.
TEST(PopupSession, TheRateUsPopupClosesAfterTwoSecondsAndRatingOpensTheStore) {
    SavedStore saved;
    saved.LastStartedYesterday();
    const SimReport r = Session({"--level", "10", "--solution", "--data-dir", saved.path(), "--tap",
                                 "1:RateUsPanel/btnClose,1.5:btnSetting,2.2:btnStar_5,2.5:RateUsPanel/btnClose"});
    EXPECT_EQ(ScreenEvents(r), (std::vector<std::string>{
                                   "panel shown RateUsPanel", "tap ignored RateUsPanel/btnClose",
                                   "tap ignored btnSetting",  // under the popup
                                   "tap btnStar_5", "tap RateUsPanel/btnClose", "panel hidden RateUsPanel",
                                   "store page opened", "panel shown ProgressPanel"}));
    EXPECT_NEAR(Find(r, "store page opened")->rt, 4.2, 0.02);
    EXPECT_EQ(r.result, "win") << "the run goes on after the popup";
    EXPECT_EQ(saved.Open()->GetInt("rate", 0), 1);

    // Rated: the next new day offers it no more.
    saved.LastStartedYesterday();
    const SimReport next = Session({"--level", "10", "--solution", "--data-dir", saved.path()});
    EXPECT_EQ(Find(next, "panel shown RateUsPanel"), nullptr);
}

// The cheat panel's bonus, then its level list straight into level 17, which the session plays.
TEST(PopupSession, TheCheatPanelPaysAndItsListStartsLevelSeventeen) {
    const SimReport r = Session({"--level", "3", "--levels", "2", "--solution", "--cheats", "--tap",
                                 "1@0.5:btnCheat,1@1:btnBonusGold,1@1.5:btnLevel,1@2:LevelPanel/btnBack,"
                                 "1@2.5:btnLevel,1@3:ItemLevel#16/btnChose"});
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_EQ(r.runs[0].level, 3);
    EXPECT_EQ(r.runs[0].result, "left");
    EXPECT_EQ(ScreenEvents(r.runs[0]), (std::vector<std::string>{
                                           "tap btnCheat", "panel shown CheatPanel", "tap btnBonusGold", "coins +1000",
                                           "tap btnLevel", "panel shown LevelPanel", "tap LevelPanel/btnBack",
                                           "panel hidden LevelPanel", "tap btnLevel", "panel shown LevelPanel",
                                           "tap ItemLevel#16/btnChose", "scene load GamePlay"}));
    EXPECT_EQ(r.runs[1].level, 17);
    EXPECT_EQ(r.runs[1].file, "Level_17");
    EXPECT_EQ(r.runs[1].result, "win");
    const auto record = nlohmann::json::parse(r.record);
    EXPECT_EQ(record["userLevel"], 18);
    EXPECT_GE(record["userDiamond"].get<int>(), 1000);
}

// The settings opened and closed in the fall or the chest's animation: the result panel comes
// without the size slider over it.
TEST(PopupSession, TheSettingsClosedAfterTheRunsEndLeaveTheSliderAway) {
    const std::vector<std::string> sessions[] = {
        {"--level", "4", "--size", "0.516:7.5", "--tap", "11.0:btnSetting,11.7:SettingPanel/btnClose"},
        {"--level", "2", "--solution", "--tap", "23.6:btnSetting,24.4:SettingPanel/btnClose"},
    };
    for (const auto& args : sessions) {
        int panelFrames = 0, sliderFrames = 0;
        const SimReport r = Session(args, [&](engine::Engine&, double) {
            const GameManager* gm = GameManager::Instance.get();
            if (!gm || !gm->slider) return;
            const bool panel = (gm->winPanel && gm->winPanel->gameObject().activeInHierarchy()) ||
                               (gm->losePanel && gm->losePanel->gameObject().activeInHierarchy());
            if (!panel) return;
            ++panelFrames;
            if (gm->slider->gameObject().activeInHierarchy()) ++sliderFrames;
        });
        ASSERT_NE(Find(r, "panel hidden SettingPanel"), nullptr) << args[1];
        EXPECT_GT(panelFrames, 0) << args[1];
        EXPECT_EQ(sliderFrames, 0) << "level " << args[1];
    }
}

}  // namespace
}  // namespace gulliver::sim
