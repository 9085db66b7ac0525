// The editor as a designer uses it, through its buttons, keys and fields: undo and redo, the
// name a save takes, the My Levels tab (open, duplicate, rename, delete, the last check), share
// codes out and in, the map scrolled by the wheel, the page keys and a drag, the marks' own tab,
// and the whole way from an empty road to a played and shared level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Input.h"
#include "engine/platform/ReadFile.h"
#include "engine/ui/RectTransform.h"
#include "game/authoring/AuthoringSession.h"
#include "game/authoring/CheckRun.h"
#include "game/authoring/CustomLevel.h"
#include "game/authoring/LevelEditor.h"
#include "game/authoring/RoadMapView.h"
#include "game/authoring/TextField.h"
#include "game/levels/ShareCode.h"
#include "game/play/GameManager.h"
#include "game/play/LevelOverride.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/authoring/AuthoringFixture.h"

namespace gulliver {
namespace {

namespace fs = std::filesystem;

// Map rows are three units deep and the first begins at -10, so z 29 lies on row 13 counted from
// zero. With firstRow 0 that is "row_14", and with firstRow 6 it is "row_8". The name is right
// only for the scroll position at the moment of the call.
std::string RowOf(int z) { return "row_" + std::to_string((z + 10) / 3 - AuthoringSession::firstRow + 1); }
// An unreadable file gives "(none)", so a comparison with a level's text fails and prints a
// readable reason.
std::string Bytes(const fs::path& p) { return engine::ReadFile(p).value_or("(none)"); }

// Each test gets its own harness, loaded in SetUp and destroyed after TearDown. The session is
// static and outlives both, so what the harness's destructor does not reset has to be cleared
// here.
class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before Load, so that the scene opens on a new level and not on the design and
        // history of the test before.
        AuthoringSession::Forget();
        scene.Load();
    }
    void TearDown() override {
        AuthoringSession::Forget();
        AuthoringSession::simProgram.clear();
    }
    // Looked up in the session at each call, so a test sees the design as the last press left it.
    LevelDesign& design() { return *AuthoringSession::design; }
    const std::vector<int>& walls() { return EntryOf(design().entries(), LevelEntry::Walls).obstruct; }
    // Places a piece as a designer does: choose the kind, scroll until the row is among the 40
    // shown, press the row. A press can only name a row, so the tests use values that begin one,
    // such as 29, 41, 50 and 110. At firstRow 0, z 110 is on row 40, one past the last shown, and
    // needs btnUp first.
    void Put(const char* kind, int z) {
        // A failed ASSERT in a helper leaves only the helper, so the test itself goes on after it.
        ASSERT_TRUE(scene.Tap(std::string("kind") + kind));
        while ((z + 10) / 3 < AuthoringSession::firstRow) scene.Tap("btnDown");
        while ((z + 10) / 3 >= AuthoringSession::firstRow + 40) scene.Tap("btnUp");
        // RowOf is asked after the scrolling, since the same z has another row name at each scroll
        // position.
        ASSERT_TRUE(scene.Tap(RowOf(z))) << RowOf(z);
    }
    // Presses the field, types into it (a paste arrives the same way) and lets it go.
    void Fill(const char* field, const std::string& text) {
        ASSERT_TRUE(scene.Tap(field));
        engine::GameObject* go = scene.Object(field);
        TextField* f = go ? go->GetComponent<TextField>() : nullptr;
        ASSERT_TRUE(f && f->hasFocus());
        // The length is taken once, before the first Backspace. Tested against the shrinking
        // value, the loop would stop about halfway: the nine letters of "new_level" would leave
        // four.
        for (size_t i = 0, n = f->value.size(); i < n; ++i) scene.Key(engine::Key::Backspace);
        ASSERT_EQ(f->value, "");
        scene.Type(text);
        // Return takes the focus off the field. A field left focused would swallow the keys that a
        // test means for the map.
        scene.Key(engine::Key::Return);
        ASSERT_FALSE(f->hasFocus());
    }
    // A missing field reads as "(no field)", which keeps it apart from a field that is there but
    // empty.
    std::string FieldValue(const char* field) {
        engine::GameObject* go = scene.Object(field);
        const TextField* f = go ? go->GetComponent<TextField>() : nullptr;
        return f ? f->value : std::string("(no field)");
    }
    fs::path Levels() const { return scene.dataDir() / "levels"; }
    // Inside gulliver the name testing means gulliver::testing, which is why the base class above
    // is written ::testing::Test with the leading colons.
    testing::AuthoringHarness scene;
};

