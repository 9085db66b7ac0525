// The screens' painted pictures: their shapes are kept and painted, in order, when first shown.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/scenes/kit/Pictures.h"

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

}  // namespace
}  // namespace gulliver::pictures
