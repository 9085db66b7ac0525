// The cheat panel and its level list: reached by the cheat button before the run only, the
// coin bonus shown at once, any level started at once, and back through each of them.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/Config.h"
#include "game/data/GameData.h"
#include "game/levels/ReadData.h"
#include "game/play/GameManager.h"
#include "game/screens/ItemLevelSelect.h"
#include "game/screens/LevelPanel.h"
#include "game/screens/UIController.h"
#include "game/widgets/JustButton.h"
#include "tests/game/screens/PopupFixture.h"

namespace gulliver {
namespace {

class Cheats : public testing::PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        Config::ACTIVE_CHEAT = true;  // as --cheats gives it
    }
    GameData Stored() {
        RecordProblem problem;
        return ParseGameData(engine::Prefs::GetString(DataUseInGame::GAMEDATA, ""), &problem);
    }
    // A tap, then a frame: what it opened starts (binds its buttons) before the next tap.
    void Press(const std::string& path) {
        Pressed(path);
        For(1.0 / 60);
    }
    void OpenList() {
        Press("btnCheat");
        Press("btnLevel");  // the list builds its entries as it starts
    }
};

TEST_F(Cheats, TheBonusPaysAThousandAndTheDisplayShowsItAtOnce) {
    GameData record;
    record.userDiamond = 250;
    Launch(3, std::nullopt, record);
    For(0.3);
    Press("btnCheat");
    Press("btnBonusGold");
    EXPECT_EQ(UIController::instance->txtCoin->text, "1250");
    EXPECT_EQ(Stored().userDiamond, 1250);
    Pressed("CheatPanel/btnClose");
    EXPECT_EQ(Shown("CheatPanel"), nullptr);
}

// A developer's tool: without --cheats (or the authoring scene) the home screen has no cheat
// button, neither at the start nor when its buttons come back.
TEST_F(Cheats, WithoutTheFlagThereIsNoCheatButton) {
    Config::ACTIVE_CHEAT = false;
    Launch(2);
    For(0.3);
    EXPECT_EQ(Shown("btnCheat"), nullptr);
    UIController::instance->SetButtonState(true);  // the home display's buttons back after a popup
    For(1.0 / 60);
    EXPECT_EQ(Shown("btnCheat"), nullptr);
    EXPECT_EQ(Tap("btnCheat"), TapOutcome::Ignored);
    EXPECT_EQ(Shown("CheatPanel"), nullptr);
}

// Only the home display before the run offers the cheat button; once the run has begun it is gone.
TEST_F(Cheats, TheCheatButtonGoesWithTheFirstDrag) {
    Launch(2);
    For(0.3);
    EXPECT_NE(Shown("btnCheat"), nullptr);
    GameManager::Instance->slider->value(0.5f);
    For(0.1);
    EXPECT_EQ(Tap("btnCheat"), TapOutcome::Ignored);
    EXPECT_EQ(Shown("CheatPanel"), nullptr);
}

// Entry k starts level k at once, with no doors: the record holds it, the play scene loads again
// and plays that level's file.
TEST_F(Cheats, TheListStartsAnyLevelAtOnce) {
    struct Case {
        int from, level, file;
    };
    for (const Case c : {Case{5, 1, 1}, Case{3, 17, 17}, Case{40, 35, 35}}) {
        Launch(c.from);
        For(0.3);
        OpenList();
        LevelPanel& list = *Part<LevelPanel>("LevelPanel");
        ASSERT_EQ(list.listItems.size(), 40u);
        EXPECT_EQ(list.listItems[static_cast<size_t>(c.level - 1)]->txtLevel->text, std::to_string(c.level));
        const GameManager* before = GameManager::Instance.get();
        Pressed("ItemLevel#" + std::to_string(c.level - 1) + "/btnChose");
        EXPECT_EQ(Stored().userLevel, c.level);
        For(2.0 / 60);  // loaded at the end of the frame, started in the next
        ASSERT_NE(GameManager::Instance.get(), nullptr);
        EXPECT_NE(GameManager::Instance.get(), before) << "loaded again at once";
        EXPECT_EQ(DataUseInGame::gameData.userLevel, c.level);
        EXPECT_EQ(ReadData::Instance->playedFile, c.file);
        EXPECT_EQ(UIController::instance->txtLevel->text, "LEVEL " + std::to_string(c.level));
        EXPECT_EQ(Shown("LevelPanel"), nullptr);
        EXPECT_EQ(Shown("loadingScreen"), nullptr) << "no doors";
    }
}

TEST_F(Cheats, TheListIsBuiltOnceAndBackLeavesItThenThePanel) {
    engine::Engine& e = Launch(7);
    For(0.3);
    OpenList();
    LevelPanel& list = *Part<LevelPanel>("LevelPanel");
    // The current level's entry stands out.
    EXPECT_NE(list.listItems[6]->btnChose->graphic()->color, list.listItems[5]->btnChose->graphic()->color);
    Pressed("LevelPanel/btnBack");
    EXPECT_EQ(Shown("LevelPanel"), nullptr);
    ASSERT_NE(Shown("CheatPanel"), nullptr);
    Press("btnLevel");
    EXPECT_EQ(list.listItems.size(), 40u) << "kept, not built again";
    e.PushBack();
    For(1.0 / 60);
    EXPECT_EQ(Shown("LevelPanel"), nullptr);
    EXPECT_NE(Shown("CheatPanel"), nullptr);
    e.PushBack();
    For(1.0 / 60);
    EXPECT_EQ(Shown("CheatPanel"), nullptr);
    EXPECT_EQ(e.timeScale(), 1);
    EXPECT_EQ(Shown("SettingPanel"), nullptr);
}

TEST(LevelPanelAlone, NoLevelsBuildNoEntry) {
    engine::Engine e;
    auto* list = engine::NewObject("LevelPanel")->AddComponent<LevelPanel>();
    list->content = engine::NewUiObject("content", &list->transform());
    list->itemsGO = engine::NewObject("ItemLevel", &list->transform())->AddComponent<ItemLevelSelect>();
    list->levelNum = 0;
    e.Step(1.0 / 60);
    EXPECT_TRUE(list->listItems.empty());
    EXPECT_TRUE(list->content->transform().children().empty());
}

}  // namespace
}  // namespace gulliver