TEST_F(ToolsTest, EveryEditUndoesAndRedoesByButtonsAndKeysForMoreThanAHundredSteps) {
    for (int i = 0; i < 120; ++i) scene.Tap("btnLonger");
    // A new level has 30 tiles and each press adds one, so 120 presses give 150.
    ASSERT_EQ(design().roadTiles(), 150);
    Put("Wall", 29);
    scene.Tap("btnRace");
    scene.Tap("btnKey");
    // 120 lengthenings, the wall, the race and the key, each one step.
    ASSERT_EQ(AuthoringSession::undo.size(), 123u);

    scene.Key(engine::Key::Z, true);  // Ctrl+Z: the key
    EXPECT_FALSE(design().key());
    EXPECT_EQ(design().kind(), kRaceLevel);
    scene.Tap("btnUndo");  // the race
    EXPECT_EQ(design().kind(), kOrdinaryLevel);
    scene.Tap("btnUndo");  // the wall
    EXPECT_TRUE(walls().empty());
    // The key, the race and the wall are undone already, so these 110 steps are all lengthenings:
    // 150 - 110 = 40 tiles, with ten still left to undo.
    for (int i = 0; i < 110; ++i) scene.Key(engine::Key::Z, true);
    EXPECT_EQ(design().roadTiles(), 40);
    scene.Key(engine::Key::Z, true, true);  // Ctrl+Shift+Z
    EXPECT_EQ(design().roadTiles(), 41);
    // One lengthening was redone by the key press above, which leaves 109. The 110th press brings
    // back the wall, and the race and the key stay waiting for the next two redos.
    for (int i = 0; i < 110; ++i) scene.Tap("btnRedo");  // the rest of the road, then the wall
    EXPECT_EQ(design().roadTiles(), 150);
    EXPECT_EQ(walls(), std::vector<int>{29});
    EXPECT_EQ(design().kind(), kOrdinaryLevel);
    scene.Key(engine::Key::Y, true);
    EXPECT_EQ(design().kind(), kRaceLevel);
    scene.Tap("btnRedo");
    EXPECT_TRUE(design().key());
    scene.Tap("btnRedo");
    EXPECT_EQ(scene.Message(), "Nothing to redo");

    // A refused edit is no step; a new edit after an undo drops what could be redone.
    const size_t steps = AuthoringSession::undo.size();
    Put("Wall", 0);
    EXPECT_EQ(scene.Message().rfind("Refused", 0), 0u) << scene.Message();
    EXPECT_EQ(AuthoringSession::undo.size(), steps);
    // Takes the key off again, so there is one step to redo, and the wall at 41 has something to
    // drop.
    scene.Tap("btnUndo");
    Put("Wall", 41);
    EXPECT_TRUE(AuthoringSession::redo.empty());

    // The history lasts through a play of the level, and goes with the level.
    scene.Tap("btnPlay");
    // Tap steps one frame itself. This second one gives the scene change time to happen before the
    // active scene is read.
    scene.Frame();
    ASSERT_EQ(scene.engine().activeScene().name(), kGamePlayScene);
    scene.Tap("btnEditor");
    scene.Frame();
    ASSERT_EQ(scene.engine().activeScene().name(), kAuthoringScene);
    // The newest step is the wall at 41, made before the play, so the wall at 29 is what remains.
    scene.Tap("btnUndo");
    EXPECT_EQ(walls(), std::vector<int>{29});
    // This level has edits that were never saved, so New is pressed twice. The tests that save
    // first press it once.
    scene.Tap("btnNew");
    scene.Tap("btnNew");
    scene.Tap("btnUndo");
    EXPECT_EQ(scene.Message(), "Nothing to undo");
}

