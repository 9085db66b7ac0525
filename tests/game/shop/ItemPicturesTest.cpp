// The pictures drawn from the game's models: every item's cell picture shows its item and no
// two are alike, each head accessory and body colour changes the runner itself, and the
// rasterizer frames, lights and culls as a picture needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/PlayerController.h"
#include "game/shop/ItemPictures.h"
#include "game/shop/ModelPicture.h"
#include "tests/game/shop/ShopSceneFixture.h"

namespace gulliver::testing {
namespace {

// A view of an image's bytes that owns nothing: the image must outlive it. In a nested call such
// as Of(*Picture(...)) the temporary image lasts until the end of the full expression, which is
// long enough.
struct Pixels {
    int w = 0, h = 0;
    const std::vector<std::uint8_t>* rgba = nullptr;
    glm::vec4 At(int x, int y) const {
        // Rows follow one another with four bytes a pixel: in a picture 64 wide, (32, 32) starts
        // at byte (32 * 64 + 32) * 4 = 8320. Nothing checks the range.
        const std::uint8_t* p = &(*rgba)[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
    }
};
Pixels Of(const engine::UiImage& img) { return {img.width, img.height, &img.pixels()}; }

// The share of pixels more than half opaque; soft edge pixels count only from there on.
float Coverage(const Pixels& p) {
    int n = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) n += p.At(x, y).a > 0.5f ? 1 : 0;
    return static_cast<float>(n) / static_cast<float>(p.w * p.h);
}

// How far the brightness of the opaque pixels spreads, as a share of the brightest: shading and
// the outline spread it, a flat box would not.
float Spread(const Pixels& p) {
    // The limits start crossed, so the first opaque pixel sets both. With none, hi stays 0 and the
    // result is 0 instead of a division by zero. Brightness from 0.2 to 0.8 gives 0.6 / 0.8 =
    // 0.75.
    float lo = 1, hi = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const glm::vec4 c = p.At(x, y);
            // Pixels on a soft edge are left out, so that transparency is not taken for shading.
            if (c.a < 0.9f) continue;
            const float l = std::max({c.r, c.g, c.b});
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    return hi > 0 ? (hi - lo) / hi : 0;
}

// The share of pixels whose colour or coverage differs clearly between two pictures of a size.
float Differ(const Pixels& a, const Pixels& b) {
    // Both pictures are read with the size of the first, so the second must not be smaller.
    int n = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            // Colours are weighted by their alpha before they are compared, so a colour hidden in
            // a fully transparent pixel makes no difference. Alpha itself is multiplied by 1 and
            // compared as it is.
            const glm::vec4 d = glm::abs(a.At(x, y) * glm::vec4(glm::vec3(a.At(x, y).a), 1) -
                                         b.At(x, y) * glm::vec4(glm::vec3(b.At(x, y).a), 1));
            n += std::max({d.r, d.g, d.b, d.a}) > 0.2f ? 1 : 0;
        }
    return static_cast<float>(n) / static_cast<float>(a.w * a.h);
}

// The mean colour of the opaque pixels in the middle ninth.
glm::vec3 Middle(const Pixels& p) {
    // For a side of 64 this covers pixels 21 to 41. If none of them is opaque, the result is
    // black.
    glm::vec3 sum{0.f};
    int n = 0;
    for (int y = p.h / 3; y < 2 * p.h / 3; ++y)
        for (int x = p.w / 3; x < 2 * p.w / 3; ++x)
            if (const glm::vec4 c = p.At(x, y); c.a > 0.9f) {
                sum += glm::vec3(c);
                ++n;
            }
    return n ? sum / static_cast<float>(n) : sum;
}

class ItemPictures : public ShopScene {};

TEST_F(ItemPictures, EveryCellPictureShowsItsItemAndNoTwoAreAlike) {
    Load({});
    std::vector<const engine::UiImage*> pictures;
    for (int kind : {0, 1}) {
        // Kind 0 is the body colours and kind 1 the head accessories, each with a list of its own
        // length.
        const size_t n = kind == 0 ? shop->listInfoColor.size() : shop->listInfoHead.size();
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(i));
            engine::SpritePtr s = shop::ItemPicture(*shop, kind, static_cast<int>(i));
            ASSERT_NE(s, nullptr);
            const Pixels p = Of(*s->texture);
            EXPECT_EQ(p.w, shop::kItemPictureSize);
            const float cover = Coverage(p);
            EXPECT_GT(cover, 0.12f) << "the model fills the picture";
            EXPECT_LT(cover, 0.85f) << "a shape, not a box";
            EXPECT_GT(Spread(p), 0.4f) << "lit and shaded, not flat";
            // The same sprite must come back, not merely an equal one.
            EXPECT_EQ(shop::ItemPicture(*shop, kind, static_cast<int>(i)), s) << "drawn once";
            // The raw pointer is used after `s` has gone out of scope, so the comparison below
            // relies on the shop's pictures being kept.
            pictures.push_back(s->texture.get());
        }
    }
    // Starting at a + 1 takes each pair once and no picture against itself. More than 3 % of the
    // pixels must differ clearly.
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(Differ(Of(*pictures[a]), Of(*pictures[b])), 0.03f) << a << " and " << b;
}

