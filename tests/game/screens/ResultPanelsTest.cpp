// The win and lose panels on the real play scene, without an ads facade (as a phone with no ad
// loaded): the multiplier zones, the item-progress bar and what it keeps, the ways out and what
// each pays and saves. The rewarded paths run through the simulator (tests/app/SessionTest).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataUseInGame.h"
#include "game/data/GameData.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"
#include "game/screens/LosePanel.h"
#include "game/screens/ProgressPanel.h"
#include "game/screens/SystemPanel.h"
#include "game/services/Services.h"
#include "game/widgets/JustButton.h"
#include "game/widgets/TweenRotation.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver {
namespace {

TEST(MultiplierZones, TheArrowsAngleNamesTheZoneAtEveryBoundary) {
    struct Case {
        float angle;
        int zone;
        int multiplier;
    };
    const Case cases[] = {
        {0, 3, 5},       {12, 3, 5},      {12.01f, 2, 4},  {20, 2, 4},      {35, 2, 4},     {35.01f, 1, 3},
        {60, 1, 3},      {60.01f, 0, 2},  {180, 0, 2},     {269.99f, 0, 2}, {270, 6, 2},    {300, 6, 2},
        {300.01f, 5, 3}, {301, 5, 3},     {325, 5, 3},     {325.01f, 4, 4}, {347.99f, 4, 4}, {348, 3, 5},
        {350, 3, 5},     {359.99f, 3, 5},
    };
    for (const Case& c : cases) {
        const MultiplierZone z = ZoneOfAngle(c.angle);
        EXPECT_EQ(z.index, c.zone) << c.angle;
        EXPECT_EQ(z.multiplier, c.multiplier) << c.angle;
        EXPECT_EQ(std::string(z.text), "GET " + std::to_string(c.multiplier) + "X!") << c.angle;
    }
    EXPECT_EQ(ZoneByIndex(7).color, ZoneByIndex(3).color) << "a label past the seventh";
}

GameData Stored() {
    RecordProblem p;
    return ParseGameData(engine::Prefs::GetString(DataUseInGame::GAMEDATA, ""), &p);
}

// The play scene with its win panel shown as the run's result shows it.
class WinPanel : public ::testing::Test {
protected:
    void SetUp() override {
        RunLog::SetSink([this](double, std::string_view what) { log.emplace_back(what); });
    }
    void TearDown() override { RunLog::SetSink({}); }

    ProgressPanel& Win(GameData record) {
        play.Load(testing::ModelLevel({}), record);
        ProgressPanel& win = *GameManager::Instance->winPanel;
        // As the play controller shows the result: the level is already raised.
        DataUseInGame::gameData.userLevel += 1;
        win.gameObject().SetActive(true);
        win.SetInfo();
        DataUseInGame::SaveData();
        return win;
    }
    void For(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) play.engine().Step(1.0 / 60);
    }
    static bool Shown(const engine::Ref<JustButton>& b) { return b && b->gameObject().activeInHierarchy(); }

    testing::PlaySceneHarness play;
    std::vector<std::string> log;
};

TEST_F(WinPanel, TheLabelsAndTheRewardFollowTheArrowEveryFrame) {
    ProgressPanel& win = Win({});
    For(0.05);
    win.tweenArrow->enabled(false);
    struct Case {
        float angle;
        const char* text;
        int reward;
        int zone;
    };
    const Case cases[] = {{20, "GET 4X!\n400", 400, 2}, {350, "GET 5X!\n500", 500, 3}, {180, "GET 2X!\n200", 200, 0},
                          {300, "GET 2X!\n200", 200, 6}, {301, "GET 3X!\n300", 300, 5}, {-30, "GET 4X!\n400", 400, 4}};
    for (const Case& c : cases) {
        win.imgArrow->transform().localRotation(engine::Euler(0, 0, c.angle));
        For(1.0 / 60);
        EXPECT_EQ(win.finalReward, c.reward) << c.angle;
        EXPECT_EQ(win.txtValueReward->text, c.text) << c.angle;
        ASSERT_EQ(win.listScaleText.size(), 7u);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(win.listScaleText[static_cast<size_t>(i)]->color, i == c.zone ? glm::vec4(1) : ZoneByIndex(i).color)
                << c.angle << " label " << i;
    }
}