TEST_F(ToolsTest, KeysGoToAFieldBeingTypedInNotToTheMap) {
    Put("Wall", 29);
    ASSERT_TRUE(scene.Tap("nameField"));
    scene.Type("zz");
    // With the map listening this would undo the wall, and PageUp would scroll: a new road ends at
    // 170, which makes 60 rows against the 40 shown.
    scene.Key(engine::Key::Z, true);
    scene.Key(engine::Key::PageUp);
    EXPECT_EQ(walls(), std::vector<int>{29}) << "no undo while typing";
    EXPECT_EQ(AuthoringSession::firstRow, 0);
    EXPECT_EQ(FieldValue("nameField"), "new_levelzz");
    scene.Key(engine::Key::Backspace);
    EXPECT_EQ(FieldValue("nameField"), "new_levelz");
    scene.Tap("btnUp");  // a press elsewhere lets the field go
    EXPECT_EQ(TextField::focused, nullptr);
}

// The space and the exclamation mark both become underscores in the file name. The field then
// shows the changed name, so what the designer reads is what a later save uses.
TEST_F(ToolsTest, TheNameFieldNamesTheFileAndATakenNameIsReplacedOnlyOnASecondPress) {
    Put("Wall", 29);
    Fill("nameField", "Bridge jump!");
    scene.Tap("btnSaveLevel");
    const fs::path first = Levels() / "Bridge_jump_.json";
    EXPECT_EQ(Bytes(first), design().FileText()) << scene.Message();
    EXPECT_EQ(scene.TextOf("txtFile"), "Bridge_jump_.json");
    EXPECT_EQ(FieldValue("nameField"), "Bridge_jump_") << "the name as the file has it";

    scene.Tap("btnNew");
    Put("Wall", 41);
    Fill("nameField", "Bridge_jump_");
    scene.Tap("btnSaveLevel");
    // The two levels differ in where their wall stands, so [29] or [41] in the file tells which
    // one it holds.
    EXPECT_NE(Bytes(first).find("[29]"), std::string::npos) << "not over another level at the first press";
    EXPECT_NE(scene.Message().find("press SAVE LEVEL again"), std::string::npos) << scene.Message();
    scene.Tap("btnSaveLevel");
    EXPECT_NE(Bytes(first).find("[41]"), std::string::npos) << scene.Message();
    // The second press replaced the file and did not add another beside it.
    EXPECT_EQ(CustomLevelFiles(scene.dataDir()).size(), 1u);
}

// Row numbers follow the list as it stands now, so "_2" means alpha_2, then beta, and after the
// deletion broken.json. Rename takes the new name from nameField, which is why the field is filled
// before each rename.
TEST_F(ToolsTest, MyLevelsOpensDuplicatesRenamesAndDeletesOnASecondPress) {
    Put("Wall", 29);
    Fill("nameField", "alpha");
    scene.Tap("btnSaveLevel");
    ASSERT_TRUE(scene.Tap("btnTabLevels"));
    EXPECT_EQ(scene.Object("map"), nullptr) << "the list takes the map's place";
    EXPECT_NE(scene.TextOf("txtLevel_1").find("alpha.json\nnot checked yet"), std::string::npos) << scene.TextOf("txtLevel_1");

    scene.Tap("copy_1");
    EXPECT_EQ(Bytes(Levels() / "alpha_2.json"), Bytes(Levels() / "alpha.json"));
    Fill("nameField", "beta");
    scene.Tap("rename_2");
    EXPECT_FALSE(fs::exists(Levels() / "alpha_2.json"));
    EXPECT_TRUE(fs::exists(Levels() / "beta.json")) << scene.Message();
    EXPECT_NE(scene.TextOf("txtLevel_2").find("beta.json"), std::string::npos);

    Fill("nameField", "beta");
    scene.Tap("rename_1");  // alpha to a name taken
    EXPECT_TRUE(fs::exists(Levels() / "alpha.json"));
    EXPECT_NE(scene.Message().find("is there already"), std::string::npos) << scene.Message();

    scene.Tap("delete_2");
    EXPECT_TRUE(fs::exists(Levels() / "beta.json")) << "the first press only asks";
    scene.Tap("delete_2");
    EXPECT_FALSE(fs::exists(Levels() / "beta.json"));
    EXPECT_EQ(scene.Object("myLevel_2"), nullptr) << "its row goes";

    scene.Tap("btnTabEditor");
    // Empties the map first, so the wall at 29 seen after open_1 can only have come from the file.
    scene.Tap("btnNew");
    scene.Tap("btnTabLevels");
    scene.Tap("open_1");
    EXPECT_EQ(walls(), std::vector<int>{29});
    EXPECT_EQ(AuthoringSession::tab, 0) << "back at the map";
    EXPECT_EQ(scene.TextOf("txtFile"), "alpha.json");
    // A file there that is not a level is listed with the reason, and not opened.
    std::ofstream(Levels() / "broken.json") << "[1,2";
    // The file was written behind the editor's back, and going to the tab again is what brings it
    // into the list.
    scene.Tap("btnTabLevels");
    std::string row = scene.TextOf("txtLevel_2");
    std::replace(row.begin(), row.end(), '\n', ' ');  // broken to fit beside the buttons
    EXPECT_NE(row.find("broken.json REFUSED: Level file broken.json is not a JSON array"), std::string::npos) << row;
    scene.Tap("open_2");
    EXPECT_EQ(walls(), std::vector<int>{29}) << scene.Message();
}

