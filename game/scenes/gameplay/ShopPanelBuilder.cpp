/*
 * Builds the shop screen: a preview stage, two tabs, and a grid that starts with one hidden cell
 * made from a template. The item lists are read from the tuning and checked first, so bad shop
 * data throws before the widgets inside the panel are made. The body materials come next, because
 * the preview figure wears the first of them. CloseOnBack then puts the shop ahead of the handlers
 * the back button already has.
 */
#include "game/scenes/gameplay/ShopPanelBuilder.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/RunnerModel.h"
#include "game/art/RunnerPose.h"
#include "game/data/Tuning.h"
#include "game/kit/PanelLayout.h"
#include "game/kit/Pictures.h"
#include "game/kit/WidgetKit.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/screens/BackButton.h"
#include "game/screens/PanelWatch.h"
#include "game/shop/ItemPictures.h"
#include "game/shop/ItemShop.h"
#include "game/shop/ShopPanel.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

using engine::IconShape;
using engine::Sprites::Icon;

// The items of one list of shop.json, one per ID; the count must be the runner's.
std::vector<ItemInfo> Items(const std::string& list, int expected, const char* what) {
    // An entry's position is its ID, so reordering the list changes which item each price belongs
    // to. A list that breaks a rule throws a TuningError naming the list and, where it applies,
    // the entry.
    const nlohmann::json& items = Tuning::At("shop." + list);
    auto bad = [&](const std::string& why) {
        return TuningError("tuning: shop.json: \"" + list + "\" " + why);
    };
    // The type is tested before the size, so an object with the right number of members is refused
    // too.
    if (!items.is_array() || static_cast<int>(items.size()) != expected)
        throw bad("must list " + std::to_string(expected) + " " + what + ", one per ID");
    // One rate serves the whole shop. It is checked on each call and copied into each item.
    const nlohmann::json& perAd = Tuning::At("shop.coinsPerAd");
    // The range is tested as a long long, before the narrowing to int further down: 3000000000 is
    // refused here and cannot turn into some other int.
    if (!perAd.is_number_integer() || perAd.get<long long>() < 1 || perAd.get<long long>() > 100000)
        throw TuningError("tuning: shop.json: \"coinsPerAd\" must be a whole number of coins from 1 to 100000");
    std::vector<ItemInfo> out;
    for (int i = 0; i < expected; ++i) {
        const nlohmann::json& e = items[static_cast<size_t>(i)];
        const std::string at = "entry " + std::to_string(i);
        if (!e.is_object() || !e.contains("value") || !e["value"].is_number_integer())
            throw bad(at + " needs an integer \"value\"");
        ItemInfo info;
        info.id = i;
        info.value = e["value"].get<int>();
        // Optional: without it the item keeps ItemInfo's default. When present it must be an
        // integer.
        if (e.contains("adRequired")) {
            if (!e["adRequired"].is_number_integer()) throw bad(at + ": \"adRequired\" must be an integer");
            info.adRequired = e["adRequired"].get<int>();
        }
        // Each item needs some way to be had. A value of 0 with adRequired 3 passes, as does a
        // value of 500 with no ads; a value of 0 with adRequired 0 throws.
        if (info.value <= 0 && info.adRequired < 1) throw bad(at + " has no price and needs no ads");
        info.coinsPerAd = perAd.get<int>();
        out.push_back(std::move(info));
    }
    return out;
}

// A cell: frame, card, picture, cover, lock, price tag, ad badge, and the button over them all.
void BuildCell(engine::GameObject& root) {
    // The template calls this with nothing but the new root, so the cell opens the layout section
    // itself.
    const PanelLayout L("ShopPanel");
    // The RectTransform must be on the root before the widgets are placed under it.
    L.Place("ItemShop", *root.AddComponent<engine::RectTransform>());
    engine::Transform* t = &root.transform();
    auto* cell = root.AddComponent<ItemShop>();
    cell->imgBorder = L.Rounded("imgBorder", t);
    L.Rounded("cellCard", t);
    cell->imgItem = L.Image("imgItem", t);
    cell->imgItem->preserveAspect = true;
    cell->imgCover = L.Rounded("imgCover", t);
    cell->imgLock = L.Sprite("imgLock", t, Icon(IconShape::Lock, 96));
    cell->imgInfo = L.Rounded("imgInfo", t);
    L.Sprite("priceIcon", &cell->imgInfo->transform(), pictures::Icon(pictures::IconKind::Coin, 64));
    cell->txtValue = L.Label("txtValue", &cell->imgInfo->transform());
    cell->imgAds = L.Rounded("imgAds", t);
    L.Sprite("adsIcon", &cell->imgAds->transform(), Icon(IconShape::Play, 64));
    cell->txtAd = L.Label("txtAd", &cell->imgAds->transform());
    // Made last so that it lies over the pictures and takes the press for the whole cell.
    cell->btnChose = L.Button("btnChose", t);
    cell->btnChose->colorActive = L.Color("btnChose");
    cell->btnChose->colorInactive = Tuning::Vec4("layout.ShopPanel.btnChose.colorInactive");  // greys the cell: no ad to be had
}

JustButton* Tab(const PanelLayout& L, const char* widget, const char* notice, engine::Transform* parent,
               engine::Ref<engine::GameObject>& mark) {
    // The two colours mark state, not whether the tab works: inactive stands for the tab now open.
    JustButton* b = L.LabelledButton(widget, parent);
    b->colorActive = L.Color(widget);                         // a tab that can be opened
    b->colorInactive = Tuning::Vec4("layout.ShopPanel." + std::string(widget) + ".colorOpen");  // the open one
    engine::Image* dot = L.Sprite(notice, &b->transform(), engine::Sprites::Circle(96));
    L.Label("noticeMark", &dot->transform());
    // The notice dot goes back through the reference, hidden; its mark is a child and hides with
    // it.
    mark = &dot->gameObject();
    mark->SetActive(false);
    return b;
}

