// The screens' painted pictures: their shapes are kept and painted, in order, when first shown.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/kit/Pictures.h"

namespace gulliver::pictures {
namespace {

TEST(Painter, PaintsItsShapesInOrderOnlyWhenThePictureIsFirstShown) {
    Painter p(20, 20);
    p.Fill(RoundedBox({0, 0}, {1, 1}, 0), {1, 0, 0, 1});   // all red
    p.Erase(Circle({0.5f, 0.5f}, 0.2f));                    // a hole in the middle
    p.Fill(Circle({0.1f, 0.5f}, 0.08f), {0, 0, 1, 0.5f});  // half-seen blue over the red
    const engine::SpritePtr s = p.Sprite("test");
    ASSERT_TRUE(s && s->texture);
    EXPECT_EQ(s->size(), glm::vec2(20, 20));
    EXPECT_TRUE(s->texture->rgba.empty()) << "nothing painted before it is shown";

    const std::vector<std::uint8_t>& px = s->texture->pixels();
    ASSERT_EQ(px.size(), 20u * 20u * 4u);
    auto at = [&](int x, int y) {
        const std::uint8_t* q = &px[(static_cast<size_t>(y) * 20 + static_cast<size_t>(x)) * 4];
        return std::array<int, 4>{q[0], q[1], q[2], q[3]};
    };
    EXPECT_EQ(at(0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(at(10, 10)[3], 0) << "erased";
    EXPECT_EQ(at(2, 10), (std::array<int, 4>{128, 0, 128, 255})) << "blended over what was painted first";
}

// Each shape is painted only inside its box: the pictures must come out exactly as when every
// pixel is sampled, whatever the shape's aspect, place or angles.
TEST(Painter, PaintsOnlyInsideEachShapesBoxAndTheSameAsEverywhere) {
    struct Case {
        const char* what;
        Painter::Inside shape;
        float aspect;  // the picture's width over its height
    };
    const Case cases[] = {
        {"circle over the edge", Circle({0.9f, 0.3f}, 0.25f, 2), 2},
        {"ring", Ring({0.4f, 0.6f}, 0.3f, 0.05f, 0.5f), 0.5f},
        {"rounded box", RoundedBox({0.2f, 0.1f}, {0.7f, 0.5f}, 0.08f, 1.5f), 1.5f},
        {"concave polygon", Polygon({{0.1f, 0.1f}, {0.9f, 0.2f}, {0.5f, 0.4f}, {0.8f, 0.9f}, {0.2f, 0.7f}}), 1},
        {"slanted segment", Segment({0.2f, 0.8f}, {0.7f, 0.15f}, 0.06f, 0.3f), 0.3f},
        {"half disc from its bottom middle", Wedge({0.5f, 1}, 0, 0.99f, -90, 90, 2), 2},
        {"rim zone", Wedge({0.5f, 1}, 0.8f, 0.95f, 12, 35, 2), 2},
        {"thin gap", Wedge({0.5f, 1}, 0.78f, 0.97f, -12.4f, -11.6f, 2), 2},
        {"wedge across straight up", Wedge({0.5f, 0.5f}, 0.1f, 0.45f, 340, 20), 1},
        {"wedge round the bottom", Wedge({0.5f, 0.5f}, 0.2f, 0.4f, 100, 260, 1.3f), 1.3f},
        {"smile", Wedge({0.5f, 0.82f}, 0.2f, 0.27f, -50, 50), 1},
    };
    for (const Case& c : cases) {
        const int h = 48, w = static_cast<int>(h * c.aspect);
        const auto paint = [&](const Painter::Inside& shape) {
            Painter p(w, h);
            p.Fill(shape, {0.2f, 0.6f, 1, 0.8f});
            return p.Sprite("test")->texture->pixels();
        };
        const std::vector<std::uint8_t> boxed = paint(c.shape);
        const std::vector<std::uint8_t> everywhere = paint(Painter::Inside(c.shape.contains));
        int covered = 0;
        for (size_t i = 3; i < boxed.size(); i += 4) covered += boxed[i] > 0 ? 1 : 0;
        EXPECT_GT(covered, 5) << c.what << ": the shape shows";
        EXPECT_TRUE(boxed == everywhere) << c.what << ": painting only its box changes the picture";
    }
}

}  // namespace
}  // namespace gulliver::pictures
