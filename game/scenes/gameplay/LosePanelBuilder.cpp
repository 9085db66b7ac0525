/*
 * Builds the lose panel with its info bar, badge, hint and three buttons, and hands it back
 * hidden. Whether an ad network exists is asked while building and decides the hint's wording and
 * the video icons; nothing here updates them afterwards, so the network must be set up before the
 * panel is built.
 */
#include "game/scenes/gameplay/LosePanelBuilder.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/PanelLayout.h"
#include "game/kit/Pictures.h"
#include "game/screens/InfoBar.h"
#include "game/screens/LosePanel.h"
#include "game/screens/PanelWatch.h"
#include "game/services/Services.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

using pictures::IconKind;

// Takes the caller's layout, so the bar's keys belong to the "LosePanel" section. The InfoBar
// component sits on the bar's own object and is not returned.
void BuildInfoBar(const PanelLayout& L, engine::Transform* panel) {
    engine::RectTransform* bar = L.Rect("InfoBar", panel);
    auto* info = bar->gameObject().AddComponent<InfoBar>();
    engine::Transform* level = &L.Rounded("levelPill", &bar->transform())->transform();
    info->txtLevel = L.Label("txtLevel", level);
    engine::Transform* coins = &L.Rounded("coinPill", &bar->transform())->transform();
    L.Sprite("coinIcon", coins, pictures::Icon(IconKind::Coin, 96));
    info->txtDiamond = L.Label("txtDiamond", coins);
}

}  // namespace

LosePanel* BuildLosePanel(engine::Transform* root) {
    const PanelLayout L("LosePanel");
    engine::Transform* panel = &L.Image("LosePanel", root, true)->transform();
    auto* lose = panel->gameObject().AddComponent<LosePanel>();
    panel->gameObject().AddComponent<PanelWatch>();
    BuildInfoBar(L, panel);
    engine::Transform* badge = &L.Sprite("sadBadge", panel, engine::Sprites::Circle(256))->transform();
    L.Sprite("sadFace", badge, pictures::Icon(IconKind::SadFace, 192));
    L.Label("txtTitle", panel);
    engine::Text* hint = L.Label("txtHint", panel);
    // The label is first built with its usual text, then overwritten with the "textNoAds" entry of
    // the same layout item.
    if (!Services::Get().adNetwork) hint->text = L.Text("txtHint", "textNoAds");
    const engine::SpritePtr video = pictures::Icon(IconKind::Video, 96);  // the reward comes with an ad
    // The icon is built in either case and looked up again below by the name given here,
    // "reviveIcon". Renaming it in one place only would make that lookup miss, and the icon would
    // stay visible without an ad network.
    lose->btnRevive = L.IconButton("btnRevive", "reviveIcon", video, "reviveLabel", panel);
    lose->btnSkip = L.IconButton("btnSkip", "skipIcon", video, "skipLabel", panel);
    // Without an ad network both go on without an ad: no ad's mark on them.
    if (!Services::Get().adNetwork)
        for (auto [button, icon] : {std::pair{lose->btnRevive.get(), "reviveIcon"}, std::pair{lose->btnSkip.get(), "skipIcon"}})
            if (engine::Transform* t = button->transform().Find(icon)) t->gameObject().SetActive(false);
    lose->btnNoThanks = L.LabelledButton("btnNoThanks", panel);
    panel->gameObject().SetActive(false);
    return lose;
}

}  // namespace gulliver