TEST_F(ItemPictures, AColourPictureIsTheRunnerInThatColour) {
    Load({});
    for (size_t i = 0; i < shop->listMaterialBody.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 want = glm::vec3(shop->listMaterialBody[i]->color);
        const glm::vec3 got = Middle(Of(*shop::ItemPicture(*shop, 0, static_cast<int>(i))->texture));
        // Shading changes the brightness, not the hue: the mean is a multiple of the colour.
        const float k = glm::dot(got, want) / glm::dot(want, want);
        // k is the brightness that brings the wanted colour closest to the measured one. For (1,
        // 0.5, 0) measured as (0.8, 0.4, 0), k is 1 / 1.25 = 0.8 and nothing is left over. A low k
        // means a picture too dark, and a large remainder means another hue.
        EXPECT_GT(k, 0.5f);
        EXPECT_LT(glm::length(got - k * want), 0.12f) << got.r << " " << got.g << " " << got.b;
    }
}

TEST_F(ItemPictures, EachHeadAccessoryAndBodyColourIsDistinctOnTheRunnerItself) {
    Load({});
    PlayerController* player = PlayerController::Instance.get();
    ASSERT_NE(player, nullptr);
    shop::PictureCamera cam = shop::RunnerCamera();
    // One fixed frame for all shots keeps the runner at the same place and scale. A frame that
    // followed the size of each accessory would move the whole figure and make any two looks
    // differ.
    cam.frameMin = {-0.85f, 0.f, -0.85f};
    cam.frameMax = {0.85f, 2.75f, 0.85f};
    // SetInfo takes the selection from the game data, so the ids must be set before each shot.
    auto shoot = [&] {
        player->SetInfo();
        Step();  // the pose gives the limbs the body's colour
        return shop::Picture(160, 240, shop::Gather(player->gameObject()), cam);
    };
    std::vector<std::shared_ptr<engine::UiImage>> looks;
    GameData& d = DataUseInGame::gameData;
    for (int h = 0; h < static_cast<int>(player->head.size()); ++h) {
        d.selectedHeadID = h;
        looks.push_back(shoot());
        // Choosing one accessory must also switch the previous one off, otherwise they would pile
        // up from shot to shot.
        for (int k = 0; k < static_cast<int>(player->head.size()); ++k)
            EXPECT_EQ(player->head[static_cast<size_t>(k)]->activeSelf(), k == h);
    }
    // No accessory is selected from here on, and those still on are hidden by hand, so the colour
    // shots differ in the body alone.
    d.selectedHeadID = -1;
    for (auto& h : player->head) h->SetActive(false);
    for (int c = 0; c < static_cast<int>(player->colorMat.size()); ++c) {
        d.selectedColorID = c;
        looks.push_back(shoot());
    }
    // The list holds accessories and colours together, so the two groups are compared with each
    // other too. A share of 0.004 of 160 * 240 pixels is about 154.
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_GT(Differ(Of(*looks[a]), Of(*looks[b])), 0.004f) << a << " and " << b;  // the halo: 1 %
}

