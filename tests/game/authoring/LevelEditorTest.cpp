// The level editor on the authoring screen, pressed through its buttons: placing and removing
// on the map's rows, refusals said on screen, the kind, the length and the key; the level drawn
// where the builder lays it; saving into the data folder, --edit, a play of the level and the way
// back, and CHECK running the simulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "engine/platform/ReadFile.h"
#include "engine/platform/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/authoring/AuthoringSession.h"
#include "game/authoring/CheckRun.h"
#include "game/authoring/EditorReturn.h"
#include "game/authoring/LevelEditor.h"
#include "game/authoring/RoadMapView.h"
#include "game/authoring/ToolBuildMap.h"
#include "game/data/DataUseInGame.h"
#include "game/levels/LevelFile.h"
#include "game/play/GameManager.h"
#include "game/scenes/GamePlayScene.h"
#include "game/screens/TestAdView.h"
#include "game/widgets/JustButton.h"
#include "tests/game/authoring/AuthoringFixture.h"
#include "tests/support/FocusDriver.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver {
namespace {

using K = ObstacleKind;

// The map's row that holds z, counted from 1 at the bottom of the view.
std::string RowOf(int z) { return "row_" + std::to_string((z + 10) / 3 - AuthoringSession::firstRow + 1); }

// Each test starts from a freshly loaded authoring scene and works on it through named buttons,
// then reads the outcome from the message line, the text fields, the design or files on disk. The
// session is static and outlives a scene, so it is forgotten before the load and again at the end,
// or one test's level would leak into the next.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Forget has to come before Load, so that the scene opens on an empty session and not on
        // the level the previous test left.
        AuthoringSession::Forget();
        scene.Load();
    }
    void TearDown() override { AuthoringSession::Forget(); }
    // The design is looked up in the static session on each call, so a test gets the current one
    // even after a scene change has replaced the screen.
    LevelDesign& design() { return *AuthoringSession::design; }
    // Chooses the kind and presses the row of z, the map moved along to it first.
    void Put(const char* kind, int z) {
        // A row covers 3 units from z = -10, and 40 rows are in view. For z = 146 the row index is
        // 156 / 3 = 52; with firstRow 0 the view ends at 39, so one press of btnUp moves it to 20
        // and the button is row_33. z must lie on a row the map can scroll to, because the loops
        // end only once it is in view.
        ASSERT_TRUE(scene.Tap(std::string("kind") + kind));
        while ((z + 10) / 3 < AuthoringSession::firstRow) scene.Tap("btnDown");
        while ((z + 10) / 3 >= AuthoringSession::firstRow + 40) scene.Tap("btnUp");
        // A failed ASSERT leaves Put but not the test that called it, so the checks after a Put
        // still run. A placement that the design refuses is no failure here either: the row was
        // pressed all the same.
        ASSERT_TRUE(scene.Tap(RowOf(z))) << RowOf(z);
    }
    testing::AuthoringHarness scene;
};

// Both presses land on the same row, so the second one finds the wall of the first. The stair
// chosen in between shows that removal wins over placing: no stair appears, and the message names
// what was removed.
TEST_F(EditorTest, ARowPlacesTheChosenKindAndPressedAgainRemovesIt) {
    Put("Wall", 29);
    EXPECT_EQ(EntryOf(design().entries(), LevelEntry::Walls).obstruct, std::vector<int>{29});
    EXPECT_EQ(scene.Message(), "Placed a wall at 29");
    EXPECT_NE(scene.TextOf("txtFile").find("*"), std::string::npos) << "unsaved";
    scene.Tap("kindStair");
    scene.Tap(RowOf(29));  // what begins there goes, whatever is chosen
    EXPECT_TRUE(EntryOf(design().entries(), LevelEntry::Walls).obstruct.empty());
    EXPECT_EQ(scene.Message(), "Removed the wall at 29");
}

// Refusals are read from the message, and for the bridge the entries are checked too. Searching
// with rfind from position 0 can match only at the very start, so the text has to begin with
// "Refused: " and not merely contain it.
TEST_F(EditorTest, ARefusalChangesNothingAndSaysWhyOnScreen) {
    Put("Bridge", -7);
    EXPECT_TRUE(EntryOf(design().entries(), LevelEntry::Bridges).obstruct.empty());
    EXPECT_EQ(scene.Message().rfind("Refused: ", 0), 0u) << scene.Message();
    EXPECT_NE(scene.Message().find("too near the start"), std::string::npos);
    Put("CoinRow", 50);
    EXPECT_NE(scene.Message().find("only in a coin"), std::string::npos) << scene.Message();
    scene.Tap(RowOf(155));  // the chest's row, out of view: nothing there
    // The old message is cleared and the chosen kind set back to 0, meaning none, so that the text
    // found below can come only from the press on an empty row with nothing chosen.
    ToolBuildMap::Instance->Say("");
    BtnStatus::sttBtn = 0;
    scene.Tap(RowOf(20));
    EXPECT_NE(scene.Message().find("Choose a kind"), std::string::npos);
}

