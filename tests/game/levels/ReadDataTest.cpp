/*
 * Runs the ReadData component inside an engine, against a folder of generated level files. Each
 * generated file carries its own number in its tile count, so a test can tell from any loaded list
 * which file it came from. Most tests set the level in the shared DataUseInGame::gameData, call
 * ReloadData and then look at the loader's lists, playedFile, ok and error; the start-up test lets
 * an engine step do the loading instead. A bad or missing file is expected to fall back to
 * Level_1, and ok turns false only when that one fails too.
 */
#include "game/levels/ReadData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/platform/Resources.h"
#include "game/levels/LevelFile.h"
#include "tests/game/data/DataTestEnv.h"

namespace {

using engine::Prefs;
using gulliver::DataUseInGame;
using gulliver::ReadData;
using gulliver::Road;

// A sound level whose tile count (entry 0) is 100 + its file number, so a list shows its file.
std::string LevelText(int file, bool chest = true) {
    std::string s = "[";
    for (int i = 0; i < 17; ++i) {
        // Entry 0 gets the marked tile count, 124 for file 24; entry 9 gets 1, and the others
        // share a filler of 50.
        const int first = i == 0 ? 100 + file : i == 9 ? 1 : 50;
        // Without a chest, entry 5 has an empty list, which is enough for the file to be refused.
        const std::string values = i == 5 && !chest ? "" : std::to_string(first);
        s += std::string(i ? "," : "") + R"({"index":)" + std::to_string(i + 1) + R"(,"obstruct":[)" + values + "]}";
    }
    return s + "]";
}

// Undoes the marking of LevelText: a first value of 121 gives 21. An empty list gives 0, which is
// no file's number.
int FileOf(const std::vector<Road>& list) { return list.empty() ? 0 : list[0].obstruct.at(0) - 100; }

class ReadDataTest : public testing::Test {
protected:
    ReadDataTest() {
        // Every file number from 1 to 35 exists and is sound at the start, so a test only has to
        // spoil or remove the ones it is about.
        for (int n = 1; n <= 35; ++n) Write(n, LevelText(n));
        engine::Resources::SetRoot(env.dir / "assets");
    }
    // The root is reset while env still exists, since members are destroyed after this body;
    // otherwise the resources would go on pointing into the test's folder.
    ~ReadDataTest() override { engine::Resources::SetRoot({}); }

    // Opening the stream truncates, so this also replaces a file. The temporary stream closes at
    // the end of the statement, which puts the text on disk before the next reload.
    void Write(int file, const std::string& text) {
        std::filesystem::create_directories(env.dir / "assets" / "levels");
        std::ofstream(env.dir / "assets" / "levels" / ("Level_" + std::to_string(file) + ".json")) << text;
    }
    void Remove(int file) {
        std::filesystem::remove(env.dir / "assets" / "levels" / ("Level_" + std::to_string(file) + ".json"));
    }
    // Calls ReloadData directly, with no engine step, so the result can be checked at once.
    ReadData& Reload(int level) {
        DataUseInGame::gameData.userLevel = level;
        loader.ReloadData();
        return loader;
    }

