/*
 * Assembles the treasure hunt screen and returns its controller with the widget references filled
 * in. Placement and colours come from the layout through PanelLayout, while the chests are stamped
 * from one template and share a single hidden chest model. The coin and star sprites are made once
 * and used by both the cells and the reward burst. Children are created back to front, so the
 * result, the popup and the burst come after the chests. The panel ends at zero scale and
 * inactive; CloseOnBack separately puts the hunt ahead of the back handler already installed.
 */
#include "game/scenes/gameplay/TreasureHuntBuilder.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Dress.h"
#include "game/characters/CharacterTuning.h"
#include "game/data/Language.h"
#include "game/data/Tuning.h"
#include "game/kit/PanelLayout.h"
#include "game/kit/Pictures.h"
#include "game/screens/BackButton.h"
#include "game/screens/PanelWatch.h"
#include "game/shop/ItemPictures.h"
#include "game/shop/ShopPanel.h"
#include "game/treasure/ChestAnimation.h"
#include "game/treasure/RewardBurst.h"
#include "game/treasure/TreasureHunt.h"
#include "game/treasure/TreasureItem.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

using engine::IconShape;
using engine::Sprites::Icon;

constexpr int kChests = 9;
constexpr int kIconSize = 96;  // the reward icons' pixels a side: the cells size them to it

// A white icon painted in a colour, for a picture that keeps its colours whatever shows it;
// painted, like the icon under it, when first shown.
engine::SpritePtr Painted(IconShape shape, const glm::vec4& color) {
    // The lambda below keeps this sprite, because its pixels are read only when the new image is
    // painted, after this function has returned.
    const engine::SpritePtr white = Icon(shape, kIconSize);
    auto img = engine::NewLazyUiImage(white->texture->width, white->texture->height,
                                      [white, color](std::vector<std::uint8_t>& rgba) {
        rgba = white->texture->pixels();
        // A pixel is four bytes: the first three are multiplied and alpha is left alone, which
        // keeps the icon's outline. With the star's {0.55, 0.95, 1}, white 255, 255, 255 becomes
        // 140, 242, 255. Factors must stay within 0 to 1, or the product may not fit a byte. The i
        // + 3 bound also lets an empty buffer through untouched.
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            for (int k = 0; k < 3; ++k)
                rgba[i + static_cast<size_t>(k)] = static_cast<std::uint8_t>(rgba[i + static_cast<size_t>(k)] * color[k]);
    });
    return engine::MakeSprite(std::move(img), "Painted");
}

// Builds the full tuning key, for instance layout.TreasureHunt.txtValue.openPos. The shut position
// is the pos of the same layout entry, so each widget needs both values.
glm::vec2 OpenPos(const char* widget) { return Tuning::Vec2("layout.TreasureHunt." + std::string(widget) + ".openPos"); }

// A chest cell on the chest model: the chest, the reward's icon and amount, the button over them.
engine::TemplateRef ChestCell(engine::GameObject* model, engine::SpritePtr gem, engine::SpritePtr skin) {
    // Captured by value, since this body runs for each copy made, after ChestCell has returned.
    // The model is a plain pointer shared by the cells, so it has to outlive them.
    return engine::MakeTemplate("TreasureItem", [model, gem, skin](engine::GameObject& root) {
        const PanelLayout L("TreasureHunt");
        L.Place("TreasureItem", *root.AddComponent<engine::RectTransform>());
        engine::Transform* t = &root.transform();
        auto* item = root.AddComponent<TreasureItem>();
        engine::Image* chest = L.Image("skeleton", t);
        chest->preserveAspect = true;
        auto* anim = chest->gameObject().AddComponent<ChestAnimation>();
        anim->model = model;
        anim->image = chest;
        item->skeleton = anim;
        item->imgIconReward = L.Sprite("imgIconReward", t, gem);
        item->imgIconReward->preserveAspect = true;
        item->txtValue = L.Label("txtValue", t);
        item->btnChoose = L.Button("btnChoose", t);
        // Both states share one colour, so switching between active and inactive leaves the
        // button's tint as it is.
        item->btnChoose->colorActive = item->btnChoose->colorInactive = L.Color("btnChoose");
        // Coin first, skin second: the reward burst lists its sprites in the same order, so change
        // them together.
        item->listSpriteReward = {gem, skin};
        item->spriteGem = gem;
        item->spriteSkin = skin;
        item->iconShut = L.Vec2("imgIconReward", "pos");
        item->textShut = L.Vec2("txtValue", "pos");
        item->iconOpen = OpenPos("imgIconReward");
        item->textOpen = OpenPos("txtValue");
        item->imgIconReward->gameObject().SetActive(false);
        item->txtValue->gameObject().SetActive(false);
    });
}

