#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::Resources;

class ResourcesTest : public testing::Test {
protected:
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
    void TearDown() override { Resources::SetRoot({}); }

    gvtest::TempDir dir;
};

TEST_F(ResourcesTest, FindsByNameInTheDocumentedOrder) {
    const struct {
        const char* name;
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
    const std::string names[] = {"",       "../secret",  "..",         "levels/Level_7", "levels\\Level_7",
                                 "/etc/passwd", "a..b", std::string("Level_7\0x", 9), std::string("\0", 1)};
    for (const std::string& n : names) {
        engine::Log::Capture log;
        EXPECT_FALSE(Resources::IsValidName(n)) << n;
        EXPECT_EQ(Resources::LoadText(n), std::nullopt) << n;
        EXPECT_TRUE(log.Contains("rejected")) << n;
    }
    EXPECT_TRUE(Resources::IsValidName("Level_7"));
    EXPECT_TRUE(Resources::IsValidName("a.b"));
}

TEST_F(ResourcesTest, EmptyRootRestoresTheBuiltInAssets) {
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), std::filesystem::path(GV_ASSETS_DIR));
}

}  // namespace