    // Members are built in this order and destroyed in reverse: the environment comes first, then
    // the engine, and the loader is created last, when both are there.
    gvtest::DataTestEnv env;
    engine::Engine e;
    ReadData& loader = *engine::NewObject("loader")->AddComponent<ReadData>();
};

TEST_F(ReadDataTest, ReloadLoadsTheBlockAndPlaysTheLevelsFile) {
    Reload(39);
    EXPECT_TRUE(loader.ok);
    EXPECT_EQ(loader.error, "");
    EXPECT_EQ(FileOf(loader.listRoad_1), 21);
    EXPECT_EQ(FileOf(loader.listRoad_2), 22);
    EXPECT_EQ(FileOf(loader.listRoad_5), 25);
    EXPECT_EQ(FileOf(loader.listRoad), 24);
    EXPECT_EQ(loader.playedFile, 24);
    // str keeps the text of the block's last file, 25, and not that of the played file, 24.
    EXPECT_EQ(loader.str, LevelText(25));
    EXPECT_EQ(gulliver::Config::currLevel, 39);

    Reload(40);  // replaces everything of the last reload
    EXPECT_EQ(FileOf(loader.listRoad_1), 26);
    EXPECT_EQ(FileOf(loader.listRoad), 30);
}

TEST_F(ReadDataTest, BadFileOfTheLevelFallsBackToTheFirstFile) {
    // A single entry, well below the 17 a level needs.
    Write(7, R"([{"index":1,"obstruct":[3]}])");
    // The record is stored and flushed before the reload, so a store that is dirty afterwards
    // would mean that the fallback wrote to it.
    Prefs::SetString("gamedata", "{\"userLevel\":7}");
    Prefs::Flush();
    Reload(7);
    EXPECT_TRUE(loader.ok);
    EXPECT_EQ(loader.playedFile, 1);
    EXPECT_EQ(FileOf(loader.listRoad), 1);
    EXPECT_TRUE(loader.listRoad_2.empty());  // the block keeps no entries of a bad file
    EXPECT_EQ(FileOf(loader.listRoad_3), 8);
    EXPECT_NE(loader.error.find("Level file Level_7 has 1 entries"), std::string::npos) << loader.error;
    EXPECT_NE(loader.error.find("plays Level_1 instead"), std::string::npos) << loader.error;
    ASSERT_EQ(env.log.lines().size(), 1u);
    // The player keeps the level reached.
    EXPECT_EQ(DataUseInGame::gameData.userLevel, 7);
    EXPECT_EQ(Prefs::GetString("gamedata"), "{\"userLevel\":7}");
    EXPECT_FALSE(env.store->dirty());
}

TEST_F(ReadDataTest, MissingFileOutsideTheFirstBlockFallsBackToo) {
    // Level 40 plays file 30, the fifth of block 26. The replacement, Level_1, lies outside that
    // block, so it cannot come from the lists just loaded.
    Remove(30);
    Reload(40);
    EXPECT_TRUE(loader.ok);
    EXPECT_EQ(FileOf(loader.listRoad), 1);
    EXPECT_TRUE(loader.listRoad_5.empty());
    EXPECT_NE(loader.error.find("Level file Level_30 is missing"), std::string::npos) << loader.error;
}

TEST_F(ReadDataTest, NoLevelWhenTheFirstFileIsBadToo) {
    Write(1, "not json");
    // For level 1 the file chosen and the fallback are the same, so nothing is left to play.
    Reload(1);
    EXPECT_FALSE(loader.ok);
    EXPECT_TRUE(loader.listRoad.empty());
    EXPECT_EQ(loader.playedFile, 0);
    EXPECT_NE(loader.error.find("Level file Level_1 is not a JSON array; level 1 cannot be built"), std::string::npos)
        << loader.error;

    // Level_1 is still broken from the step above. Level 48 plays file 33, so the error has to
    // name both files.
    Write(33, LevelText(33, false));
    Reload(48);
    EXPECT_FALSE(loader.ok);
    EXPECT_TRUE(loader.listRoad.empty());
    EXPECT_NE(loader.error.find("Level file Level_33 entry 5"), std::string::npos) << loader.error;
    EXPECT_NE(loader.error.find("Level_1 is not a JSON array"), std::string::npos) << loader.error;
}

TEST_F(ReadDataTest, LevelBelowOnePlaysAsLevelOneAndTheRecordKeepsIt) {
    for (int level : {0, -3, std::numeric_limits<int>::min()}) {
        Reload(level);
        EXPECT_TRUE(loader.ok) << level;
        EXPECT_EQ(loader.playedFile, 1) << level;
        EXPECT_EQ(FileOf(loader.listRoad), 1) << level;
        EXPECT_EQ(FileOf(loader.listRoad_1), 1) << level;
        EXPECT_EQ(FileOf(loader.listRoad_5), 5) << level;
        // The error is set although ok is true: the message alone does not mean that the level
        // failed to load.
        EXPECT_EQ(loader.error, "Level " + std::to_string(level) + " is below 1; it plays as level 1");
        EXPECT_EQ(DataUseInGame::gameData.userLevel, level);
    }
}

TEST_F(ReadDataTest, AFileSavedWithAByteOrderMarkIsRead) {
    Write(3, "\xEF\xBB\xBF" + LevelText(3));
    Reload(3);
    EXPECT_TRUE(loader.ok);
    EXPECT_EQ(loader.error, "");
    EXPECT_EQ(loader.playedFile, 3);
    EXPECT_EQ(FileOf(loader.listRoad), 3);
}

TEST_F(ReadDataTest, StartLoadsTheRecordThenTheLevel) {
    // Stored after the fixture has already added its loader, so finding level 12 below shows that
    // the record is read during the step and not when the component is added.
    Prefs::SetString("gamedata", "{\"userLevel\":12,\"userDiamond\":40}");
    auto* second = engine::NewObject("loader2")->AddComponent<ReadData>();
    EXPECT_EQ(ReadData::Instance, &loader);  // the first loader keeps the slot
    e.Step(1.0 / 60);
    EXPECT_EQ(DataUseInGame::gameData.userDiamond, 40);
    EXPECT_EQ(FileOf(loader.listRoad), 12);
    EXPECT_EQ(FileOf(second->listRoad), 12);
    engine::Destroy(&loader.gameObject());
    e.Step(1.0 / 60);
    // The slot is empty although the second loader still exists: it does not move into the place
    // of the destroyed one.
    EXPECT_EQ(ReadData::Instance, nullptr);
}

TEST_F(ReadDataTest, LoadFileDataReadsOnlyInsideTheResourcesFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv runs, because changing the variable may invalidate the pointer that
    // getenv returned. After that, old only tells whether there was a value to restore.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (env.dir / "xdg").c_str(), 1);
    std::filesystem::create_directories(env.dir / "xdg" / "gulliver" / "Resources" / "sub");
    std::ofstream(env.dir / "xdg" / "gulliver" / "Resources" / "sub" / "Level_9.json") << "[1]";
    std::ofstream(env.dir / "xdg" / "gulliver" / "secret.txt") << "no";

    // Paths are taken relative to gulliver/Resources under XDG_DATA_HOME. The text file outside
    // that folder does exist, so the empty results for it come from where the path leads and not
    // from a missing file.
    EXPECT_EQ(ReadData::LoadFileData("sub/Level_9.json"), std::optional<std::string>("[1]"));
    EXPECT_EQ(ReadData::LoadFileData("sub/Level_10.json"), std::nullopt);
    EXPECT_EQ(ReadData::LoadFileData("../secret.txt"), std::nullopt);
    EXPECT_EQ(ReadData::LoadFileData((env.dir / "xdg" / "gulliver" / "secret.txt").string()), std::nullopt);
    EXPECT_EQ(ReadData::LoadFileData(""), std::nullopt);

    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

}  // namespace
