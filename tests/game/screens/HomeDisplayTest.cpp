// The home display: the level strip of the current block of five, the entrance of the shop
// button, the treasure hunt at three keys, and the popups' timing and what they hold still.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataUseInGame.h"
#include "game/levels/LevelFile.h"
#include "game/levels/ReadData.h"
#include "game/play/GameManager.h"
#include "game/screens/UIController.h"
#include "game/widgets/JustButton.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver {
namespace {

// A level file of the given kind, enough for the strip.
std::vector<Road> OfKind(int kind) { return testing::ModelLevel({{9, {kind}}}); }

// The strip's controller with five slots and four distinct badges of distinct sizes.
class LevelStrip : public ::testing::Test {
protected:
    void SetUp() override {
        ui = engine::NewObject("UIController")->AddComponent<UIController>();
        ui->imgLevel = Badge(100);
        ui->imgCurrentLevel = Badge(130);
        ui->imgVsMap = Badge(101);
        ui->imgGoldMap = Badge(102);
        for (size_t i = 0; i < 5; ++i) {
            engine::RectTransform* slot = engine::NewUiObject("imgLevelProcess_" + std::to_string(i + 1));
            ui->imgLevelProcess[i] = slot->gameObject().AddComponent<engine::Image>();
            ui->imgLevelProcess[i]->sprite = ui->imgLevel;
            engine::RectTransform* label = engine::NewUiObject("txtLevelProcess", &slot->transform());
            ui->txtLevelProcess[i] = label->gameObject().AddComponent<engine::Text>();
        }
        rd = engine::NewObject("ReadData")->AddComponent<ReadData>();
        ui->readData = rd;
    }
    static engine::SpritePtr Badge(int size) {
        return engine::MakeSprite(engine::NewUiImage(size, size), "badge" + std::to_string(size));
    }
    const char* IconOf(size_t i) const {
        const engine::SpritePtr& s = ui->imgLevelProcess[i]->sprite;
        return s == ui->imgLevel ? "level" : s == ui->imgCurrentLevel ? "current" : s == ui->imgVsMap ? "race"
               : s == ui->imgGoldMap ? "coins" : "?";
    }

