/*
 * Checks what the UI draws without looking at a screen: images and labels are placed in a UiWorld,
 * BuildDrawList() turns them into vertices, indices and batches, and the tests measure those.
 * Sprites and rasterised text are checked by their pixels in memory. TextRaster keeps one static
 * cache for the whole process, so the tests that count files or bytes clear it first. The last
 * test steps frames to move tweens along.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/platform/TempDir.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

// Sums half the absolute cross product of each triangle, so winding does not matter and flat
// triangles add nothing. Overlapping triangles count twice. A 200 x 100 quad is two triangles of
// 10000 each, 20000 in all.
float Area(const UiDrawList& list) {
    float a = 0;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const glm::vec2 p = list.vertices[list.indices[i]].position, q = list.vertices[list.indices[i + 1]].position,
                        r = list.vertices[list.indices[i + 2]].position;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

// The expected area is the clamped amount times 20000: 0.3 gives 6000, and 1.7 counts as 1 and
// gives 20000.
struct FillCase {
    FillMethod method;
    int origin;
    float amount;
    float expectedArea;  // of a 200 x 100 image
};

class ImageFill : public testing::TestWithParam<FillCase> {};

// Area tells how much is drawn, not where: the different origins show only that the starting side
// leaves the amount unchanged.
TEST_P(ImageFill, DrawsTheFilledFraction) {
    const FillCase c = GetParam();
    UiWorld w;
    Image* img = w.ImageBox("bar", {0, 0}, {200, 100});
    img->type = ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount(c.amount);
    EXPECT_NEAR(Area(w.ui.BuildDrawList()), c.expectedArea, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Fills, ImageFill,
                         testing::Values(FillCase{FillMethod::Horizontal, 0, 0.5f, 10000},
                                         FillCase{FillMethod::Horizontal, 1, 0.25f, 5000},
                                         FillCase{FillMethod::Vertical, 0, 0.3f, 6000},
                                         FillCase{FillMethod::Radial360, 0, 0.25f, 5000},
                                         FillCase{FillMethod::Radial360, 2, 0.75f, 15000},
                                         FillCase{FillMethod::Radial360, 3, 0.125f, 2500},
                                         FillCase{FillMethod::Radial360, 1, 1.7f, 20000},   // clamped to full
                                         FillCase{FillMethod::Horizontal, 0, -0.2f, 0}));   // clamped to empty

// A plain TEST may share the fixture's name, because the parameterised cases are registered under
// Fills/ImageFill.
TEST(ImageFill, AmountIsClampedToTheUnitRange) {
    UiWorld w;
    Image* img = w.ImageBox("img", {0, 0}, {10, 10});
    const std::pair<float, float> cases[] = {{1.7f, 1}, {-0.2f, 0}, {0.35f, 0.35f}};
    for (auto [in, out] : cases) {
        img->fillAmount(in);
        EXPECT_FLOAT_EQ(img->fillAmount(), out) << in;
    }
}

// At half fill the quad ends at x = 100 of 200 and the texture at u = 0.5, so the picture is cut
// off and not squeezed. Four vertices mean one quad: a filled image is not sliced, even with a
// rounded sprite.
TEST(ImageFill, HorizontalFillCutsTheTextureWithTheRectangle) {
    UiWorld w;
    Image* img = w.ImageBox("img", {0, 0}, {200, 100});
    img->sprite = Sprites::RoundedRect(64, 32, 8);
    img->type = ImageType::Filled;
    img->fillAmount(0.5f);
    const UiDrawList& list = w.ui.BuildDrawList();
    ASSERT_EQ(list.vertices.size(), 4u);
    float maxU = 0, maxX = 0;
    for (const UiVertex& v : list.vertices) {
        maxU = std::max(maxU, v.uv.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_FLOAT_EQ(maxU, 0.5f);
    EXPECT_FLOAT_EQ(maxX, 100.f);
}

// The Top canvas is made first but sorts last through its order of 1, so creation order alone
// cannot pass this test.
TEST(DrawList, FollowsSortOrderAndHierarchyBatchesByImageAndAppliesGroupAlpha) {
    UiWorld w;
    GameObject* top = NewObject("Top");
    top->AddComponent<Canvas>()->sortingOrder = 1;
    const SpritePtr circle = Sprites::Circle(16);
    Image* onTop = w.ImageBox("onTop", {0, 0}, {10, 10}, &top->transform());
    onTop->color = {1, 0, 0, 1};
    Image* a = w.ImageBox("a", {0, 0}, {10, 10});
    Image* b = w.ImageBox("b", {20, 0}, {10, 10});
    a->sprite = b->sprite = circle;
    b->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* hidden = w.ImageBox("hidden", {40, 0}, {10, 10});
    hidden->gameObject().SetActive(false);

    const UiDrawList& list = w.ui.BuildDrawList();
    ASSERT_EQ(list.batches.size(), 2u);  // a and b share the circle; the red square comes last
    EXPECT_EQ(list.batches[0].image, circle->texture.get());
    // Two quads of 6 indices each; the inactive image adds none.
    EXPECT_EQ(list.batches[0].indexCount, 12u);
    // An image with no sprite is batched under a null texture.
    EXPECT_EQ(list.batches[1].image, nullptr);
    // Vertices 0 to 3 belong to a, so 4 is the first of b, whose group halves its alpha.
    EXPECT_FLOAT_EQ(list.vertices[4].color.a, 0.5f);
    EXPECT_EQ(list.vertices.back().color, glm::vec4(1, 0, 0, 1));
}

// SetNativeSize() takes the sprite's 60 x 40. Stretched to 300 x 200 and sliced, it becomes nine
// quads of 4 vertices, 36 in all, and their areas must still add up to 60000, with no gaps or
// overlaps.
TEST(Sprites, SetNativeSizeAndNineSlicing) {
    UiWorld w;
    Image* img = w.ImageBox("panel", {0, 0}, {10, 10});
    img->sprite = Sprites::RoundedRect(60, 40, 12);
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), glm::vec2(60, 40));
    img->rectTransform()->sizeDelta = {300, 200};
    img->type = ImageType::Sliced;
    const UiDrawList& list = w.ui.BuildDrawList();
    EXPECT_EQ(list.vertices.size(), 36u);
    EXPECT_NEAR(Area(list), 300 * 200, 1);
}

TEST(Sprites, ProceduralShapesAreWhiteAndTransparentOutside) {
    const SpritePtr r = Sprites::RoundedRect(40, 20, 8);
    // Four bytes a pixel, row by row, alpha last: (20, 10) in a 40 wide image is byte (10 * 40 +
    // 20) * 4 + 3 = 1683. It goes through pixels() because rgba may still be empty.
    auto alpha = [](const SpritePtr& s, int x, int y) { return s->texture->pixels()[(static_cast<size_t>(y) * s->texture->width + x) * 4 + 3]; };
    EXPECT_EQ(alpha(r, 0, 0), 0);      // rounded-off corner
    EXPECT_EQ(alpha(r, 20, 10), 255);  // middle
    EXPECT_EQ(r->border, glm::vec4(8));
    const SpritePtr star = Sprites::Icon(IconShape::Star, 32);
    EXPECT_EQ(alpha(star, 16, 16), 255);
    EXPECT_EQ(alpha(star, 0, 31), 0);

    // Drawn when first shown, not when made: a run that shows nothing pays nothing.
    const SpritePtr dot = Sprites::Circle(37);
    // The size is known before anything is drawn, so layout does not force the drawing.
    EXPECT_EQ(dot->size(), glm::vec2(37, 37));
    // Has to come before the first pixels() call, which does the drawing.
    EXPECT_TRUE(dot->texture->rgba.empty());
    EXPECT_EQ(dot->texture->pixels().size(), 37u * 37u * 4u);
    EXPECT_EQ(alpha(dot, 18, 18), 255);
    EXPECT_EQ(alpha(dot, 0, 0), 0);
}

TEST(Sprites, LoadsAPngAndNamesAFileItCannotRead) {
    const engine::TempDir dir("gv-ui");
    const std::string file = (dir / "tile.png").string();
    // Two rows of three RGBA pixels; the row stride given to the writer is 3 * 4 = 12 bytes.
    const unsigned char px[2 * 3 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                         9, 9, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_NE(stbi_write_png(file.c_str(), 3, 2, 4, px, 3 * 4), 0);
    std::string error;
    SpritePtr s = Sprites::LoadPng(file, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->size(), glm::vec2(3, 2));
    // Byte 4 * 1 + 1 = 5 is the green channel of the second pixel.
    EXPECT_EQ(s->texture->rgba[4 * 1 + 1], 255);  // second pixel is green

    // A failed load returns null and puts the file's name in the error.
    EXPECT_FALSE(Sprites::LoadPng((dir / "missing.png").string(), &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
}

// Comparing pointers shows the cache at work: the same text, size and style give back the very
// same image, while bold gives another, wider one. A second line must add more than half the
// height of one line, and empty text gives null instead of an empty image.
TEST(Text, RasterisesWithoutAWindowAndCachesByTextSizeAndStyle) {
    UiImagePtr a = TextRaster::Render("LEVEL 7", 40, FontStyle::Normal, TextAnchor::MiddleCenter);
    ASSERT_TRUE(a);
    EXPECT_GT(a->width, 40);
    EXPECT_GT(a->height, 20);
    EXPECT_TRUE(std::any_of(a->rgba.begin() + 3, a->rgba.end(), [](std::uint8_t v) { return v > 200; }));
    EXPECT_EQ(TextRaster::Render("LEVEL 7", 40, FontStyle::Normal, TextAnchor::MiddleCenter), a);
    UiImagePtr bold = TextRaster::Render("LEVEL 7", 40, FontStyle::Bold, TextAnchor::MiddleCenter);
    ASSERT_TRUE(bold);
    EXPECT_NE(bold, a);
    EXPECT_GT(bold->width, a->width);
    UiImagePtr two = TextRaster::Render("GET 3X!\n300", 40, FontStyle::Normal, TextAnchor::MiddleCenter);
    ASSERT_TRUE(two);
    EXPECT_GT(two->height, a->height * 3 / 2);
    EXPECT_FALSE(TextRaster::Render("", 40, FontStyle::Normal, TextAnchor::MiddleCenter));
}

// Linux only, through /proc. The iterator's own descriptor is counted as well, but equally in
// every call, so two counts can be compared.
int OpenDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// Every window size asks for new pixel sizes; each font file stays open once, set to the size in use.
TEST(Text, ManySizesKeepOneOpenFilePerFontAndDrawEachSizeAsAtFirst) {
    if (TextRaster::FontPath(FontStyle::Normal).empty()) GTEST_SKIP() << "no font installed";
    TextRaster::ClearCache();
    UiImagePtr first = TextRaster::Render("Level 12", 37, FontStyle::Normal, TextAnchor::MiddleCenter);
    ASSERT_TRUE(first);
    // Bold is drawn once here so that both font files are already open when the descriptors are
    // counted.
    ASSERT_TRUE(TextRaster::Render("Level 12", 37, FontStyle::Bold, TextAnchor::MiddleCenter));
    const int open = OpenDescriptors();
    // 30 sizes in two styles, 60 renders; one file left open for each size would show up in the
    // count below.
    for (int px = 12; px < 72; px += 2)
        for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
            ASSERT_TRUE(TextRaster::Render("Level 12", px, style, TextAnchor::MiddleCenter)) << px;
            EXPECT_GT(TextRaster::Measure("Level 12", px, style).x, 0.f);
        }
    EXPECT_EQ(OpenDescriptors(), open);
    // Forces a real second rendering. The first image is still held here, so its address cannot be
    // reused and the pointers must differ, while the pixels must match although the font has been
    // through other sizes since.
    TextRaster::ClearCache();
    UiImagePtr again = TextRaster::Render("Level 12", 37, FontStyle::Normal, TextAnchor::MiddleCenter);
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->width, first->width);
    EXPECT_EQ(again->height, first->height);
    EXPECT_EQ(again->rgba, first->rgba);
}

// Labels of window sizes left behind make way; the ones still drawn stay cached (the same picture).
TEST(Text, TheLabelCacheKeepsWhatIsDrawnAndDropsSizesLeftBehind) {
    if (TextRaster::FontPath(FontStyle::Normal).empty()) GTEST_SKIP() << "no font installed";
    TextRaster::ClearCache();
    UiImagePtr kept = TextRaster::Render("LEVEL 7", 40, FontStyle::Bold, TextAnchor::MiddleCenter);
    ASSERT_TRUE(kept);
    // The peak is taken after every size, since a last reading alone would miss an overrun that
    // was trimmed later.
    size_t most = 0;
    for (int px = 20; px < 70; ++px) {  // a window size each, drawn for 400 frames
        for (int frame = 0; frame < 400; ++frame) {
            for (const char* label : {"PROGRESS CANNOT BE SAVED", "NO THANKS", "GET 3X!\n300"})
                ASSERT_TRUE(TextRaster::Render(label, px, FontStyle::Normal, TextAnchor::MiddleCenter));
            // Asking for this label in each frame is what marks it as still drawn; a different
            // pointer would mean it was dropped and rendered again.
            ASSERT_EQ(TextRaster::Render("LEVEL 7", 40, FontStyle::Bold, TextAnchor::MiddleCenter), kept) << px;
        }
        most = std::max(most, TextRaster::cacheBytes());
    }
    // 50 sizes of these labels are some 15 MB; the cache keeps its 2 MB and the last few sizes.
    EXPECT_LE(most, size_t{3} << 20);
    EXPECT_GT(most, size_t{1} << 20) << "the sizes drawn fill it first";
    // Each size brings three labels, so 16 entries are the kept label and five sizes' worth, far
    // below the 151 different labels drawn.
    EXPECT_LE(TextRaster::cacheSize(), 16u);
}

// The label sits in an 800 x 200 box on a canvas drawn at half scale. The quad starts at the box's
// lower left corner and is as wide as the image itself, so one texel covers one pixel and the text
// is not stretched to the box.
TEST(Text, DrawsAtTheScreensPixelSizeAlignedInItsRectangle) {
    UiWorld w(540, 960);
    RectTransform* rt = w.Box("label", {0, 0}, {800, 200});
    auto* t = rt->gameObject().AddComponent<Text>();
    t->text = "100";
    t->fontSize = 60;
    t->alignment = TextAnchor::LowerLeft;
    const UiDrawList& list = w.ui.BuildDrawList();
    ASSERT_EQ(list.vertices.size(), 4u);
    const UiImage* img = list.batches[0].image;
    ASSERT_NE(img, nullptr);
    // Equal pointers also show that the draw list took its image from the cache.
    EXPECT_EQ(img, t->Rasterise(0.5f).get());  // rasterised at 30 px for a half-scale canvas
    EXPECT_EQ(list.vertices[0].position, glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(list.vertices[2].position.x, static_cast<float>(img->width));
}

// Thirty frames are half of the one second tween, so x is near -62.5. Seventy are past its end,
// where it must rest on exactly -125 and not overshoot.
TEST(UiTweens, MoveTheAnchoredPositionAndDieWithTheirObject) {
    UiWorld w;
    RectTransform* rt = w.Box("btn", {0, 0}, {10, 10});
    UiTweens::MoveAnchoredX(*rt, -125, 1.0f);
    for (int i = 0; i < 30; ++i) w.Frame();
    EXPECT_NEAR(rt->anchoredPosition.x, -62.5f, 1.5f);
    for (int i = 0; i < 40; ++i) w.Frame();
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -125);

    Image* img = w.ImageBox("img", {0, 0}, {10, 10});
    UiTweens::Alpha(*img, 0, 1.0f);
    // Killed before any frame has run, so the alpha must still be its starting 1 after the next
    // one.
    Tweens::Kill(img->gameObject());
    w.Frame();
    EXPECT_FLOAT_EQ(img->color.a, 1);
}

}  // namespace
