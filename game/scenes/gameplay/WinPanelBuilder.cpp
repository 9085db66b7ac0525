#include "game/scenes/gameplay/WinPanelBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/PanelLayout.h"
#include "game/kit/Pictures.h"
#include "game/kit/WidgetKit.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/screens/PanelWatch.h"
#include "game/screens/PopupClaim.h"
#include "game/screens/ProgressPanel.h"
#include "game/services/Services.h"
#include "game/widgets/JustButton.h"
#include "game/widgets/TweenRotation.h"

namespace gulliver {

namespace {

using pictures::IconKind;

// The mark of a button whose reward comes with an ad.
engine::SpritePtr Video() { return pictures::Icon(IconKind::Video, 96); }

// The header, the item-progress card, the multiplier dial and the reward buttons.
void BuildMainContent(const PanelLayout& L, ProgressPanel& win, engine::Transform* panel) {
    engine::Transform* main = &L.Rect("mainContent", panel)->transform();
    win.mainContent = &main->gameObject();
    for (engine::RectTransform* star : L.Row("star", main))
        kit::AddSpriteImage(star, pictures::Icon(IconKind::Star, 128), L.Color("star"));
    L.Label("txtTitle", main);

    engine::Transform* card = &L.Rounded("itemCard", main)->transform();
    L.Label("txtNewSkin", card);
    win.imgBlackCover = L.Image("imgBlackCover", card);
    win.imgNewItem = L.Image("imgNewItem", card);
    win.imgNewItem->type = engine::ImageType::Filled;
    win.imgNewItem->fillMethod = engine::FillMethod::Vertical;  // fills from the feet up
    win.txtPercent = L.Label("txtPercent", card);
    win.btnMorePercent = L.IconButton("btnMorePercent", "moreIcon", Video(), "moreLabel", card);

    // The dial's picture has its centre at its bottom middle, where the arrow turns.
    std::vector<pictures::DialArc> arcs;
    const float bounds[] = {90, 60, 35, 12, -12, -35, -60, -90};  // zone 0 on the left, zone 6 on the right
    for (int z = 0; z < 7; ++z) arcs.push_back({bounds[z + 1], bounds[z], ZoneByIndex(z).color});
    engine::Image* dial = L.Sprite("dial", main, pictures::Dial(arcs));
    for (int z = 0; z < 7; ++z)
        win.listScaleText.emplace_back(L.Label("listScaleText_" + std::to_string(z + 1), &dial->transform()));
    engine::Image* arrow = L.Sprite("imgArrow", &dial->transform(), pictures::DialArrow());
    win.imgArrow = kit::RectOf(*arrow);
    auto* swing = arrow->gameObject().AddComponent<TweenRotation>();
    swing->fromDeg = L.Float("imgArrow", "swingFrom");
    swing->toDeg = L.Float("imgArrow", "swingTo");
    swing->duration = L.Float("imgArrow", "swingSeconds");
    win.tweenArrow = swing;

    engine::Text* value = nullptr;
    win.btnWatchAds = L.IconButton("btnWatchAds", "adIcon", Video(), "txtValueReward", main, &value);
    win.txtValueReward = value;
    engine::Text* noThankLabel = nullptr;
    JustButton* noThank =
        L.IconButton("btnNoThank", "noThankCoin", pictures::Icon(IconKind::Coin, 96), "noThankLabel", main, &noThankLabel);
    win.txtDiamond = L.Label("txtDiamond", &noThank->transform());
    // Without an ad network the dial multiplies nothing (its reward is an ad's), and the base
    // reward declines no offer: the dial is not shown and the button goes on.
    if (!Services::Get().adNetwork) {
        dial->gameObject().SetActive(false);
        noThankLabel->text = L.Text("noThankLabel", "textNoAds");
    }
    noThank->gameObject().SetActive(false);
    win.btnNoThank = noThank;
}

// The completed colour's offer: its title and picture, claim and no claim.
void BuildOffer(const PanelLayout& L, ProgressPanel& win, engine::Transform* panel) {
    engine::Transform* offer = &L.Rect("offerContent", panel)->transform();
    win.offerContent = &offer->gameObject();
    L.Label("offerTitle", offer);
    L.Sprite("offerGlow", offer, engine::Sprites::Circle(256));
    win.imgOfferItem = L.Image("imgOfferItem", offer);
    win.btnClaim = L.IconButton("btnClaim", "claimIcon", Video(), "claimLabel", offer);
    // Without an ad network the claim is free: no ad's mark on it.
    if (!Services::Get().adNetwork)
        if (engine::Transform* icon = win.btnClaim->transform().Find("claimIcon")) icon->gameObject().SetActive(false);
    win.btnNoClaim = L.LabelledButton("btnNoClaim", offer);
    win.btnClaim->gameObject().SetActive(false);
    win.btnNoClaim->gameObject().SetActive(false);
    offer->gameObject().SetActive(false);
}

}  // namespace

ProgressPanel* BuildWinPanel(engine::Transform* root, engine::Canvas* canvas, const CharacterTuning& ct) {
    const PanelLayout L("ProgressPanel");
    engine::Transform* panel = &L.Image("ProgressPanel", root, true)->transform();
    auto* win = panel->gameObject().AddComponent<ProgressPanel>();
    panel->gameObject().AddComponent<PanelWatch>();
    win->canvas = canvas;
    // One runner picture is made for each body colour, in the order the materials are returned, so
    // a colour's index also finds its picture. Only the colour of each material is used.
    for (const engine::MaterialPtr& body : MakeBodyColorMaterials(ct)) win->listSpriteItem.push_back(pictures::Runner(body->color));

    engine::Transform* coins = &L.Rounded("coinPill", panel)->transform();
    L.Sprite("coinIcon", coins, pictures::Icon(IconKind::Coin, 96));
    win->txtCoin = L.Label("txtCoin", coins);
    win->txtLevel = L.Label("txtLevel", &L.Rounded("levelPill", panel)->transform());
    // The offer is built after the main content and is therefore drawn over it.
    BuildMainContent(L, *win, panel);
    BuildOffer(L, *win, panel);
    panel->gameObject().SetActive(false);
    return win;
}

// This popup hangs on the given root, not on the win panel, so it can be shown without it. Claim
// is the one button it is built with.
PopupClaim* BuildPopupClaim(engine::Transform* root) {
    const PanelLayout L("PopupClaim");
    engine::Transform* panel = &L.Image("PopupClaim", root, true)->transform();
    auto* popup = panel->gameObject().AddComponent<PopupClaim>();
    panel->gameObject().AddComponent<PanelWatch>();
    engine::Transform* card = &L.Rounded("card", panel)->transform();
    popup->txtDescription = L.Label("txtDescription", card);
    popup->btnClaim = L.LabelledButton("btnClaim", card);
    panel->gameObject().SetActive(false);
    return popup;
}

}  // namespace gulliver
