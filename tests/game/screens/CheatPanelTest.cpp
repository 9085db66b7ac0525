// The cheat panel and its level list: reached by the cheat button before the run only, the
// coin bonus shown at once, any level started at once, and back through each of them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/ReadFile.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TempDir.h"
#include "game/authoring/AuthoringSession.h"
#include "game/authoring/CustomPlay.h"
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

// CUSTOM lists the levels in the data folder's levels/; one pressed plays on a copy of the
// record (the player's level stays), one breaking the rules is refused with the reason, and the
// button over the play scene leads back to the player's own game.
TEST_F(Cheats, TheCustomEntriesPlayOnesOwnLevelsOnACopyOfTheRecord) {
    engine::TempDir data("gv-custom-list");
    std::filesystem::create_directories(data / "levels");
    std::filesystem::copy_file(engine::Resources::Root() / "levels" / "Level_7.json", data / "levels" / "a_race.json");
    std::string broken = engine::ReadFile(engine::Resources::Root() / "levels" / "Level_2.json").value_or("");
    broken.replace(broken.find("[35,"), 4, "[1,");
    std::ofstream(data / "levels" / "broken.json") << broken;
    AuthoringSession::dataDir = data.path();
    Launch(5);
    For(0.3);
    engine::PrefsStore* own = &engine::Prefs::Current();
    OpenList();
    Press("LevelPanel/btnCustom");
    LevelPanel& list = *Part<LevelPanel>("LevelPanel");
    ASSERT_EQ(list.customItems.size(), 2u);
    EXPECT_EQ(list.customItems[0]->txtLevel->text, "a_race");
    EXPECT_EQ(Shown("ItemLevel"), nullptr) << "the numbers make way";

    Press("ItemCustom#1/btnChose");
    EXPECT_NE(list.txtCustom->text.find("Not played"), std::string::npos) << list.txtCustom->text;
    std::string reason = list.txtCustom->text;
    std::replace(reason.begin(), reason.end(), '\n', ' ');  // broken to fit the card
    EXPECT_NE(reason.find("Level file broken.json: the wall at 1: too near the start"), std::string::npos) << reason;
    EXPECT_FALSE(PlayingCustomLevel());

    Press("ItemCustom#0/btnChose");
    For(2.0 / 60);
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    EXPECT_TRUE(GameManager::Instance->haveBot) << "the race of a_race.json";
    EXPECT_EQ(DataUseInGame::gameData.userLevel, 2);
    RecordProblem problem;
    EXPECT_EQ(ParseGameData(own->GetString(DataUseInGame::GAMEDATA, ""), &problem).userLevel, 5) << "the player's record";

    Press("btnMyGame");
    For(2.0 / 60);
    EXPECT_FALSE(PlayingCustomLevel());
    EXPECT_EQ(&engine::Prefs::Current(), own);
    EXPECT_EQ(DataUseInGame::gameData.userLevel, 5);
    EXPECT_EQ(ReadData::Instance->playedFile, 5);
    EXPECT_FALSE(GameManager::Instance->haveBot);
    AuthoringSession::dataDir.clear();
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