// The road's chest, kept inactive: the cells' pictures are drawn from it.
engine::GameObject* BuildChestModel() {
    engine::GameObject* model = engine::NewObject("TreasureChestModel");
    model->SetActive(false);
    art::DressChest(*model);
    return model;
}

// Fills in the hunt's result widgets. The gray cover is created before the result box so that it
// lies behind it, and both start inactive.
void BuildResult(const PanelLayout& L, engine::Transform* panel, TreasureHunt& hunt) {
    engine::Image* gray = L.Image("imgGray", panel, true);
    hunt.imgGray = &gray->gameObject();
    gray->gameObject().SetActive(false);
    engine::Transform* result = &L.Rounded("imgResult", panel, true)->transform();
    hunt.imgResult = &result->gameObject();
    L.Label("txtResult", result);
    engine::Transform* coins = &L.Rounded("rowCoins", result)->transform();
    L.Sprite("rowCoinsIcon", coins, pictures::Icon(pictures::IconKind::Coin, 128));
    engine::Text* coinText = L.Label("txtCoinsReward", coins);
    engine::Transform* skin = &L.Rounded("rowSkin", result)->transform();
    hunt.imgSkinReward = L.Image("imgSkinReward", skin);
    hunt.imgSkinReward->preserveAspect = true;
    engine::Text* skinText = L.Label("txtSkinReward", skin);
    // Index 0 is the coin row and index 1 the skin row, here and in listTextReward; a reward's row
    // and its text must keep the same index.
    hunt.listItemReward = {&coins->gameObject(), &skin->gameObject()};
    hunt.coinRowPos = L.Vec2("rowCoins", "pos");
    hunt.coinRowAlone = Tuning::Vec2("layout.TreasureHunt.rowCoins.alonePos");
    hunt.listTextReward = {coinText, skinText};
    hunt.btnClaim = L.LabelledButton("btnClaim", result);
    hunt.btnClaim->colorActive = L.Color("btnClaim");
    hunt.btnClaim->gameObject().SetActive(false);
    // Activating the box is not enough to show it: its scale has to be raised from zero as well.
    result->localScale(glm::vec3(0.f));
    result->gameObject().SetActive(false);
}

// Built like the result box, with zero scale and inactive at first, but with no gray cover of its
// own.
void BuildNotEnough(const PanelLayout& L, engine::Transform* panel, TreasureHunt& hunt) {
    engine::Transform* popup = &L.Rounded("notEnoughPopup", panel, true)->transform();
    L.Label("txtNotEnough", popup);
    hunt.btnClosePopup = L.LabelledButton("btnClosePopup", popup);
    hunt.btnClosePopup->colorActive = L.Color("btnClosePopup");
    hunt.notEnoughPopup = &popup->gameObject();
    popup->localScale(glm::vec3(0.f));
    popup->gameObject().SetActive(false);
}

}  // namespace