TEST_F(WinPanel, TheArrowSwingsAcrossTheZones) {
    ProgressPanel& win = Win({});
    std::vector<int> seen;
    for (int i = 0; i < 180; ++i) {
        For(1.0 / 60);
        const int z = ZoneOfAngle(win.ArrowAngle()).index;
        if (seen.empty() || seen.back() != z) seen.push_back(z);
    }
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + std::min<size_t>(seen.size(), 7)),
              (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));
}

// From 75 the bar counts to 100 in 2.5 s, offers the colour and starts again from 0, and that 0
// is kept at once: a restart right then finds no full bar to count past.
TEST_F(WinPanel, FromSeventyFiveTheBarCountsToAHundredOffersTheColourAndKeepsTheReset) {
    GameData record;
    record.newItemProgress = 75;
    ProgressPanel& win = Win(record);
    EXPECT_EQ(win.txtPercent->text, "76%");
    For(1.0);
    EXPECT_EQ(win.txtPercent->text, "86%");
    EXPECT_FALSE(Shown(win.btnNoThank));
    For(1.55);
    EXPECT_EQ(win.txtPercent->text, "100%");
    EXPECT_TRUE(Shown(win.btnClaim));
    EXPECT_TRUE(Shown(win.btnNoClaim));
    EXPECT_FALSE(win.mainContent->activeSelf());
    EXPECT_EQ(DataUseInGame::gameData.newItemProgress, 0);
    EXPECT_EQ(Stored().newItemProgress, 0) << "the reset is in the store";
    // Declined: another colour the player lacks, from 0, and the way on shows.
    const int offered = DataUseInGame::gameData.currentNewItemID;
    win.btnNoClaim->Press();
    EXPECT_FALSE(Shown(win.btnClaim));
    EXPECT_TRUE(win.mainContent->activeSelf());
    EXPECT_EQ(win.txtPercent->text, "0%");
    EXPECT_NE(Stored().currentNewItemID, offered);
    EXPECT_NE(Stored().currentNewItemID, -1);
    EXPECT_NE(Stored().currentNewItemID, 0) << "colour 0 is owned";
    For(0.5);
    EXPECT_TRUE(Shown(win.btnNoThank));
}

// With no ad network the buttons that only offer an ad (GET nX, +25%) and the dial that picks the
// ad's multiplier are not shown, the base reward's button goes on (CONTINUE: it declines no
// offer), and the offered colour is claimed free; with a network they stay (greyed here: no ad
// loaded), the button reads NO THANKS and the claim waits for its ad.
TEST_F(WinPanel, WithNoAdNetworkTheAdButtonsAreHiddenAndTheColourIsClaimedFree) {
    for (const bool network : {false, true}) {
        SCOPED_TRACE(network);
        ServiceSet set;
        set.adNetwork = network;
        Services::Install(set);
        GameData record;
        record.newItemProgress = 75;
        ProgressPanel& win = Win(record);
        For(0.1);
        EXPECT_EQ(Shown(win.btnWatchAds), network);
        EXPECT_EQ(Shown(win.btnMorePercent), network);
        EXPECT_EQ(win.imgArrow->gameObject().activeInHierarchy(), network) << "the dial";
        const engine::Transform* label = win.btnNoThank->transform().Find("noThankLabel");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->gameObject().GetComponent<engine::Text>()->text, network ? "NO THANKS" : "CONTINUE");
        For(2.5);
        ASSERT_TRUE(Shown(win.btnClaim));
        engine::Transform* icon = win.btnClaim->transform().Find("claimIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->gameObject().activeSelf(), network) << "the ad's mark only where an ad is asked";
        const int offered = DataUseInGame::gameData.currentNewItemID;
        EXPECT_EQ(win.btnClaim->isEnable(), !network);
        win.btnClaim->Press();
        For(0.1);
        const std::vector<int> having = Stored().havingColor;
        EXPECT_EQ(std::find(having.begin(), having.end(), offered) != having.end(), !network);
        EXPECT_EQ(Shown(win.btnClaim), network);
        if (!network) {
            EXPECT_TRUE(win.mainContent->activeSelf());
            For(0.5);
            EXPECT_TRUE(Shown(win.btnNoThank));
            EXPECT_FALSE(Shown(win.btnWatchAds));
        }
        play.Unload();
        Services::Clear();
    }
}