TEST_F(ToolsTest, ExportGivesTheCodeAndImportKeepsTheSameBytesWhileADamagedCodeIsRefused) {
    // Coins are refused in an ordinary level, so the kind is set before the row is placed.
    scene.Tap("btnCoins");
    Put("CoinRow", 50);
    const std::string text = design().FileText();
    ASSERT_TRUE(scene.Tap("btnExport"));
    const std::string code = FieldValue("codeField");
    ASSERT_EQ(code.rfind("GV1.", 0), 0u) << scene.Message();
    EXPECT_NE(scene.Message().find(code.substr(0, 40)), std::string::npos) << "the code shown";
    std::string error;
    // Decoded here without the editor, which shows that the code alone carries the whole level
    // text.
    EXPECT_EQ(DecodeShareCode(code, &error).value_or(""), text) << error;

    scene.Tap("btnSaveLevel");
    scene.Tap("btnNew");
    std::string damaged = code;
    // Changes one character in the middle and keeps the length. An 'A' becomes 'B' and anything
    // else becomes 'A', so the code is sure to differ from the good one.
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    Fill("codeField", damaged);
    scene.Tap("btnImport");
    EXPECT_NE(scene.Message().find("The code is refused"), std::string::npos) << scene.Message();
    EXPECT_FALSE(fs::exists(Levels() / "shared_level.json"));

    Fill("codeField", "  " + code.substr(0, 30) + "\n" + code.substr(30) + "\n");  // broken over lines by a mail
    scene.Tap("btnImport");
    EXPECT_EQ(Bytes(Levels() / "shared_level.json"), text) << scene.Message();
    EXPECT_EQ(design().FileText(), text);
    EXPECT_EQ(scene.TextOf("txtFile"), "shared_level.json");
}

TEST_F(ToolsTest, TheMapScrollsByTheWheelThePageKeysAndADragThatPlacesNothing) {
    // 70 tiles end at 410, which makes 140 rows, so no scroll below is cut short at the far end.
    for (int i = 0; i < 40; ++i) scene.Tap("btnLonger");
    scene.Wheel(2);
    // One wheel step is three rows, and a page key, below, is twenty, half of what is shown.
    EXPECT_EQ(AuthoringSession::firstRow, 6);
    scene.Wheel(-1);
    EXPECT_EQ(AuthoringSession::firstRow, 3);
    scene.Key(engine::Key::PageUp);
    EXPECT_EQ(AuthoringSession::firstRow, 23);
    scene.Key(engine::Key::PageDown);
    // The first press goes from 23 to 3, and the second stops at 0 instead of -17.
    scene.Key(engine::Key::PageDown);
    EXPECT_EQ(AuthoringSession::firstRow, 0);

    scene.Tap("kindWall");
    const engine::Rect r = LevelEditor::Instance->map->area->screenRect();
    const float row = r.height / 40;
    const glm::vec2 at{r.x + r.width / 2, r.y + r.height * 0.8f};
    // The drag covers 5.5 rows in six moves, each a little under one row. Rounding every move down
    // by itself would never scroll, so the part rows have to add up. The half row left at the end
    // does not count.
    scene.Drag(at, at - glm::vec2(0, row * 5.5f), 6);  // the road pulled down
    EXPECT_EQ(AuthoringSession::firstRow, 5);
    EXPECT_TRUE(walls().empty()) << "a drag is no press: " << scene.Message();
    // Nine rows back from row 5 stops at 0.
    scene.Drag(at, at + glm::vec2(0, row * 9), 3);
    EXPECT_EQ(AuthoringSession::firstRow, 0);
    scene.Tap(RowOf(29));
    EXPECT_EQ(walls(), std::vector<int>{29}) << "a press still places";
}

