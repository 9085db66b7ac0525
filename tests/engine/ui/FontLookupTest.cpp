// The game's font is found through fontconfig by its family name; a stand-in or no font at all
// is said in words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/TempDir.h"
#include "engine/platform/FontLookup.h"
#include "engine/ui/Text.h"

namespace {

using engine::FindFont;
using engine::FontMatch;

TEST(FontLookup, FindsDejaVuSansRegularAndBoldByName) {
    const struct {
        bool bold;
        const char* file;
    } cases[] = {{false, "DejaVuSans.ttf"}, {true, "DejaVuSans-Bold.ttf"}};
    for (const auto& c : cases) {
        const FontMatch m = FindFont("DejaVu Sans", c.bold);
        EXPECT_EQ(std::filesystem::path(m.file).filename(), c.file) << m.message;
        EXPECT_EQ(m.family, "DejaVu Sans");
        EXPECT_EQ(m.message, "");
        EXPECT_TRUE(std::filesystem::is_regular_file(m.file)) << m.file;
    }
    // Text drawing must resolve to the same file as the lookup.
    EXPECT_EQ(engine::TextRaster::FontPath(engine::FontStyle::Bold), FindFont("DejaVu Sans", true).file);
}

// Needs at least one installed font, whichever it is: the expected message is put together from
// the family and file that came back.
TEST(FontLookup, AMissingFamilyNamesTheStandIn) {
    const FontMatch m = FindFont("Gulliver No Such Family", false);
    ASSERT_FALSE(m.file.empty());
    EXPECT_NE(m.family, "Gulliver No Such Family");
    EXPECT_EQ(m.message, "\"Gulliver No Such Family\" is not installed; text is drawn with " + m.family + " (" + m.file +
                             "); install fonts-dejavu-core for the game's own look");
}

// fontconfig with a configuration that lists no font folder at all.
class NoFonts : public ::testing::Test {
protected:
    // The old value is copied into a string before setenv, since the pointer from getenv may not
    // outlive the change.
    void SetUp() override {
        if (const char* v = std::getenv("FONTCONFIG_FILE")) saved_ = v;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before fontconfig can read it. The cache folder sits in the temporary
        // directory too.
        std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << (dir / "cache").string()
                                          << "</cachedir></fontconfig>\n";
        setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
    }
    // An empty optional means the variable was not set before, so it is removed rather than set to
    // an empty string.
    void TearDown() override { saved_ ? setenv("FONTCONFIG_FILE", saved_->c_str(), 1) : unsetenv("FONTCONFIG_FILE"); }

    engine::TempDir dir{"gv-fonts"};
    std::optional<std::string> saved_;
};

// With no font to stand in, the file is empty and the message names the style as well as the
// family.
TEST_F(NoFonts, NoFontIsSaidInWords) {
    const FontMatch m = FindFont("DejaVu Sans", true);
    EXPECT_EQ(m.file, "");
    EXPECT_EQ(m.message,
              "No font for text: fontconfig finds no \"DejaVu Sans Bold\" nor any font to stand in (install fonts-dejavu-core)");
}

}  // namespace