// A bar kept full (or past full, by an older build) neither shows nor keeps more than 100.
TEST_F(WinPanel, ABarKeptFullNeverShowsOrKeepsMoreThanAHundred) {
    for (int kept : {100, 125}) {
        GameData record;
        record.newItemProgress = kept;
        record.currentNewItemID = 3;
        ProgressPanel& win = Win(record);
        int most = 0;
        for (int i = 0; i < 200; ++i) {
            most = std::max(most, std::stoi(win.txtPercent->text));
            most = std::max(most, Stored().newItemProgress);
            For(1.0 / 60);
        }
        EXPECT_EQ(most, 100) << kept;
        EXPECT_TRUE(Shown(win.btnClaim)) << kept;
        EXPECT_EQ(Stored().newItemProgress, 0) << kept;
        EXPECT_EQ(Stored().currentNewItemID, 3) << kept << ": the same colour is offered";
    }
}

TEST_F(WinPanel, EveryColourOwnedOffersColourZero) {
    GameData record;
    record.havingColor.clear();
    for (int id = 0; id < LoadCharacterTuning().bodyColorCount; ++id) record.havingColor.push_back(id);
    ProgressPanel& win = Win(record);
    ASSERT_EQ(win.listSpriteItem.size(), record.havingColor.size());
    EXPECT_EQ(DataUseInGame::gameData.currentNewItemID, 0);
    EXPECT_EQ(win.imgNewItem->sprite, win.listSpriteItem[0]);
}

// With no ad to be had, the ad buttons show their disabled look and take no press; no thanks
// pays 100, saves, and the doors take the player to the next level.
TEST_F(WinPanel, NoThanksPaysTheBaseRewardAndTheDoorsLoadTheNextLevel) {
    GameData record;
    record.userLevel = 9;
    record.userDiamond = 40;
    ProgressPanel& win = Win(record);
    For(0.05);
    EXPECT_EQ(win.txtLevel->text, "LEVEL 9") << "the level just won";
    EXPECT_EQ(win.txtCoin->text, "40");
    EXPECT_FALSE(win.btnWatchAds->isEnable());
    EXPECT_FALSE(win.btnMorePercent->isEnable());
    EXPECT_FALSE(win.btnWatchAds->IsInteractable());
    For(3);
    ASSERT_TRUE(Shown(win.btnNoThank));
    win.btnNoThank->Press();
    win.btnNoThank->Press();  // a second press pays nothing more
    EXPECT_EQ(DataUseInGame::gameData.userDiamond, 140);
    EXPECT_EQ(Stored().userDiamond, 140);
    EXPECT_EQ(std::count(log.begin(), log.end(), "coins +100"), 1);
    EXPECT_TRUE(SystemPanel::instance->loadingScreen->activeSelf()) << "the doors close";
    For(0.7);
    EXPECT_EQ(win.txtCoin->text, "140") << "counted up";
    For(1.5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "panel shown SystemPanel"), 2) << "closing, then opening anew";
    EXPECT_FALSE(GameManager::Instance->winPanel->gameObject().activeSelf()) << "a new scene";
    EXPECT_EQ(DataUseInGame::gameData.userLevel, 10);
}

class LosePanelTest : public WinPanel {
protected:
    LosePanel& Lose(int level) {
        GameData record;
        record.userLevel = level;
        play.Load(testing::ModelLevel({}), record);
        LosePanel& lose = *GameManager::Instance->losePanel;
        lose.gameObject().SetActive(true);
        For(1.0 / 60);
        storedBefore = engine::Prefs::GetString(DataUseInGame::GAMEDATA, "");
        return lose;
    }
    // Frames until the play scene has been built again (its log says so), at most `seconds`.
    bool Reloaded(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            For(1.0 / 60);
            if (std::count(log.begin(), log.end(), "rebuilt")) return true;
        }
        return false;
    }
    // Seconds until the reload (at most `seconds`), the panel shown under the closing doors in
    // every frame before it.
    double ShownUntilReloaded(LosePanel& lose, double seconds) {
        const engine::Ref<LosePanel> panel(&lose);
        int bare = 0, frames = 0;
        for (; frames < static_cast<int>(seconds * 60) && !std::count(log.begin(), log.end(), "rebuilt"); ++frames) {
            if (!panel || !panel->gameObject().activeInHierarchy()) ++bare;
            For(1.0 / 60);
        }
        EXPECT_TRUE(std::count(log.begin(), log.end(), "rebuilt")) << "reloaded";
        EXPECT_EQ(bare, 0) << "frames of the bare scene before the doors had closed";
        return frames / 60.0;
    }
    void WatchLoads() {
        play.engine().AddSceneLoadedListener([this](engine::Scene&) { log.emplace_back("rebuilt"); });
    }
    std::string storedBefore;
};