// Object finds active objects only, so a null here means that the tab does not show the thing,
// whether it was destroyed or just switched off.
TEST_F(ToolsTest, TheAuthoringToolsMarksHaveATabOfTheirOwn) {
    EXPECT_NE(scene.Object("map"), nullptr);
    EXPECT_EQ(scene.Object("cell_1"), nullptr);
    EXPECT_EQ(scene.Object("btnSave"), nullptr);
    EXPECT_EQ(scene.Object("txtMarks"), nullptr);
    ASSERT_TRUE(scene.Tap("btnTabMarks"));
    EXPECT_NE(scene.Object("cell_1"), nullptr);
    EXPECT_NE(scene.Object("btnSave"), nullptr);
    EXPECT_EQ(scene.Object("map"), nullptr);
    EXPECT_EQ(scene.Object("myLevel_1"), nullptr);
}

// The designer's way: an empty road made into a level, named, an edit undone, saved, opened
// again from My Levels, checked (its outcome kept beside it in the list), exported, imported
// back and played, every step through the editor's own buttons.
TEST_F(ToolsTest, FromAnEmptyRoadToACheckedSharedAndPlayedLevel) {
    // The check runs this program, so the path must be set before btnCheck is pressed. TearDown
    // clears it for the tests that follow.
    AuthoringSession::simProgram = GV_SIM_PROGRAM;
    Put("Bridge", 50);
    Put("Wall", 29);
    Put("MiniCar", 110);
    scene.Tap("btnUndo");
    Fill("nameField", "first bridge");
    scene.Tap("btnSaveLevel");
    const fs::path file = Levels() / "first_bridge.json";
    ASSERT_TRUE(fs::exists(file)) << scene.Message();
    EXPECT_EQ(Bytes(file).find("110"), std::string::npos) << "the undone car is not saved";

    scene.Tap("btnNew");
    scene.Tap("btnTabLevels");
    scene.Tap("open_1");
    ASSERT_EQ(design().FileText(), Bytes(file));
    scene.Tap("btnCheck");
    ASSERT_NE(LevelEditor::Instance->check(), nullptr) << scene.Message();
    // Wait blocks until the check has ended, and the frame after it lets the editor take up the
    // result and write its message.
    LevelEditor::Instance->check()->Wait();
    scene.Frame();
    ASSERT_EQ(scene.Message().rfind("CHECK PASSED", 0), 0u) << scene.Message();
    scene.Tap("btnTabLevels");
    EXPECT_NE(scene.TextOf("txtLevel_1").find("first_bridge.json\nPASSED: wins with 0.500:10"), std::string::npos)
        << scene.TextOf("txtLevel_1");

    scene.Tap("btnTabEditor");
    scene.Tap("btnExport");
    const std::string code = FieldValue("codeField");
    scene.Tap("btnNew");
    // The code field still holds the exported code after New, so nothing has to be typed in before
    // the import.
    scene.Tap("btnImport");
    const fs::path shared = Levels() / "shared_level.json";
    EXPECT_EQ(Bytes(shared), Bytes(file)) << scene.Message();
    scene.Tap("btnTabLevels");
    // The imported file was never checked under its own name. It shows the outcome because its
    // content equals that of the level that was.
    EXPECT_NE(scene.TextOf("txtLevel_2").find("shared_level.json\nPASSED"), std::string::npos)
        << "the same level, the same check: " << scene.TextOf("txtLevel_2");

    scene.Tap("btnTabEditor");
    ASSERT_TRUE(scene.Tap("btnPlay"));
    scene.Frame();
    ASSERT_EQ(scene.engine().activeScene().name(), kGamePlayScene);
    ASSERT_TRUE(LevelOverride::Get());
    EXPECT_EQ(EntryOf(*LevelOverride::Get(), LevelEntry::Walls).obstruct, std::vector<int>{29});
    EXPECT_EQ(EntryOf(*LevelOverride::Get(), LevelEntry::Bridges).obstruct.size(), 1u);
}

}  // namespace
}  // namespace gulliver
