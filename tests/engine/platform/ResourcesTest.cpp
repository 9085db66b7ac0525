/*
 * Checks how text resources are found by bare name and how the assets folder itself is chosen. The
 * fixture builds a small assets tree and points the shared root in Resources at it, then clears
 * the root after the test. Tests that load text or change the root use that fixture, while those
 * of Places and Find work on paths passed in and leave the root alone.
 */
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TempDir.h"
#include "tests/engine/platform/Files.h"

#include <gtest/gtest.h>

namespace {

using engine::Resources;

class ResourcesTest : public testing::Test {
protected:
    // "both" exists three times with different text, so the text shows which file won. secret.json
    // lies beside the assets folder as a target for names that try to climb out, and folder.json
    // is a folder with a resource's file name.
    void SetUp() override {
        gvtest::WriteFile(dir / "assets/levels/Level_7.json", "[{\"index\":0}]");
        gvtest::WriteFile(dir / "assets/tuning.json", "{\"speed\":3}");
        gvtest::WriteFile(dir / "assets/credits.txt", "made by us");
        gvtest::WriteFile(dir / "assets/both.json", "json first");
        gvtest::WriteFile(dir / "assets/both.txt", "txt second");
        gvtest::WriteFile(dir / "assets/levels/both.json", "levels last");
        gvtest::WriteFile(dir / "assets/empty.txt", "");
        gvtest::WriteFile(dir / "secret.json", "outside the assets");
        std::filesystem::create_directories(dir / "assets/folder.json");
        Resources::SetRoot(dir / "assets");
    }
    // The root is static and would otherwise carry over into the next test. TearDown runs before
    // dir is destroyed, so the root is reset first.
    void TearDown() override { Resources::SetRoot({}); }

    engine::TempDir dir{"gv-platform"};
};

TEST_F(ResourcesTest, FindsByNameInTheDocumentedOrder) {
    const struct {
        const char* name;
        // An empty string means an empty file was found; nullopt means that nothing was.
        std::optional<std::string> text;
    } cases[] = {
        {"Level_7", "[{\"index\":0}]"},
        {"tuning", "{\"speed\":3}"},
        {"credits", "made by us"},
        {"both", "json first"},
        {"empty", ""},
        {"Level_99", std::nullopt},
        {"folder", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::LoadText(c.name), c.text) << c.name;
}

TEST_F(ResourcesTest, MissingResourceIsLoggedByName) {
    engine::Log::Capture log;
    EXPECT_EQ(Resources::LoadText("Level_36"), std::nullopt);
    EXPECT_TRUE(log.Contains("Level_36"));
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheFolderAreRejected) {
    // The explicit length of 9 keeps the NUL and the x: read as a C string this would be
    // "Level_7", a valid name. "levels/Level_7" is refused although that file exists, because
    // names may not contain a separator.
    const std::string names[] = {"",       "../secret",  "..",         "levels/Level_7", "levels\\Level_7",
                                 "/etc/passwd", "a..b", std::string("Level_7\0x", 9), std::string("\0", 1)};
    for (const std::string& n : names) {
        // A new capture for each name, so "rejected" cannot come from an earlier one.
        engine::Log::Capture log;
        EXPECT_FALSE(Resources::IsValidName(n)) << n;
        EXPECT_EQ(Resources::LoadText(n), std::nullopt) << n;
        EXPECT_TRUE(log.Contains("rejected")) << n;
    }
    EXPECT_TRUE(Resources::IsValidName("Level_7"));
    // A single dot is fine; two in a row are refused even in "a..b", which would not leave the
    // folder.
    EXPECT_TRUE(Resources::IsValidName("a.b"));
}

TEST_F(ResourcesTest, EmptyRootGoesBackToTheFolderBesideTheProgram) {
    Resources::SetRoot({});
    // On Linux this link leads to the running program, so the expected path does not depend on the
    // current directory.
    const std::filesystem::path exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // The build tree has the installed layout: <build>/tests/this -> <build>/share/gulliver/assets.
    EXPECT_EQ(Resources::Root(), (exeDir / ".." / "share/gulliver/assets").lexically_normal());
    // Needs the assets to be in the build tree before the test runs.
    EXPECT_TRUE(std::filesystem::is_regular_file(Resources::Root() / "tuning.json"));
}

// The program folder given here need not exist: the paths are worked out from it without looking
// at the disk. For the last place just the two final names are checked.
TEST(ResourcesPlaces, BesideTheProgramThenTheInstallLayoutThenTheShareFolder) {
    const std::vector<std::filesystem::path> places = Resources::Places("/opt/game/bin");
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0], "/opt/game/bin/assets");
    EXPECT_EQ(places[1], "/opt/game/share/gulliver/assets");
    EXPECT_EQ(places[2].filename(), "assets");
    EXPECT_EQ(places[2].parent_path().filename(), "gulliver");
}

TEST(ResourcesFind, TakesTheFirstPlaceThatIsAFolderOrNamesEveryPlaceLookedIn) {
    const struct {
        const char* name;
        std::vector<std::string> folders;  // made under the temporary folder
        std::vector<std::string> files;
        std::string found;  // empty: none
    } cases[] = {
        {"both", {"a", "b"}, {}, "a"},
        {"second only", {"b"}, {}, "b"},
        {"a file is not a folder", {}, {"a", "b"}, ""},
        {"none", {}, {}, ""},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so that a or b from an earlier case cannot be found.
        engine::TempDir dir("gv-assets");
        for (const std::string& f : c.folders) std::filesystem::create_directories(dir / f);
        for (const std::string& f : c.files) gvtest::WriteFile(dir / f, "x");
        std::string error;
        const std::filesystem::path found = Resources::Find({dir / "a", dir / "b"}, &error);
        if (!c.found.empty()) {
            EXPECT_EQ(found, dir / c.found) << c.name;
            continue;
        }
        EXPECT_EQ(found, std::filesystem::path()) << c.name;
        // The places appear in the order in which they were given.
        EXPECT_EQ(error, "No assets folder: looked in " + (dir / "a").string() + ", " + (dir / "b").string() +
                             " (give one with --assets DIR)")
            << c.name;
    }
}

TEST_F(ResourcesTest, AGivenFolderWinsAndAMissingOneIsRefused) {
    std::string error;
    EXPECT_FALSE(Resources::Locate(dir / "nowhere", &error));
    EXPECT_EQ(error, "--assets " + (dir / "nowhere").string() + ": not a folder");
    EXPECT_EQ(Resources::Root(), dir / "assets");  // left as it was
    // Speed 4 here against 3 in the fixture's file shows which root the text came from.
    gvtest::WriteFile(dir / "other/tuning.json", "{\"speed\":4}");
    EXPECT_TRUE(Resources::Locate(dir / "other", &error));
    EXPECT_EQ(Resources::LoadText("tuning"), "{\"speed\":4}");
}

}  // namespace