// The canvas and the tuning's body colour count are passed on to the controller, and shop may be
// null.
TreasureHunt* BuildTreasureHunt(engine::Transform* root, engine::Canvas* canvas, const CharacterTuning& ct,
                                ShopPanel* shop) {
    const PanelLayout L("TreasureHunt");
    engine::Transform* panel = &L.Image("TreasureHunt", root, true)->transform();
    auto* hunt = panel->gameObject().AddComponent<TreasureHunt>();
    panel->gameObject().AddComponent<PanelWatch>();
    hunt->canvas = canvas;
    hunt->totalSkin = ct.bodyColorCount;
    L.Sprite("rays", panel, engine::Sprites::Circle(256));

    hunt->btnBack = L.Button("btnBack", panel);
    hunt->btnBack->colorActive = L.Color("btnBack");
    L.Sprite("backIcon", &hunt->btnBack->transform(), Icon(IconShape::ArrowLeft, 128));
    L.Label("txtTitle", panel);
    engine::Transform* keys = &L.Rounded("keyPill", panel)->transform();
    L.Sprite("keyIcon", keys, Icon(IconShape::Key, 128));
    hunt->txtKey = L.Label("txtKey", keys);
    engine::Transform* coins = &L.Rounded("coinPill", panel)->transform();
    L.Sprite("coinIcon", coins, pictures::Icon(pictures::IconKind::Coin, 128));
    hunt->txtDiamond = L.Label("txtDiamond", coins);

    engine::RectTransform* grid = L.Rect("chestGrid", panel);
    // Must be at least 1, because the loop below divides by it.
    const int columns = L.Int("chestGrid", "columns");
    // The first chest where its entry says, each next one a step further.
    const glm::vec2 first = L.Vec2("TreasureItem", "pos"), step = L.Vec2("chestGrid", "step");
    // One model serves all the cells, so it is built once, outside the loop.
    engine::GameObject* model = BuildChestModel();
    const engine::SpritePtr gem = pictures::Icon(pictures::IconKind::Coin, kIconSize);
    const engine::SpritePtr star = Painted(IconShape::Star, {0.55f, 0.95f, 1, 1});
    const engine::TemplateRef cell = ChestCell(model, gem, star);
    for (int i = 0; i < kChests; ++i) {
        engine::GameObject* go = engine::Instantiate(cell, &grid->transform());
        // Cells fill row by row. With 3 columns, i = 5 gives column 2 and row 1, so it stands at
        // first + (2 * step.x, step.y). listItem keeps this same order.
        go->GetComponent<engine::RectTransform>()->anchoredPosition =
            first + glm::vec2(step.x * static_cast<float>(i % columns), step.y * static_cast<float>(i / columns));
        go->SetActive(false);
        hunt->listItem.push_back(go->GetComponent<TreasureItem>());
    }

    hunt->btnWatchAds = L.Button("btnWatchAds", panel);
    hunt->btnWatchAds->colorActive = L.Color("btnWatchAds");
    L.Sprite("adIcon", &hunt->btnWatchAds->transform(), Icon(IconShape::Play, 96));
    // The number comes from kAdKeys, which also picks the singular or plural wording, so the label
    // follows the constant when it changes.
    L.Label("txtAdKeys", &hunt->btnWatchAds->transform())->text =
        Fill(TrN("+{n} KEY", "+{n} KEYS", TreasureHunt::kAdKeys), {{"n", std::to_string(TreasureHunt::kAdKeys)}});
    hunt->btnWatchAds->gameObject().SetActive(false);

    BuildResult(L, panel, *hunt);
    BuildNotEnough(L, panel, *hunt);

    auto* burst = L.Rect("rewardParticle", panel)->gameObject().AddComponent<RewardBurst>();
    burst->sprites = {gem, star};
    burst->colors = {{1, 1, 1, 1}, {1, 0.95f, 0.8f, 1}};
    hunt->rewardParticle = burst;
    burst->gameObject().SetActive(false);

    // Without a shop colorPicture stays unset. With one, the Ref is tested at each call, so a shop
    // destroyed before the hunt yields a null picture instead of a dangling access.
    if (shop) {
        engine::Ref<ShopPanel> source(shop);
        hunt->colorPicture = [source](int id) -> engine::SpritePtr {
            return source ? shop::ItemPicture(*source, 0, id, kIconSize) : nullptr;
        };
    }
    panel->localScale(glm::vec3(0.f));  // SetInfo scales it up
    panel->gameObject().SetActive(false);
    return hunt;
}

// Wraps the current handler instead of replacing it. The hunt is asked first, and if it is gone or
// its Back returns false the press goes on to the earlier handler, or counts as unhandled when
// there was none. The handler installed last is therefore asked first, which makes the order of
// such calls matter.
void CloseOnBack(BackButton& back, TreasureHunt& hunt) {
    engine::Ref<TreasureHunt> self(&hunt);
    back.closeTopmostPopup = [self, next = std::move(back.closeTopmostPopup)] {
        if (self && self->Back()) return true;
        return next ? next() : false;
    };
}

}  // namespace gulliver