TEST(ModelPicture, ABoxIsFramedAndLitFromTheFrontAndASheetShowsOnlyItsFrontFace) {
    engine::Engine e;
    engine::GameObject* root = engine::NewObject("Box");
    auto mesh = std::shared_ptr<const engine::Mesh>(engine::meshes::Box(glm::vec3(1.f)));
    root->AddComponent<engine::MeshRenderer>(mesh, engine::MakeMaterial("red", {1, 0, 0, 1}));
    shop::PictureCamera cam;
    cam.direction = {0, 0, -1};  // straight at its front
    // One sample a pixel leaves no averaging, which fits the exact comparisons below.
    cam.supersample = 1;
    auto img = shop::Picture(64, 64, shop::Gather(*root), cam);
    const Pixels p = Of(*img);
    EXPECT_EQ(p.At(0, 0).a, 0.f) << "nothing around it";
    const glm::vec4 mid = p.At(32, 32);
    EXPECT_EQ(mid.a, 1.f);
    EXPECT_GT(mid.r, 0.6f) << "the face towards the camera is lit";
    // The material has no green, so light can only scale the red; any green would come from
    // elsewhere.
    EXPECT_EQ(mid.g, 0.f);
    EXPECT_GT(Coverage(p), 0.7f) << "the box fills the frame but its margin";
    // A sheet facing up shows from above and not from below.
    Must(root->GetComponent<engine::MeshRenderer>()).mesh = engine::MeshPtr(engine::meshes::Plane({1, 1}));
    // The sheet has no thickness, so the frame is given by hand with some height, and both views
    // share it.
    cam.frameMin = {-0.5f, -0.1f, -0.5f};
    cam.frameMax = {0.5f, 0.1f, 0.5f};
    // The direction is the way the camera looks: a negative y looks down on the sheet, and the
    // positive one below looks up at it with the same tilt.
    cam.direction = {0, -1, -0.4f};
    EXPECT_GT(Coverage(Of(*shop::Picture(64, 64, shop::Gather(*root), cam))), 0.2f) << "from above";
    cam.direction = {0, 1, -0.4f};
    // Exactly zero: a back face must leave no pixel at all, not just few.
    EXPECT_EQ(Coverage(Of(*shop::Picture(64, 64, shop::Gather(*root), cam))), 0.f) << "from below";
}

TEST(ModelPicture, AFixedFrameKeepsATurningModelTheSameSize) {
    engine::Engine e;
    engine::GameObject* root = engine::NewObject("Runner");
    // The renderer sits on a child while the root is what gets gathered, so the drawing must also
    // reach down the hierarchy.
    engine::GameObject* body = engine::NewObject("Body", &root->transform());
    // Three times as wide as deep: a quarter turn narrows the outline from 1.2 to 0.4 while the
    // height stays 2. A frame fitted to each view could change the scale with it.
    body->AddComponent<engine::MeshRenderer>(engine::MeshPtr(engine::meshes::Box({1.2f, 2.f, 0.4f})),
                                             engine::MakeMaterial("blue", {0.2f, 0.4f, 1, 1}));
    shop::PictureCamera cam;
    cam.frameMin = {-1, -1, -1};
    cam.frameMax = {1, 1, 1};
    std::vector<float> heights;
    for (float turn : {0.f, 45.f, 90.f}) {
        cam.turn = turn;
        const auto img = shop::Picture(64, 64, shop::Gather(*root), cam);
        const Pixels p = Of(*img);
        // Both start outside the picture, so the first opaque pixel sets them.
        int top = p.h, bottom = -1;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.At(x, y).a > 0.5f) top = std::min(top, y), bottom = std::max(bottom, y);
        heights.push_back(static_cast<float>(bottom - top));
    }
    // Three rows of 64 are allowed for the way edges fall on pixels as the box turns.
    EXPECT_NEAR(heights[1], heights[0], 3);
    EXPECT_NEAR(heights[2], heights[0], 3);
}

}  // namespace
}  // namespace gulliver::testing