    engine::Engine e;
    UIController* ui = nullptr;
    ReadData* rd = nullptr;
};

TEST_F(LevelStrip, ShowsTheBlockOfFiveWithItsKindsAndTheCurrentLevel) {
    struct Slot {
        const char* label;
        const char* icon;
        bool labelShown;
        bool white;
    };
    struct Case {
        int level;
        std::array<int, 5> kinds;
        std::array<Slot, 5> slots;
    };
    const Case cases[] = {
        {1, {1, 1, 1, 1, 3},
         {{{"1", "current", true, true}, {"2", "level", true, false}, {"3", "level", true, false},
           {"4", "level", true, false}, {"5", "coins", false, false}}}},
        {7, {1, 1, 2, 1, 3},
         {{{"6", "level", true, false}, {"7", "current", true, true}, {"8", "race", false, false},
           {"9", "level", true, false}, {"10", "coins", false, false}}}},
        // The current level shows its number in white even on a race or a coin level.
        {10, {1, 1, 1, 3, 2},
         {{{"6", "level", true, false}, {"7", "level", true, false}, {"8", "level", true, false},
           {"9", "coins", false, false}, {"10", "current", true, true}}}},
        {12, {2, 2, 2, 2, 2},
         {{{"11", "race", false, false}, {"12", "current", true, true}, {"13", "race", false, false},
           {"14", "race", false, false}, {"15", "race", false, false}}}},
    };
    for (const Case& c : cases) {
        DataUseInGame::gameData.userLevel = c.level;
        for (int i = 0; i < 5; ++i) rd->ListOfSlot(i) = OfKind(c.kinds[static_cast<size_t>(i)]);
        ui->SetTextLevel();
        for (size_t i = 0; i < 5; ++i) {
            const Slot& want = c.slots[i];
            const engine::Text& label = *ui->txtLevelProcess[i];
            const std::string what = "level " + std::to_string(c.level) + " slot " + std::to_string(i);
            EXPECT_EQ(label.text, want.label) << what;
            EXPECT_STREQ(IconOf(i), want.icon) << what;
            EXPECT_EQ(label.gameObject().activeSelf(), want.labelShown) << what;
            if (want.labelShown) {
                EXPECT_EQ(label.color, want.white ? glm::vec4(1) : glm::vec4(0, 0, 0, 1)) << what;
            }
            // The icon takes its sprite's own size.
            EXPECT_EQ(ui->imgLevelProcess[i]->rectTransform()->sizeDelta, ui->imgLevelProcess[i]->sprite->size())
                << what;
        }
    }
    DataUseInGame::gameData = {};
}

// From level 36 the numbers go on while the kinds come from the loaded block: level 40 shows 36
// to 40 with the kinds of files 26 to 30, and plays file 30 in slot 4.
TEST_F(LevelStrip, AtLevelFortyTheNumbersGoOnOverTheKindsOfFiles26To30) {
    DataUseInGame::gameData.userLevel = 40;
    rd->ReloadData();
    ASSERT_EQ(rd->playedFile, 30);
    ui->SetTextLevel();
    for (size_t i = 0; i < 5; ++i) {
        const std::string name = LevelFileName(26 + static_cast<int>(i));
        const LevelFile f = ParseLevelFile(name, engine::Resources::LoadText(name).value_or(""));
        ASSERT_TRUE(f.ok()) << f.error;
        const int kind = EntryOf(f.list, LevelEntry::Kind).obstruct[0];
        EXPECT_EQ(ui->txtLevelProcess[i]->text, std::to_string(36 + i));
        const char* want = i == 4 ? "current" : kind == 2 ? "race" : kind == 3 ? "coins" : "level";
        EXPECT_STREQ(IconOf(i), want) << name;
        EXPECT_EQ(ui->txtLevelProcess[i]->gameObject().activeSelf(), i == 4 || kind == 1) << name;
    }
    DataUseInGame::gameData = {};
}

// A file the loader could not read leaves its slot's icon and hides its number.
TEST_F(LevelStrip, AnUnreadFileKeepsItsSlotsIcon) {
    DataUseInGame::gameData.userLevel = 3;
    for (int i = 0; i < 5; ++i) rd->ListOfSlot(i) = OfKind(1);
    rd->ListOfSlot(1).clear();
    ui->SetTextLevel();
    EXPECT_STREQ(IconOf(1), "level");
    EXPECT_FALSE(ui->txtLevelProcess[1]->gameObject().activeSelf());
    EXPECT_STREQ(IconOf(2), "current");
    DataUseInGame::gameData = {};
}

// The whole play scene's home display, stepped frame by frame.
class Home : public ::testing::Test {
protected:
    engine::Engine& Load(int level, int keys = 0) {
        GameData record;
        record.userLevel = level;
        record.currentKey = keys;
        return play.Load(testing::ModelLevel({}), record);
    }
    void For(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) play.engine().Step(1.0 / 60);
    }
    engine::GameObject* Shown(const char* name) { return play.engine().Find(name); }
    testing::PlaySceneHarness play;
};

TEST_F(Home, TheShopButtonSlidesInAndTheHuntOpensAtThreeKeys) {
    for (int keys : {2, 3}) {
        Load(4, keys);
        UIController& ui = *UIController::instance;
        engine::RectTransform* shop = ui.btnShop->rectTransform();
        ASSERT_TRUE(shop);
        EXPECT_GT(shop->anchoredPosition.x, 90) << "off the right edge at first";
        EXPECT_EQ(ui.txtLevel->text, "LEVEL 4");
        For(0.15);
        EXPECT_EQ(Shown("TreasureHunt"), nullptr) << keys;
        For(0.15);
        EXPECT_EQ(Shown("TreasureHunt") != nullptr, keys == 3) << keys;
        For(1.1);
        EXPECT_FLOAT_EQ(shop->anchoredPosition.x, UIController::kShopButtonX);
    }
}

TEST_F(Home, TheSettingsOpenAfterAFifthOfASecondAndHoldTheGameTillClosed) {
    engine::Engine& e = Load(3);
    For(0.1);
    UIController& ui = *UIController::instance;
    engine::Slider& slider = *GameManager::Instance->slider;
    ui.btnSetting->Press();
    For(0.15);
    EXPECT_EQ(Shown("SettingPanel"), nullptr);
    For(0.1);
    ASSERT_NE(Shown("SettingPanel"), nullptr);
    EXPECT_EQ(e.timeScale(), 0);
    EXPECT_FALSE(slider.gameObject().activeSelf());
    const double t = e.time();
    For(1);
    EXPECT_EQ(e.time(), t) << "game time stands still";
    Shown("SettingPanel")->transform().Find("card")->Find("btnClose")->gameObject().GetComponent<JustButton>()->Press();
    EXPECT_EQ(Shown("SettingPanel"), nullptr);
    EXPECT_EQ(e.timeScale(), 1);
    EXPECT_TRUE(slider.gameObject().activeSelf());
}

