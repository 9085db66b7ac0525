// The shop and the treasure hunt drawn offscreen by the GL renderer at 540 x 960, opened from the
// home display as a player opens them and checked at their key pixels: the preview in the colour
// worn, every cell's picture in its own colours, the open tab, the notice, the hats, the chests in
// their look, a chest's treasure, the result card. With GV_LOOK_SHOTS set to a folder the frames
// are also written there as PNG files (the pictures in docs/ come from here).
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/screens/UIController.h"
#include "game/shop/ItemShop.h"
#include "game/shop/ShopPanel.h"
#include "game/treasure/TreasureHunt.h"
#include "game/treasure/TreasureItem.h"
#include "game/widgets/JustButton.h"
#include "tests/game/scenes/PlaySceneFixture.h"
#include "tests/support/OffscreenFrame.h"

namespace gulliver {
namespace {

class ShopOnScreen : public gvtest::OffscreenFrame {
protected:
    void Load(const GameData& record) { play.Load(testing::ModelLevel({}), record, gl); }
    void For(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) play.engine().Step(1.0 / 60);
    }
    void ExpectNear(glm::vec3 got, glm::vec3 want, const char* what) const { OffscreenFrame::ExpectNear(got, want, what, 0.1f); }
    // The home display's shop button, then the shop's opening.
    void OpenShop() {
        UIController::instance->btnShop->Press();
        For(1.2);
    }

    testing::PlaySceneHarness play;
};

ItemShop* Cell(const ShopPanel& shop, int k) {
    int n = 0;
    for (engine::Transform* c : shop.itemParent->transform().children())
        if (auto* cell = c->gameObject().GetComponent<ItemShop>(); cell && n++ == k) return cell;
    return nullptr;
}

// Where the cells stand in the reference layout: four columns, three rows under the tabs.
glm::vec2 CellPicture(int i) { return {171.f + 246.f * static_cast<float>(i % 4), 1090.f + 248.f * static_cast<float>(i / 4)}; }

TEST_F(ShopOnScreen, TheShopShowsThePreviewTheCellsInTheirColoursAndTheHats) {
    GameData record;
    record.userDiamond = 1500;
    record.havingColor = {0, 2, 4};
    record.selectedColorID = 2;
    record.havingHead = {1};
    record.selectedHeadID = 1;
    record.listAdItem = {"0/6/1"};
    Load(record);
    OpenShop();
    ShopPanel* shop = engine::FindObjectOfType<ShopPanel>();
    ASSERT_NE(shop, nullptr);
    Grab("screen-shop");
    const auto colour = [&](int id) { return glm::vec3(shop->listMaterialBody[static_cast<size_t>(id)]->color); };
    EXPECT_GT(Showing(colour(2), 540, 528, 200), 400) << "the preview wears Mint";
    EXPECT_GT(Showing({1, 0.80f, 0.24f}, 540, 400, 120), 40) << "and the crown";
    ExpectNear(At(160, 888), {1, 0.76f, 0.22f}, "the open tab");
    ExpectNear(At(640, 888), {0.60f, 0.68f, 0.88f}, "the other tab");
    EXPECT_GT(Showing({0.95f, 0.25f, 0.3f}, 505, 848, 24), 15) << "1500 coins buy a colour: the notice";
    // No ad can come here (no ad network): a cell unlocked by ads shows greyed, its colour veiled.
    const auto byAds = [&](const std::vector<ItemInfo>& list, int id) {
        return list[static_cast<size_t>(id)].value <= 0 && !Cell(*shop, id)->isHaving;
    };
    for (int id = 0; id < static_cast<int>(shop->listMaterialBody.size()); ++id) {
        const glm::vec3 c = colour(id);
        if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.2f) continue;  // white and black: no hue to find
        const glm::vec2 at = CellPicture(id);
        if (byAds(shop->listInfoColor, id)) {
            EXPECT_LT(Showing(c, at.x, at.y, 60), 20) << "cell " << id << " greyed: no ad to be had";
            EXPECT_GT(Showing(c * 0.5f + glm::vec3(0.3f, 0.32f, 0.4f) * 0.5f, at.x, at.y, 60), 60) << "cell " << id << " under its veil";
        } else {
            EXPECT_GT(Showing(c, at.x, at.y, 60), 60) << "cell " << id << " pictures its colour";
        }
    }

    shop->listButtonTab[1]->Press();
    For(0.3);
    Grab("screen-shop-hats");
    const struct {
        int cell;
        glm::vec3 color;
        const char* what;
    } hats[] = {{0, {0.22f, 0.48f, 1.f}, "the cap's blue"},
                {1, {1.f, 0.80f, 0.24f}, "the crown's gold"},
                {2, {0.95f, 0.25f, 0.32f}, "the horns' red"},
                {4, {0.95f, 0.25f, 0.32f}, "the top hat's band"},
                {5, {1.f, 0.62f, 0.75f}, "the bunny ears' pink"}};
    for (const auto& h : hats) {
        const glm::vec2 at = CellPicture(h.cell);
        const glm::vec3 seen = byAds(shop->listInfoHead, h.cell) ? h.color * 0.5f + glm::vec3(0.3f, 0.32f, 0.4f) * 0.5f : h.color;
        EXPECT_GT(Showing(seen, at.x, at.y - 20, 70), 12) << h.what;
    }
    ExpectNear(At(CellPicture(1).x - 117, CellPicture(1).y + 22), {1, 0.74f, 0.16f}, "the crown worn: its frame");
}

TEST_F(ShopOnScreen, TheHuntShowsItsChestsInTheLevelsLookATreasureAndTheResult) {
    GameData record;
    record.userDiamond = 300;
    record.currentKey = 3;
    record.userLevel = 12;  // the second look: steel and silver
    Load(record);
    For(1.0);  // the home display opens it at three keys
    TreasureHunt* hunt = TreasureHunt::instance.get();
    ASSERT_TRUE(hunt && hunt->gameObject().activeSelf());
    std::deque<float> draws = {80, 10, 60};  // 500, 100 and 200 coins
    hunt->draw = [&draws](float) {
        const float r = draws.empty() ? 0 : draws.front();
        if (!draws.empty()) draws.pop_front();
        return r;
    };
    Grab("screen-hunt-start");
    const glm::vec3 steel{0.42f, 0.55f, 0.72f};
    for (int k = 0; k < 9; ++k) {
        const float x = 210.f + 330.f * static_cast<float>(k % 3), y = 665.f + 330.f * static_cast<float>(k / 3);
        EXPECT_GT(Showing(steel, x, y, 90), 150) << "chest " << k;
    }
    for (int k : {4, 0, 8}) {
        hunt->listItem[static_cast<size_t>(k)]->btnChoose->Press();
        For(0.4);
    }
    For(0.5);
    Grab("screen-hunt");
    EXPECT_GT(Showing({1, 0.84f, 0.30f}, 540, 960, 90), 60) << "the open chest's treasure";
    For(2.5);
    Grab("screen-hunt-result");
    ExpectNear(At(540, 760), {1, 1, 1}, "the result card");
    EXPECT_GT(Showing({0.3f, 0.86f, 1}, 330, 920, 40), 30) << "its coin row, alone in the middle, with the coins' picture";
}

}  // namespace
}  // namespace gulliver
