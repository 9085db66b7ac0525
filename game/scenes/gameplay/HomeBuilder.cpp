/*
 * Builds the home display under one "topUI" object and returns pointers to the parts that change
 * later, so the whole display can be switched through that object. Fixed decoration, such as the
 * pills and their icons, is built but not returned.
 */
#include "game/scenes/gameplay/HomeBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/PanelLayout.h"
#include "game/kit/Pictures.h"
#include "game/kit/WidgetKit.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

using pictures::IconKind;

HomeDisplay BuildHome(engine::Transform* root) {
    const PanelLayout L("topUI");
    HomeDisplay h;
    engine::Transform* top = &L.Rect("topUI", root)->transform();
    h.topUI = &top->gameObject();

    h.btnSetting = L.IconButton("btnSetting", "settingIcon", pictures::Icon(IconKind::Gear, 128), {}, top);
    engine::Transform* levelPill = &L.Rounded("levelPill", top)->transform();
    h.txtLevel = L.Label("txtLevel", levelPill);

    engine::Transform* coinPill = &L.Rounded("coinPill", top)->transform();
    L.Sprite("coinIcon", coinPill, pictures::Icon(IconKind::Coin, 96));
    h.txtCoin = L.Label("txtCoin", coinPill);
    engine::Transform* ticketPill = &L.Rounded("ticketPill", top)->transform();
    L.Sprite("ticketIcon", ticketPill, pictures::Icon(IconKind::Ticket, 96));
    h.txtTicket = L.Label("txtTicket", ticketPill);

    // All four badge sprites are made once and kept in the result. Each slot starts with the plain
    // level badge; the other three are there for whoever fills the strip to swap in.
    h.imgLevel = pictures::LevelBadge(pictures::Badge::Level);
    h.imgCurrentLevel = pictures::LevelBadge(pictures::Badge::Current);
    h.imgVsMap = pictures::LevelBadge(pictures::Badge::Race);
    h.imgGoldMap = pictures::LevelBadge(pictures::Badge::Coins);
    engine::RectTransform* strip = L.Rect("levelProcess", top);
    h.levelProcess = &strip->gameObject();
    // Added before the slots, so the line comes ahead of them among the strip's children.
    L.Rounded("stripLine", &strip->transform());
    const auto slots = L.Row("imgLevelProcess", &strip->transform());
    // The layout decides how many slots there are and the arrays hold five, so the loop stops at
    // the smaller count. A row of 3 leaves entries 3 and 4 null; a row of 7 leaves its last two
    // rectangles without picture or label.
    for (size_t i = 0; i < slots.size() && i < h.imgLevelProcess.size(); ++i) {
        h.imgLevelProcess[i] = kit::AddSpriteImage(slots[i], h.imgLevel, L.Color("imgLevelProcess"));
        h.txtLevelProcess[i] = L.Label("txtLevelProcess", &slots[i]->transform());
    }

    h.btnShop = L.IconButton("btnShop", "shopIcon", pictures::Icon(IconKind::Shirt, 128), "shopLabel", top);
    h.btnCheat = L.IconButton("btnCheat", "cheatIcon", pictures::Icon(IconKind::Bolt, 128), "cheatLabel", top);
    return h;
}

}  // namespace gulliver