// A new level has 30 tiles of 6 units, so two presses give 32 tiles and 192 units. The road starts
// at -10, which puts the end of 27 tiles at 162 - 10 = 152, short of the chest at 155, while 28
// tiles reach 158. Of the last five presses one therefore works and four are refused.
TEST_F(EditorTest, TheKindTheLengthAndTheKeyAreSetByTheirButtons) {
    scene.Tap("btnRace");
    EXPECT_EQ(design().kind(), kRaceLevel);
    EXPECT_EQ(EntryOf(design().entries(), LevelEntry::Kind).index, kRaceIndex);
    scene.Tap("btnLonger");
    scene.Tap("btnLonger");
    EXPECT_EQ(design().roadTiles(), 32);
    EXPECT_EQ(scene.TextOf("txtRoad"), "32 tiles\n192 long");
    for (int i = 0; i < 3; ++i) scene.Tap("btnShorter");
    EXPECT_EQ(design().roadTiles(), 29);
    for (int i = 0; i < 5; ++i) scene.Tap("btnShorter");
    EXPECT_EQ(design().roadTiles(), 28) << "the chest at 155 keeps the road long enough";
    EXPECT_NE(scene.Message().find("the chest at 155 would be off its end at 152"), std::string::npos) << scene.Message();
    scene.Tap("btnKey");
    EXPECT_TRUE(design().key());
    // The key changes the level number the design is played as: a race without it is played as
    // level 2, as the PLAY test below sees, and with it as level 3.
    EXPECT_EQ(design().playLevel(), 3);
}

TEST_F(EditorTest, TheMapScrollsAlongTheRoadAndDrawsWhatLiesThere) {
    // z = 101 is row index 111 / 3 = 37, still among the first 40 rows, so Put does not scroll and
    // the view starts at row 0. The chest at 155 has index 55 and is out of view until the map
    // moves.
    Put("BigCar", 101);
    RoadMapView& map = *LevelEditor::Instance->map;
    // The labels are taken into one local list, so begin and end belong to the same vector, and
    // they are read anew at each call because scrolling changes them.
    auto shown = [&](const std::string& label) {
        const auto l = map.labelsShown();
        return std::find(l.begin(), l.end(), label) != l.end();
    };
    EXPECT_TRUE(shown("BIG CAR"));
    EXPECT_FALSE(shown("CHEST")) << "the chest at 155 is beyond the first rows";
    scene.Tap("btnUp");
    EXPECT_EQ(AuthoringSession::firstRow, 20);
    EXPECT_TRUE(shown("CHEST"));
    scene.Tap("btnUp");
    // The 30 tiles end at z = 170, which is row index 60. From 20 the view covers 20 to 59 and
    // just misses it; from 22 it covers 22 to 61, so the second press moves by 2 rows instead of
    // 20.
    EXPECT_EQ(AuthoringSession::firstRow, 22) << "no further than the road's end";
    EXPECT_TRUE(shown("END"));
    scene.Tap("btnDown");
    scene.Tap("btnDown");
    EXPECT_EQ(AuthoringSession::firstRow, 0);
}

