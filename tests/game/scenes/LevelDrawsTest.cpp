// A level's random draws (its theme among them) follow from its number: levels differ from one
// another, and a level looks the same whether it is a program's first scene or a later one.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver {
namespace {

TEST(LevelDraws, EachLevelHasItsOwnThemeWhicheverSceneItIs) {
    testing::PlaySceneHarness play;
    std::map<int, int> alone;
    for (int level = 1; level <= 9; ++level) {
        GameData record;
        record.userLevel = level;
        play.Load(testing::ModelLevel({}), record);
        alone[level] = DataUseInGame::gameData.material;
    }
    std::set<int> themes;
    for (const auto& [level, theme] : alone) themes.insert(theme);
    EXPECT_GT(themes.size(), 1u) << "every level drew the same theme";

    // Levels 3, 8 and 5 as later scenes of one program, each after another level was played.
    GameData record;
    record.userLevel = 1;
    engine::Engine& e = play.Load(testing::ModelLevel({}), record);
    for (int level : {3, 8, 5}) {
        DataUseInGame::gameData.userLevel = level;
        DataUseInGame::SaveData();
        e.LoadSceneNow(kGamePlayScene);
        e.Step(1.0 / 60);
        EXPECT_EQ(DataUseInGame::gameData.material, alone[level]) << "level " << level;
    }
}

}  // namespace
}  // namespace gulliver
