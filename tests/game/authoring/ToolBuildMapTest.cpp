// The authoring tool: its level buttons, palette and road cells, and the marker's save with its
// exact bytes and what happens when the file cannot be written.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/ReadFile.h"
#include "engine/ui/Image.h"
#include "game/authoring/ItemLevel.h"
#include "game/authoring/ItemObstacle.h"
#include "game/authoring/ItemRoad.h"
#include "game/authoring/ToolBuildMap.h"
#include "game/levels/LevelFile.h"
#include "game/levels/ObstacleKind.h"
#include "game/scenes/SessionPlayer.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "tests/game/authoring/AuthoringFixture.h"

namespace gulliver {
namespace {

// Presses the authoring scene's buttons by name and checks what they leave in the tool, in the
// road cells and, byte for byte, in the marker file named Resources in the data folder. A level
// button sets the number that the save turns into the marker, while the palette sets a static kind
// that a pressed cell takes as its mark; the two paths do not meet, so marks never reach the file.
// Failed saves are read from the tool's error text and the screen message. The last tests drive
// the same scene with timed taps from a scripted session. A file that cannot be read compares as
// "(none)", which keeps it apart from an empty one.
std::string Bytes(const std::filesystem::path& p) { return engine::ReadFile(p).value_or("(none)"); }

// Loads the scene and opens the marks tab before each test, because the road cells are pressed
// there. The palette and the level buttons are pressed from this tab as well.
class ToolTest : public ::testing::Test {
protected:
    // The tool's marks have a tab of their own.
    void SetUp() override {
        scene.Load();
        ASSERT_TRUE(scene.Tap("btnTabMarks"));
    }
    ToolBuildMap& tool() { return *ToolBuildMap::Instance; }
    // Looks the cell up by its name and dereferences it unchecked, so n has to be the number of a
    // cell that exists in the scene.
    ItemRoad& cell(int n) { return *scene.Object("cell_" + std::to_string(n))->GetComponent<ItemRoad>(); }
    testing::AuthoringHarness scene;
};

TEST_F(ToolTest, LevelButtonTwoThenSaveWritesExactlyTenBytes) {
    ASSERT_TRUE(scene.Tap("level_2"));
    EXPECT_EQ(tool().idLevel, 2);
    ASSERT_TRUE(scene.Tap("btnSave"));
    const auto path = scene.dataDir() / "Resources";
    // The marker is the 8 characters of "Yes Sir!" followed by ten times the level: 2 gives "20",
    // 10 bytes in all.
    EXPECT_EQ(Bytes(path), "Yes Sir!20");
    EXPECT_EQ(std::filesystem::file_size(path), 10u) << "no byte-order mark, no line end";
    // After a successful save the tool keeps the path it wrote to; the failure test below finds it
    // empty.
    EXPECT_EQ(tool().stream, path);
    EXPECT_NE(scene.Message().find("Yes Sir!20"), std::string::npos);

    // A longer marker, then a shorter one: each save replaces the file from its start.
    scene.Tap("level_35");
    scene.Tap("btnSave");
    EXPECT_EQ(Bytes(path), "Yes Sir!350");
    scene.Tap("level_1");
    scene.Tap("btnSave");
    // The marker before this one had 11 bytes and this one has 10. Without cutting the old file
    // off, its last 0 would stay behind and the text would read "Yes Sir!100".
    EXPECT_EQ(Bytes(path), "Yes Sir!10");
}

// With no level pressed the number is 0, and ten times 0 is written as a single 0, so the marker
// has 9 bytes.
TEST_F(ToolTest, BeforeAnyLevelButtonTheMarkerIsLevelZeros) {
    scene.Tap("btnSave");
    EXPECT_EQ(Bytes(scene.dataDir() / "Resources"), "Yes Sir!0");
}

TEST_F(ToolTest, LevelButtonsCountFromOneInListOrder) {
    ASSERT_EQ(tool().listLevel.size(), static_cast<size_t>(kLevelFileCount));
    // The id is the position in the list plus one, so the first button stands for level 1 and 0
    // stays free to mean that none was pressed.
    for (size_t i = 0; i < tool().listLevel.size(); ++i) EXPECT_EQ(tool().listLevel[i]->idLevel, static_cast<int>(i) + 1);
    EXPECT_TRUE(tool().data.index.empty() && tool().data.obstacle.empty());
}

TEST_F(ToolTest, APaletteEntryChoosesItsKind) {
    ASSERT_TRUE(scene.Tap("kindBigCar"));
    EXPECT_EQ(BtnStatus::sttBtn, static_cast<int>(ObstacleKind::BigCar));
    scene.Tap("kindChest");
    EXPECT_EQ(BtnStatus::sttBtn, static_cast<int>(ObstacleKind::Chest));
}

// Three presses on one cell: the first marks it as a wall, the second clears it although a stair
// is now chosen, and the third marks it as a stair. Changing a mark therefore takes two presses.
TEST_F(ToolTest, AMarkedCellUnmarksWhateverKindIsChosenAndRemarksWithTheKindChosenNow) {
    scene.Tap("kindWall");
    scene.Tap("cell_3");
    ItemRoad& c = cell(3);
    EXPECT_TRUE(c.isChoose);
    EXPECT_EQ(c.id, static_cast<int>(ObstacleKind::Wall));
    EXPECT_TRUE(c.img->gameObject().activeSelf());
    // Kinds count from 1 because 0 means no mark, so the picture of a kind sits at its number less
    // one: the wall, kind 1, uses entry 0.
    EXPECT_EQ(c.img->sprite, c.sprtObstacle[0]);

    scene.Tap("kindStair");
    scene.Tap("cell_3");
    EXPECT_FALSE(c.isChoose);
    EXPECT_EQ(c.id, 0);
    EXPECT_FALSE(c.img->gameObject().activeSelf());
    EXPECT_EQ(c.img->sprite, nullptr);

    scene.Tap("cell_3");
    EXPECT_TRUE(c.isChoose);
    EXPECT_EQ(c.id, static_cast<int>(ObstacleKind::Stair));
    EXPECT_EQ(c.img->sprite, c.sprtObstacle[static_cast<size_t>(ObstacleKind::Stair) - 1]);
    EXPECT_FALSE(cell(4).isChoose) << "each cell holds its own mark";
}

// Relies on a freshly loaded scene having no kind chosen. The press must then leave the cell's id
// at 0 and not mark it with an empty kind.
TEST_F(ToolTest, WithNoKindChosenACellStaysUnmarkedAndTheScreenSaysWhy) {
    scene.Tap("cell_1");
    EXPECT_FALSE(cell(1).isChoose);
    EXPECT_EQ(cell(1).id, 0);
    EXPECT_NE(scene.Message().find("Choose"), std::string::npos);
}

TEST_F(ToolTest, TheMarksAreNotSaved) {
    scene.Tap("kindWall");
    scene.Tap("cell_1");
    scene.Tap("level_4");
    scene.Tap("btnSave");
    // Level 4 gives 40 whether or not a cell is marked; the wall in cell_1 leaves no trace in the
    // bytes.
    EXPECT_EQ(Bytes(scene.dataDir() / "Resources"), "Yes Sir!40");
}

TEST_F(ToolTest, AResourcesFolderInTheWayIsLeftAloneAndTheScreenSaysNothingWasSaved) {
    // The level reader's folder of the same name: the marker cannot take its place.
    const auto folder = scene.dataDir() / "Resources";
    // The folder takes the very path the marker would be written to. The file inside it shows
    // afterwards that the failed save neither replaced nor emptied the folder.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Level_x.json") << "[]";
    scene.Tap("level_3");
    scene.Tap("btnSave");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(Bytes(folder / "Level_x.json"), "[]");
    EXPECT_NE(tool().lastSaveError.find("is a folder"), std::string::npos);
    EXPECT_NE(scene.Message().find("not saved"), std::string::npos);
    EXPECT_TRUE(tool().stream.empty());
}

TEST_F(ToolTest, ADataFolderThatCannotHoldFilesSavesNothing) {
    const auto notAFolder = scene.dataDir() / "plain-file";
    std::ofstream(notAFolder) << "x";
    // A path below a plain file cannot be created, which makes the write fail without relying on
    // access rights. Clearing the data folder afterwards reaches the other refusal, which has its
    // own message.
    AuthoringSession::dataDir = notAFolder;
    scene.Tap("btnSave");
    EXPECT_NE(tool().lastSaveError.find("cannot be written"), std::string::npos);
    EXPECT_EQ(Bytes(notAFolder), "x");
    AuthoringSession::dataDir.clear();
    scene.Tap("btnSave");
    EXPECT_EQ(tool().lastSaveError, "there is no data folder");
}

TEST_F(ToolTest, ASecondToolRemovesItself) {
    ToolBuildMap* first = &tool();
    auto* second = engine::NewObject("Another")->AddComponent<ToolBuildMap>();
    engine::GameObject* secondObject = &second->gameObject();
    // The second tool is gone after this frame, so from here on it is looked for by name and its
    // pointer is not followed. The first one has to remain the instance.
    scene.Frame();
    EXPECT_EQ(ToolBuildMap::Instance, first);
    EXPECT_EQ(scene.engine().Find("Another"), nullptr);
    (void)secondObject;
}

// The same buttons pressed by a scripted session's taps, as `gulliver --scene authoring --tap`.
TEST(AuthoringTaps, AScriptedSessionPressesTheAuthoringScenesButtons) {
    // This harness is never loaded; it supplies the data folder, while the scene runs in the host
    // created below.
    testing::AuthoringHarness scene;
    std::string error;
    // The order of the times matters: btnTabMarks comes before cell_2, which is on that tab, and
    // the kind is chosen before the cell is pressed.
    auto taps = ParseScriptedTaps("0.1:level_7,0.2:kindWater,0.25:btnTabMarks,0.3:cell_2,0.4:btnSave", &error);
    ASSERT_TRUE(taps) << error;
    SessionOptions options;
    options.script.taps = std::move(*taps);
    SessionPlayer session(std::move(options), LoadCharacterTuning());
    engine::Host host;
    RegisterScenes(host.engine());
    // The session is attached before the scene loads, so that it is already there when the scene
    // whose taps it plays begins.
    session.Attach(host.engine());
    host.engine().LoadSceneNow(kAuthoringScene);
    // 40 frames of 1/60 s are about 0.67 s, which is past the last tap at 0.4 s. BeforeFrame runs
    // ahead of Step, so a tap that is due is handled in the same frame.
    for (int i = 0; i < 40; ++i) {
        session.BeforeFrame(host.engine(), 1.0 / 60);
        host.engine().Step(1.0 / 60);
    }
    EXPECT_EQ(Bytes(scene.dataDir() / "Resources"), "Yes Sir!70");
    EXPECT_EQ(host.engine().Find("cell_2")->GetComponent<ItemRoad>()->id, static_cast<int>(ObstacleKind::Water));
}

// A session that ends before its last taps (a counted run) can tell which were never played:
// the rest of the scene's own and those keyed to scenes that never began.
TEST(AuthoringTaps, TheTapsNotYetPlayedAreTheSessionsPendingOnes) {
    testing::AuthoringHarness scene;
    std::string error;
    // The prefix "2@" ties the last tap to the second scene of the session, with its 0.2 s meant
    // for that scene; the other two belong to the first.
    auto taps = ParseScriptedTaps("0.1:level_7,0.5:btnSave,2@0.2:kindWall", &error);
    ASSERT_TRUE(taps) << error;
    SessionOptions options;
    options.script.taps = std::move(*taps);
    SessionPlayer session(std::move(options), LoadCharacterTuning());
    engine::Host host;
    RegisterScenes(host.engine());
    session.Attach(host.engine());
    // Asks the session again at each call and keeps the paths in order, so the comparisons show
    // which taps are left as well as how many.
    auto paths = [&] {
        std::vector<std::string> out;
        for (const ScriptedTap& t : session.PendingTaps()) out.push_back(t.path);
        return out;
    };
    EXPECT_EQ(paths(), (std::vector<std::string>{"level_7", "btnSave", "kindWall"})) << "before any scene: every tap";
    host.engine().LoadSceneNow(kAuthoringScene);
    EXPECT_EQ(paths(), (std::vector<std::string>{"level_7", "btnSave", "kindWall"}));
    for (int i = 0; i < 12; ++i) {  // 0.2 s: the first tap only
        session.BeforeFrame(host.engine(), 1.0 / 60);
        host.engine().Step(1.0 / 60);
    }
    EXPECT_EQ(paths(), (std::vector<std::string>{"btnSave", "kindWall"}));
    // With these 30 frames the scene has run 42 frames, or 0.7 s, so btnSave at 0.5 s has been
    // played. No second scene has begun, which leaves kindWall pending.
    for (int i = 0; i < 30; ++i) {
        session.BeforeFrame(host.engine(), 1.0 / 60);
        host.engine().Step(1.0 / 60);
    }
    EXPECT_EQ(paths(), (std::vector<std::string>{"kindWall"})) << "the second scene's tap waits for it";
}

TEST(MarkerText, IsYesSirAndTenTimesTheLevel) {
    EXPECT_EQ(MarkerText(3), "Yes Sir!30");
    EXPECT_EQ(MarkerText(0), "Yes Sir!0");
    EXPECT_EQ(MarkerText(12), "Yes Sir!120");
}

}  // namespace
}  // namespace gulliver