// What the map shows is where the builder puts it: every tile, section and piece of a race
// level made here, on both lanes.
TEST_F(EditorTest, TheLevelIsDrawnWhereTheBuilderLaysIt) {
    scene.Tap("btnRace");
    // Ten more tiles make 40, to give room for pieces as far out as 236. The pieces are not placed
    // in order of z, so Put scrolls the map back down as well as up.
    for (int i = 0; i < 10; ++i) scene.Tap("btnLonger");
    Put("Bridge", 50);
    Put("Water", 104);
    Put("Curve", 146);
    Put("Wall", 29);
    Put("CircleSpin", 41);
    Put("MiniCar", 86);
    Put("JumpZone", 200);
    Put("Stair", 212);
    Put("Barrier", 236);
    ASSERT_TRUE(design().Faults().empty());
    // A refused Put would leave only a message behind. The count catches it before the comparison,
    // which would otherwise pass with that kind missing from both sides.
    ASSERT_EQ(design().Items().size(), 10u) << "three sections, six pieces and the chest";
    // The design is copied so that the comparison has its own level to read after the editor's
    // scene is unloaded and a second engine builds the road.
    const LevelDesign d = design();
    scene.Unload();

    engine::Host host;
    testing::BuildLevelOnly(host.engine(), d.entries());
    std::map<std::string, std::vector<glm::vec3>> built;
    // The copies are root objects, but for the bridges, which the lanes' road parents hold.
    for (const auto& go : host.engine().activeScene().objects()) {
        // Taking just root objects and children of the road parents keeps nested parts that happen
        // to share a name out of the lists.
        const engine::Transform* parent = go->transform().parent();
        if (!parent || parent->gameObject().name().starts_with("RoadParent"))
            built[go->name()].push_back(go->transform().position());
    }
    // Gives the sorted z of the copies of one name on one lane, less the distance from the start
    // of a piece to its object's own position: 12 for water and 9 for a curve. A name that was
    // never built yields an empty list, so a missing piece shows up as a mismatch.
    auto zs = [&](const std::string& name, float x, float dz = 0) {
        std::vector<float> out;
        for (const glm::vec3& p : built[name])
            if (std::abs(p.x - x) < 1e-3f) out.push_back(p.z - dz);
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const float lane : {0.f, -13.f}) {
        std::map<PieceKind, std::vector<float>> laid;
        // These lists are not sorted, unlike those from zs, so the comparison also requires the
        // design to list its road from near to far.
        for (const RoadPiece& p : d.road()) laid[p.kind].push_back(p.z0);
        EXPECT_EQ(zs("RoadTile", lane), laid[PieceKind::Tile]) << lane;
        EXPECT_EQ(zs("Bridge", lane), laid[PieceKind::Bridge]) << lane;
        EXPECT_EQ(zs("Water", lane, 12), laid[PieceKind::Water]) << lane;
        EXPECT_EQ(zs("CurveRoad", lane, 9), laid[PieceKind::Curve]) << lane;
        for (const Placed& p : d.Items()) {
            if (IsSection(p.kind) || p.kind == K::Chest) continue;
            static const std::map<K, std::string> kName = {{K::Wall, "Wall"}, {K::CircleSpin, "CircleSpin"},
                                                          {K::MiniCar, "MiniCar"}, {K::Stair, "Stair"},
                                                          {K::JumpZone, "JumpZone"}, {K::Barrier, "Barrier"}};
            // On the first lane x is read off the first copy built, so the check there is about z
            // and the number of copies. On the second lane x is fixed as well: -13, or -11 for the
            // spinning circle.
            const float x = lane == 0 ? built[kName.at(p.kind)].front().x : p.kind == K::CircleSpin ? -11.f : -13.f;
            EXPECT_EQ(zs(kName.at(p.kind), x), std::vector<float>{static_cast<float>(p.z)}) << Describe(p) << " lane " << lane;
        }
        EXPECT_EQ(zs("Chest", lane), std::vector<float>{static_cast<float>(d.chest())});
    }
    // The override is static and outlives this test, so it is emptied here to keep this level out
    // of a later play scene.
    LevelOverride::Clear();
}

// The first save picks a free name and the design keeps it, so a second save rewrites that file.
// After btnNew the level has no file yet, and since new_level is taken the next name is
// new_level_2.
TEST_F(EditorTest, SavesGoToTheEditorsFolderNeverOverAnotherLevel) {
    Put("Wall", 29);
    ASSERT_TRUE(scene.Tap("btnSaveLevel"));
    const auto first = scene.dataDir() / "levels" / "new_level.json";
    ASSERT_EQ(engine::ReadFile(first).value_or(""), design().FileText()) << scene.Message();
    EXPECT_TRUE(ParseLevelFile("new_level", design().FileText()).ok());
    EXPECT_EQ(scene.TextOf("txtFile"), "new_level.json");
    Put("Wall", 41);
    scene.Tap("btnSaveLevel");
    EXPECT_NE(engine::ReadFile(first).value_or("").find("[29,41]"), std::string::npos) << "the same file again";

    scene.Tap("btnNew");
    Put("Wall", 35);
    scene.Tap("btnSaveLevel");
    const auto second = scene.dataDir() / "levels" / "new_level_2.json";
    EXPECT_NE(engine::ReadFile(second).value_or("").find("[35]"), std::string::npos) << scene.Message();
    EXPECT_NE(engine::ReadFile(first).value_or("").find("[29,41]"), std::string::npos) << "the first stays";
    EXPECT_FALSE(std::filesystem::exists(scene.dataDir() / "Resources")) << "the tool's marker name is not taken";
}