// The figure the preview shows and the pictures are drawn from: the runner's model with every
// head accessory on its head, kept inactive so the scene never draws it.
engine::GameObject* BuildPreviewFigure(ShopPanel& shop, const CharacterTuning& ct) {
    // Needs shop.listMaterialBody to be filled already: front() on an empty list is undefined
    // behaviour.
    engine::GameObject* root = engine::NewObject("ShopPreviewModel");
    root->SetActive(false);
    art::RunnerPose* pose = art::BuildRunner(*root, nullptr, {true, shop.listMaterialBody.front(), nullptr});
    // Called by hand so that the limbs are posed before the head slots are hung.
    pose->LateUpdate();  // stands in its idle pose
    shop.characterMesh = pose->body.get();
    shop.previewLimbs = pose->tinted;
    std::vector<engine::GameObject*> slots;
    // Slot i belongs to head ID i: listHead and listInfoHead both have ct.headCount entries in the
    // same order. Each slot starts hidden, so the figure begins with a bare head.
    for (int i = 0; i < ct.headCount; ++i) {
        engine::GameObject* slot = engine::NewObject("Head_" + std::to_string(i), &root->transform());
        slot->SetActive(false);
        slots.push_back(slot);
        shop.listHead.push_back(slot);
    }
    art::HangHeadSlots(*pose, slots);
    return root;
}

}  // namespace

ShopPanel* BuildShopPanel(engine::Transform* root, const CharacterTuning& ct) {
    const PanelLayout L("ShopPanel");
    engine::Image* bg = L.Image("ShopPanel", root, true);
    engine::Transform* panel = &bg->transform();
    auto* shop = panel->gameObject().AddComponent<ShopPanel>();
    panel->gameObject().AddComponent<PanelWatch>();
    // Both lists must match the counts in the character tuning, so a new colour or head needs a
    // change there and in the shop data.
    shop->listInfoColor = Items("bodyColors", ct.bodyColorCount, "body colours");
    shop->listInfoHead = Items("heads", ct.headCount, "head accessories");
    shop->listMaterialBody = MakeBodyColorMaterials(ct);

    shop->btnBack = L.Button("btnBack", panel);
    shop->btnBack->colorActive = L.Color("btnBack");
    L.Sprite("backIcon", &shop->btnBack->transform(), Icon(IconShape::ArrowLeft, 128));
    L.Label("txtTitle", panel);
    engine::Transform* pill = &L.Rounded("coinPill", panel)->transform();
    L.Sprite("coinIcon", pill, pictures::Icon(pictures::IconKind::Coin, 96));
    shop->txtDiamond = L.Label("txtDiamond", pill);

    engine::Transform* stage = &L.Rounded("stage", panel)->transform();
    L.Sprite("pedestal", stage, engine::Sprites::Circle(128));
    engine::Image* preview = L.Image("imgPreview", stage);
    // Must follow the line that fills listMaterialBody. The figure is an object of its own outside
    // the panel, and ShopPreview links it to the image on the stage.
    engine::GameObject* figure = BuildPreviewFigure(*shop, ct);
    auto* turning = preview->gameObject().AddComponent<shop::ShopPreview>();
    turning->model = figure;
    turning->image = preview;
    shop->btnWatchAds = L.Button("btnWatchAds", stage);
    shop->btnWatchAds->colorActive = L.Color("btnWatchAds");
    L.Sprite("adIcon", &shop->btnWatchAds->transform(), Icon(IconShape::Play, 96));
    L.Label("txtReward", &shop->btnWatchAds->transform());

    // The order of the tabs is their index in listButtonTab: 0 for bodies, 1 for heads.
    shop->listButtonTab.push_back(Tab(L, "tabBody", "imgNoticeBody", panel, shop->imgNoticeBody));
    shop->listButtonTab.push_back(Tab(L, "tabHead", "imgNoticeHead", panel, shop->imgNoticeHead));

    engine::RectTransform* items = L.Rect("itemParent", panel);
    shop->itemParent = &items->gameObject();
    shop->gridColumns = L.Int("itemParent", "columns");
    shop->gridOrigin = L.Vec2("ItemShop", "pos");  // the first cell; each next a step further
    shop->gridStep = L.Vec2("itemParent", "step");
    // The grid's cells share one template. One hidden cell is made now, so listItem already has an
    // entry when the shop is first used.
    const engine::TemplateRef cell = engine::MakeTemplate("ItemShop", BuildCell);
    engine::GameObject* first = engine::Instantiate(cell, &items->transform());
    first->SetActive(false);
    shop->listItem.push_back(first->GetComponent<ItemShop>());

    // The zero scale is left for the opening to undo: making the object active is not enough to
    // see the shop.
    panel->localScale(glm::vec3(0.f));  // the home display's opening scales it up
    panel->gameObject().SetActive(false);
    return shop;
}

// Puts the shop in front of the handler already set, so a later call for another screen is asked
// earlier still.
void CloseOnBack(BackButton& back, ShopPanel& shop) {
    engine::Ref<ShopPanel> self(&shop);
    // The old handler is moved into the new lambda before the assignment replaces it, which keeps
    // the chain whole.
    back.closeTopmostPopup = [self, next = std::move(back.closeTopmostPopup)] {
        if (self && self->isOpen()) {
            self->Back_OnClick();
            // True tells the caller that the press is used up, so one press closes one screen.
            return true;
        }
        // A closed shop passes the press on. The first link may have no handler behind it, and
        // then nothing was closed and the answer is false.
        return next ? next() : false;
    };
}

}  // namespace gulliver