// The shop opens half a second after the click, in camera mode without the runner; leaving it
// brings both back, and the drag hint too on level 1 only.
TEST_F(Home, TheShopOpensAfterHalfASecondAndLeavingItRestoresTheHomeDisplay) {
    for (int level : {1, 2}) {
        Load(level);
        For(0.1);
        UIController& ui = *UIController::instance;
        GameManager& gm = *GameManager::Instance;
        EXPECT_EQ(gm.handIcon->activeSelf(), level == 1);
        ui.btnShop->Press();
        For(0.4);
        EXPECT_EQ(Shown("ShopPanel"), nullptr);
        For(0.2);
        engine::GameObject* shop = Shown("ShopPanel");
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(ui.canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
        EXPECT_FALSE(PlayerController::Instance->gameObject().activeSelf());
        EXPECT_FALSE(gm.handIcon->activeSelf());
        EXPECT_FALSE(gm.slider->gameObject().activeSelf());
        shop->transform().Find("btnBack")->gameObject().GetComponent<JustButton>()->Press();
        For(0.5);  // the shop closes 0.4 s after its back button
        EXPECT_EQ(Shown("ShopPanel"), nullptr);
        EXPECT_EQ(ui.canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
        EXPECT_TRUE(PlayerController::Instance->gameObject().activeSelf());
        EXPECT_EQ(gm.handIcon->activeSelf(), level == 1) << level;
        EXPECT_TRUE(gm.slider->gameObject().activeSelf());
    }
}

// Once the run starts the shop and cheat buttons and the strip go; the settings button stays.
TEST_F(Home, TheRunHidesTheHomeButtonsButTheSettings) {
    Load(2);
    For(0.1);
    UIController& ui = *UIController::instance;
    GameManager::Instance->slider->value(GameManager::Instance->slider->value() + 1);
    For(0.1);
    EXPECT_FALSE(ui.btnShop->gameObject().activeSelf());
    EXPECT_FALSE(ui.btnCheat->gameObject().activeSelf());
    EXPECT_FALSE(ui.levelProcess->activeSelf());
    EXPECT_TRUE(ui.btnSetting->gameObject().activeInHierarchy());
}

// The shop and the hunt are the home display's: a run begun while they are on their way (a drag
// within the shop button's delay, or in the scene's first moment) keeps them shut, and the run
// goes on as it was.
TEST_F(Home, ARunBegunOnTheWayKeepsTheShopAndTheHuntShut) {
    struct Case {
        const char* panel;
        int keys;
        bool pressShop;
    };
    for (const Case c : {Case{"ShopPanel", 0, true}, Case{"TreasureHunt", 3, false}}) {
        Load(2, c.keys);
        UIController& ui = *UIController::instance;
        GameManager& gm = *GameManager::Instance;
        if (c.pressShop) ui.btnShop->Press();
        For(0.1);
        gm.slider->value(gm.slider->value() + 1);  // the first drag
        For(0.6);
        ASSERT_TRUE(gm.isStart) << c.panel;
        EXPECT_EQ(Shown(c.panel), nullptr) << c.panel;
        EXPECT_TRUE(PlayerController::Instance->gameObject().activeSelf()) << c.panel;
        EXPECT_TRUE(gm.slider->gameObject().activeSelf()) << c.panel;
        EXPECT_EQ(ui.canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay) << c.panel;
    }
}

// The settings opened and closed after the run's end (in the fall or the chest's animation) leave
// the size slider hidden, under the result panel that comes; during the run they bring it back.
TEST_F(Home, ClosingTheSettingsShowsTheSliderOnlyWhileTheRunGoesOn) {
    for (bool ended : {false, true}) {
        Load(2);
        For(0.1);
        UIController& ui = *UIController::instance;
        GameManager& gm = *GameManager::Instance;
        gm.slider->value(gm.slider->value() + 1);
        For(0.5);
        if (ended) {
            gm.isEnd = true;
            gm.EndLevel(false, true);
        }
        For(0.5);
        ui.btnSetting->Press();
        For(0.3);
        engine::GameObject* settings = Shown("SettingPanel");
        ASSERT_NE(settings, nullptr);
        settings->transform().Find("card")->Find("btnClose")->gameObject().GetComponent<JustButton>()->Press();
        EXPECT_EQ(gm.slider->gameObject().activeSelf(), !ended) << "ended " << ended;
        if (!ended) continue;
        For(2);
        ASSERT_NE(Shown("LosePanel"), nullptr);
        EXPECT_FALSE(gm.slider->gameObject().activeSelf()) << "over the lose panel";
    }
}

}  // namespace
}  // namespace gulliver