// The first press on btnLoad only warns and leaves the wall in place; the second loads. A shipped
// level that is then saved lands in the data folder under its own name.
TEST_F(EditorTest, UnsavedWorkIsDroppedOnlyOnASecondPress) {
    Put("Wall", 29);
    scene.Tap("level_7");
    scene.Tap("btnLoad");
    EXPECT_EQ(EntryOf(design().entries(), LevelEntry::Walls).obstruct, std::vector<int>{29});
    EXPECT_NE(scene.Message().find("not saved"), std::string::npos) << scene.Message();
    scene.Tap("btnLoad");
    EXPECT_EQ(AuthoringSession::title, "Level_7 (shipped)");
    EXPECT_EQ(design().FileText(), engine::Resources::LoadText("Level_7").value_or(""));
    scene.Tap("btnSaveLevel");
    EXPECT_TRUE(std::filesystem::exists(scene.dataDir() / "levels" / "Level_7.json"));
}

TEST_F(EditorTest, PlayRunsTheEditedLevelAndTheButtonLeadsBack) {
    scene.Tap("btnRace");
    Put("Wall", 29);
    const std::string text = design().FileText();
    ASSERT_TRUE(scene.Tap("btnPlay"));
    // The press only asks for the scene change, and the next frame carries it out, so a frame has
    // to run before the active scene is checked.
    scene.Frame();
    ASSERT_EQ(scene.engine().activeScene().name(), kGamePlayScene);
    GameManager* gm = GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->haveBot) << "the edited race, not the record's level";
    EXPECT_EQ(DataUseInGame::gameData.userLevel, 2);
    ASSERT_TRUE(scene.Tap("btnEditor"));
    scene.Frame();
    ASSERT_EQ(scene.engine().activeScene().name(), kAuthoringScene);
    EXPECT_EQ(design().FileText(), text);
    // Coming back has to clean up: neither the object that carried the way back nor the override
    // may remain, or a later ordinary play would still run the edited level.
    EXPECT_EQ(engine::FindObjectOfType<EditorReturn>(true), nullptr);
    EXPECT_FALSE(LevelOverride::Get());
}

// The editor's main buttons by keys alone and by a pad alone: the kind, the length, the key, and
// PLAY into the play scene and "< EDITOR" back.
TEST_F(EditorTest, TheMainButtonsAreReachedByKeysAloneAndByAPadAlone) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "by pad" : "by keys");
        // The first round leaves a changed design behind, so the pad starts from a new session
        // too. Forgetting comes between Unload and Load for the same reason as in SetUp.
        scene.Unload();
        AuthoringSession::Forget();
        scene.Load();
        testing_support::FocusDriver drive(scene.engine());
        const int tiles = design().roadTiles();
        ASSERT_TRUE(drive.Press("btnRace", pad)) << drive.Focused();
        EXPECT_EQ(design().kind(), kRaceLevel);
        ASSERT_TRUE(drive.Press("btnLonger", pad)) << drive.Focused();
        EXPECT_EQ(design().roadTiles(), tiles + 1);
        const bool keyBefore = design().key();
        ASSERT_TRUE(drive.Press("btnKey", pad)) << drive.Focused();
        EXPECT_NE(design().key(), keyBefore) << scene.Message();
        ASSERT_TRUE(drive.Press("btnPlay", pad)) << drive.Focused();
        scene.Frame();
        ASSERT_EQ(scene.engine().activeScene().name(), kGamePlayScene);
        ASSERT_TRUE(drive.Press("btnEditor", pad)) << drive.Focused();
        scene.Frame();
        EXPECT_EQ(scene.engine().activeScene().name(), kAuthoringScene);
    }
}