// With no ad network REVIVE and SKIP LEVEL stay, free, without the ad's mark they carry otherwise,
// and the hint above them asks for no ad.
TEST_F(LosePanelTest, WithNoAdNetworkReviveAndSkipStayWithoutTheAdsMark) {
    for (const bool network : {false, true}) {
        SCOPED_TRACE(network);
        ServiceSet set;
        set.adNetwork = network;
        Services::Install(set);
        LosePanel& lose = Lose(4);
        for (auto [button, icon] : {std::pair{lose.btnRevive.get(), "reviveIcon"}, std::pair{lose.btnSkip.get(), "skipIcon"}}) {
            ASSERT_NE(button, nullptr) << icon;
            EXPECT_TRUE(button->gameObject().activeInHierarchy()) << icon;
            engine::Transform* t = button->transform().Find(icon);
            ASSERT_NE(t, nullptr) << icon;
            EXPECT_EQ(t->gameObject().activeSelf(), network) << icon;
        }
        const engine::Transform* hint = lose.transform().Find("txtHint");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->gameObject().GetComponent<engine::Text>()->text,
                  network ? "Try again, or watch an ad to go on" : "Try again, or go on");
        play.Unload();
        Services::Clear();
    }
}

// Revive and skip act on the ad's answer, which without an ad is a failure at once.
TEST_F(LosePanelTest, ReviveStartsTheSameLevelAtOnceWithoutDoorsOrASave) {
    LosePanel& lose = Lose(4);
    WatchLoads();
    lose.btnRevive->Press();
    EXPECT_FALSE(lose.gameObject().activeSelf());
    EXPECT_FALSE(SystemPanel::instance->loadingScreen->activeSelf());
    ASSERT_TRUE(Reloaded(0.1)) << "at the end of the frame";
    For(1.0 / 60);
    EXPECT_FALSE(SystemPanel::instance->loadingScreen->activeSelf()) << "no doors in the new scene either";
    EXPECT_EQ(DataUseInGame::gameData.userLevel, 4);
    EXPECT_EQ(engine::Prefs::GetString(DataUseInGame::GAMEDATA, ""), storedBefore) << "the record is not written";
}

TEST_F(LosePanelTest, SkipSavesTheNextLevelAndTheDoorsLoadIt) {
    LosePanel& lose = Lose(4);
    WatchLoads();
    lose.btnSkip->Press();
    EXPECT_EQ(Stored().userLevel, 5);
    EXPECT_TRUE(SystemPanel::instance->loadingScreen->activeSelf());
    EXPECT_NEAR(ShownUntilReloaded(lose, 2.3), 2, 0.05) << "the doors take two seconds";
    EXPECT_EQ(DataUseInGame::gameData.userLevel, 5);
}

TEST_F(LosePanelTest, NoThanksReloadsTheSameLevelThroughTheDoorsWithoutASave) {
    LosePanel& lose = Lose(4);
    WatchLoads();
    lose.btnNoThanks->Press();
    lose.btnRevive->Press();  // one way out: the panel under the doors takes no second
    EXPECT_TRUE(SystemPanel::instance->loadingScreen->activeSelf());
    EXPECT_NEAR(ShownUntilReloaded(lose, 2.3), 2, 0.05);
    EXPECT_EQ(DataUseInGame::gameData.userLevel, 4);
    EXPECT_EQ(engine::Prefs::GetString(DataUseInGame::GAMEDATA, ""), storedBefore) << "the record is not written";
}

}  // namespace
}  // namespace gulliver
