// A label too long for its box shrinks, down to its minimum size, then breaks at spaces where the
// box is tall enough; past that it says it does not fit. What is drawn is what was fitted.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using ui_test::UiWorld;

// An empty path means no font was found; the tests that measure or draw text then skip, since
// every size they expect comes from real glyph widths.
bool HaveFont() { return !TextRaster::FontPath(FontStyle::Normal).empty(); }

// Puts a Text on a new box at the origin. The default size of 50 matters: the cases compare the
// fitted size with it, and three fifths of it, 30, is the smallest size allowed.
Text* Label(UiWorld& w, const std::string& text, glm::vec2 box, int size = 50) {
    auto* t = w.Box("label", {0, 0}, box)->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    return t;
}

TEST(TextFit, ShrinksThenWrapsThenSaysItDoesNotFit) {
    if (!HaveFont()) GTEST_SKIP() << "no font installed";
    UiWorld w;
    const std::string words = "REDUCE MOTION NOW";
    // The boxes are fractions of this measured extent, so the cases do not depend on which font is
    // installed.
    const glm::vec2 full = TextRaster::Measure(words, 50, FontStyle::Normal);
    struct Case {
        const char* what;
        glm::vec2 box;
        bool fits;
        int lines;
        bool shrunk;
    };
    // Width scales roughly with size. At 0.8 of the width a size near 40 fits, above the minimum
    // of 30. At 0.45 one line would need about 22, so the text must break, and 3.2 line heights
    // leave room for three lines at full size.
    const Case cases[] = {
        {"room to spare: as it is", full + glm::vec2(10, 10), true, 1, false},
        {"a little narrow: shrunk on one line", {full.x * 0.8f, full.y + 2}, true, 1, true},
        {"far too narrow but tall: wrapped", {full.x * 0.45f, full.y * 3.2f}, true, 3, false},
        {"far too narrow and flat: no fit", {full.x * 0.45f, full.y + 2}, false, 1, true},
        {"a word wider than the box: no fit", {full.x * 0.15f, full.y * 10}, false, 1, true},
    };
    for (const Case& c : cases) {
        Text* t = Label(w, words, c.box);
        const TextFit f = t->Fitted();
        EXPECT_EQ(f.fits, c.fits) << c.what;
        EXPECT_EQ(std::count(f.text.begin(), f.text.end(), '\n') + 1, c.lines) << c.what << ": " << f.text;
        EXPECT_EQ(f.size < 50, c.shrunk) << c.what << ": " << f.size;
        EXPECT_GE(f.size, t->minimumSize()) << c.what;
        if (f.fits) {
            EXPECT_LE(f.extent.x, c.box.x + 0.5f) << c.what;
            EXPECT_LE(f.extent.y, c.box.y + 0.5f) << c.what;
            // The largest size that fits: one size up does not.
            if (f.size < 50 && c.lines == 1) {
                // Width is what limits these cases, as the box is slightly taller than the
                // full-size line.
                EXPECT_GT(TextRaster::Measure(words, f.size + 1, FontStyle::Normal).x, c.box.x) << c.what;
            }
        }
    }
}

TEST(TextFit, PaddingIsKeptClearAtBothEnds) {
    if (!HaveFont()) GTEST_SKIP() << "no font installed";
    UiWorld w;
    const glm::vec2 full = TextRaster::Measure("LEVEL 12", 50, FontStyle::Normal);
    Text* t = Label(w, "LEVEL 12", full + glm::vec2(10, 10));
    EXPECT_EQ(t->Fitted().size, 50);
    t->padding = 30;  // a pill's round ends
    const TextFit f = t->Fitted();
    EXPECT_TRUE(f.fits);
    EXPECT_LT(f.size, 50);
    // The padding comes off both ends: 10 units of spare width less 2 x 30.
    EXPECT_LE(f.extent.x, full.x + 10 - 60 + 0.5f);
}

TEST(TextFit, TheMinimumSizeIsThreeFifthsUnlessGiven) {
    // No font check here: a bare Text is enough, as nothing is measured.
    Text t;
    t.fontSize = 50;
    EXPECT_EQ(t.minimumSize(), 30);
    t.minFontSize = 40;
    EXPECT_EQ(t.minimumSize(), 40);
    t.minFontSize = 80;  // never above the size itself
    EXPECT_EQ(t.minimumSize(), 50);
}

TEST(TextFit, TheDrawnLabelIsTheFittedOne) {
    if (!HaveFont()) GTEST_SKIP() << "no font installed";
    UiWorld w;
    const glm::vec2 full = TextRaster::Measure("ONE TWO THREE", 60, FontStyle::Normal);
    // Half the width is less than the minimum of three fifths can reach on one line, so the drawn
    // text has to be the broken one, not the label's own string.
    Text* t = Label(w, "ONE TWO THREE", {full.x * 0.5f, full.y * 3}, 60);
    const UiDrawList& list = w.ui.BuildDrawList();
    // One quad for the whole label. Vertices 0 and 2 are opposite corners, so their x difference
    // is the drawn width.
    ASSERT_EQ(list.vertices.size(), 4u);
    const float width = list.vertices[2].position.x - list.vertices[0].position.x;
    EXPECT_LE(width, full.x * 0.5f + 1) << "drawn wider than its box";
    // Compares addresses, so Render must return the same image for the same text, size, style and
    // anchor.
    EXPECT_EQ(list.batches[0].image, TextRaster::Render(t->Fitted().text, t->Fitted().size, FontStyle::Normal,
                                                         TextAnchor::MiddleCenter).get());
}

}  // namespace
}  // namespace engine