// PLAY shows the banner (the play scene asks for it); back in the editor with "< EDITOR" the
// banner stays, and the message box and every button are above it.
TEST_F(EditorTest, BackFromPlayTheMessageBoxAndTheButtonsAreAboveTheBanner) {
    TestAdView* view = BuildTestAdView();
    ASSERT_TRUE(scene.Tap("btnPlay"));
    scene.Frame();
    view->SetBanner(true, "Test network");
    ASSERT_TRUE(scene.Tap("btnEditor"));
    scene.Frame();
    ASSERT_EQ(scene.engine().activeScene().name(), kAuthoringScene);
    const engine::Rect banner = view->banner->GetComponent<engine::RectTransform>()->screenRect();
    // A banner of no height would let the comparisons below pass without proving anything. Here y
    // is the lower edge of a rectangle and grows upwards, so the banner's top is y plus height.
    ASSERT_GT(banner.height, 0);
    const float top = banner.y + banner.height;
    engine::GameObject* box = scene.Object("messageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->GetComponent<engine::RectTransform>()->screenRect().y, top - 0.5f) << "the message box";
    int buttons = 0;
    for (engine::GameObject* root : scene.engine().activeScene().GetRootGameObjects())
        for (JustButton* b : root->GetComponentsInChildren<JustButton>()) {
            const engine::Rect r = b->rectTransform()->screenRect();
            // Buttons laid out with no area cannot be covered and are passed over. The count after
            // the loop makes sure that enough real ones were compared.
            if (r.width <= 0 || r.height <= 0) continue;
            ++buttons;
            EXPECT_GE(r.y, top - 0.5f) << b->gameObject().name();
        }
    EXPECT_GT(buttons, 20);
    view->SetBanner(false, "Test network");
    engine::Destroy(&view->gameObject());
    scene.Frame();
}

TEST_F(EditorTest, EditOpensTheFileAndSavesACopyInTheDataFolder) {
    engine::TempDir elsewhere("gv-edit");
    LevelDesign d(FootprintsFromTuning());
    ASSERT_TRUE(d.Place(K::MiniCar, 41).ok);
    const auto file = elsewhere / "my level.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene reads it; binary mode keeps the bytes equal to FileText.
    std::ofstream(file, std::ios::binary) << d.FileText();
    scene.Unload();
    AuthoringSession::Forget();
    // Set after Forget and before Load, since loading the scene is what opens the file. The save
    // then goes to the data folder with the space in the name turned into an underscore, and the
    // opened file keeps its bytes.
    AuthoringSession::editFile = file;
    scene.Load();
    EXPECT_EQ(AuthoringSession::title, "my level.json");
    EXPECT_EQ(design().FileText(), d.FileText());
    scene.Tap("btnSaveLevel");
    EXPECT_EQ(engine::ReadFile(scene.dataDir() / "levels" / "my_level.json").value_or(""), d.FileText()) << scene.Message();
    EXPECT_EQ(engine::ReadFile(file).value_or(""), d.FileText());
}

TEST_F(EditorTest, CheckRunsTheSimulatorOnTheLevelAsItStands) {
    AuthoringSession::simProgram = GV_SIM_PROGRAM;
    Put("Bridge", 50);
    Put("Wall", 29);
    ASSERT_TRUE(scene.Tap("btnCheck"));
    CheckRun* check = LevelEditor::Instance->check();
    ASSERT_NE(check, nullptr) << scene.Message();
    EXPECT_NE(scene.Message().find("CHECKING"), std::string::npos);
    // Wait blocks until the simulator has ended, and the frame after it lets the editor pick up
    // the result and replace the CHECKING message.
    check->Wait();
    scene.Frame();
    EXPECT_EQ(check->exitCode(), 0) << scene.Message();
    EXPECT_EQ(scene.Message().rfind("CHECK PASSED", 0), 0u) << scene.Message();
    EXPECT_NE(scene.Message().find("Wins with 0.500:10"), std::string::npos) << scene.Message();
    // A passed check still reports sizes that lose, here a runner too big for the bridge, so the
    // message holds more than the verdict.
    EXPECT_NE(scene.Message().find("too big on its bridge, the runner falls"), std::string::npos) << scene.Message();
    AuthoringSession::simProgram.clear();
}

TEST_F(EditorTest, ACheckThatCannotStartSaysWhy) {
    AuthoringSession::simProgram = scene.dataDir() / "no-simulator";
    scene.Tap("btnCheck");
    EXPECT_NE(scene.Message().find("cannot run"), std::string::npos) << scene.Message();
    AuthoringSession::simProgram.clear();
}

TEST(Wrap, BreaksAtSpacesWithinTheWidth) {
    // "one two" takes 7 characters and "three" would make it 13, so the line breaks; "three four"
    // is 10, one over the width of 9, and breaks again.
    EXPECT_EQ(Wrap("one two three four", 9), "one two\nthree\nfour");
    EXPECT_EQ(Wrap("a\nb", 9), "a\nb");
    EXPECT_EQ(Wrap("abcdefghijkl", 5), "abcdef\nghijkl");
}

}  // namespace
}  // namespace gulliver
