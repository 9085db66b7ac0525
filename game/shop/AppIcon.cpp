/*
 * Draws the app icon as RGBA bytes by laying a picture of a posed 3D runner over a painted
 * background. BuildIconFigure makes the figure once, and DrawAppIcon can then draw it at several
 * sizes, since it does not destroy it. Both layers are made at the same size, so they can be
 * blended byte by byte.
 */
#include "game/shop/AppIcon.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/art/ModelKit.h"
#include "game/art/Palette.h"
#include "game/art/RunnerModel.h"
#include "game/art/RunnerPose.h"
#include "game/kit/Pictures.h"
#include "game/shop/ItemPictures.h"
#include "game/shop/ModelPicture.h"

namespace gulliver::shop {

namespace {

using gulliver::pictures::Painter;

constexpr glm::vec4 kSky{0.36f, 0.62f, 0.98f, 1};
constexpr glm::vec4 kSkyLow{0.70f, 0.85f, 1.f, 1};
constexpr glm::vec4 kRoad{0.99f, 0.96f, 0.89f, 1};  // the road's cream
constexpr glm::vec4 kRoadEdge{1.f, 0.55f, 0.22f, 1};
constexpr glm::vec4 kRunner{1.f, 0.38f, 0.40f, 1};  // "Cherry", the first body colour
constexpr int kCrown = 1;                           // the head accessory worn

// The tile: sky over a road that runs away to the horizon, inside a rounded square.
std::vector<std::uint8_t> Tile(int size) {
    const Painter::Inside tile = gulliver::pictures::RoundedBox({0.03f, 0.03f}, {0.97f, 0.97f}, 0.2f);
    // Cuts a shape to the rounded tile: a point must lie in both, and the bounds shrink to their
    // overlap. The road polygons need this, as they run past the tile's edges.
    auto within = [tile](const Painter::Inside& shape) {
        return Painter::Inside([tile, shape](glm::vec2 p) { return tile.contains(p) && shape.contains(p); },
                               glm::max(tile.min, shape.min), glm::min(tile.max, shape.max));
    };
    Painter p(size, size);
    p.Fill(tile, kSky);
    p.Fill(within(Painter::Inside([](glm::vec2 q) { return q.y > 0.45f; })), kSkyLow);
    // Painted before the narrower cream road, which leaves this colour showing as a border: 0.02
    // wide at the horizon and 0.10 at the near end.
    p.Fill(within(gulliver::pictures::Polygon({{0.40f, 0.45f}, {0.60f, 0.45f}, {1.05f, 1.f}, {-0.05f, 1.f}})), kRoadEdge);
    p.Fill(within(gulliver::pictures::Polygon({{0.42f, 0.45f}, {0.58f, 0.45f}, {0.95f, 1.f}, {0.05f, 1.f}})), kRoad);
    return p.Sprite("Icon")->texture->pixels();
}

// The runner mid-stride with the crown on, filling the tile's middle.
std::vector<std::uint8_t> Runner(engine::GameObject& root, int size) {
    auto img = engine::NewUiImage(size, size);
    gulliver::shop::PictureCamera cam = gulliver::shop::RunnerCamera();
    cam.frameMin = {-0.85f, 0.f, -0.85f};
    cam.frameMax = {0.85f, 2.75f, 0.85f};
    cam.margin = 0.1f;
    // Small icons get more samples per pixel: 128 gives 8, 256 gives 4, and 1024 gives 1, raised
    // to 2. The size must be above zero, as it divides here.
    cam.supersample = std::clamp(1024 / size, 2, 8);
    cam.outline = {0.13f, 0.13f, 0.18f, 0.9f};
    // The outline grows with the icon, 2 at size 192, but never drops below 1.
    cam.outlineWidth = std::max(1.f, static_cast<float>(size) / 96);
    gulliver::shop::Paint(*img, gulliver::shop::Gather(root), cam);
    return img->pixels();
}

// Straight-alpha `top` over `bottom`, in place.
void Over(std::vector<std::uint8_t>& bottom, const std::vector<std::uint8_t>& top) {
    // Stops at the shorter buffer, so bottom pixels without a partner stay unchanged.
    for (size_t i = 0; i + 3 < bottom.size() && i + 3 < top.size(); i += 4) {
        const float ta = top[i + 3] / 255.f, ba = bottom[i + 3] / 255.f;
        const float oa = ta + ba * (1 - ta);
        for (size_t k = 0; k < 3; ++k) {
            // The colours are not premultiplied, so the weighted sum is divided by the resulting
            // alpha. Take 200 over 100, both at half alpha: oa is 0.75 and the colour (100 + 25) /
            // 0.75, about 167. Where both are clear, 0 avoids a division by zero.
            const float c = oa > 0 ? (top[i + k] * ta + bottom[i + k] * ba * (1 - ta)) / oa : 0;
            bottom[i + k] = static_cast<std::uint8_t>(std::clamp(c, 0.f, 255.f) + 0.5f);
        }
        bottom[i + 3] = static_cast<std::uint8_t>(std::clamp(oa, 0.f, 1.f) * 255 + 0.5f);
    }
}

}  // namespace

engine::GameObject& BuildIconFigure() {
    using gulliver::art::Mat;
    engine::GameObject& root = *engine::NewObject("IconRunner");
    gulliver::art::Paint body{"IconRunnerBody", kRunner};
    gulliver::art::RunnerPose* pose = gulliver::art::BuildRunner(root, nullptr, {true, Mat(body), nullptr});
    // Hung from the head, so the crown follows whatever pose the head and torso take.
    engine::GameObject* crown = engine::NewObject("IconCrown", &pose->head->transform());
    crown->transform().localPosition({0, gulliver::art::kHeadTop, 0});
    gulliver::art::AddHeadAccessory(*crown, kCrown);
    // Mid-stride: one leg and the other arm forward.
    pose->legL->transform().localRotation(engine::Euler(-28, 0, 0));
    pose->legR->transform().localRotation(engine::Euler(24, 0, 0));
    pose->armL->transform().localRotation(engine::Euler(30, 0, 0));
    pose->armR->transform().localRotation(engine::Euler(-34, 0, -8));
    pose->torso->transform().localRotation(engine::Euler(6, 0, 0));
    return root;
}

std::vector<std::uint8_t> DrawAppIcon(engine::GameObject& figure, int size) {
    // The tile must be the bottom layer: Over writes its result into its first argument.
    std::vector<std::uint8_t> rgba = Tile(size);
    Over(rgba, Runner(figure, size));
    return rgba;
}

}  // namespace gulliver::shop
