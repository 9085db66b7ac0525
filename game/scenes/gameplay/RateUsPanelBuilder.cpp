/*
 * Builds the rate-us popup from its layout section and hands the RateUsPanel component its texts,
 * star pictures and buttons. The popup is put together while active and hidden at the end.
 */
#include "game/scenes/gameplay/RateUsPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Tuning.h"
#include "game/kit/PanelLayout.h"
#include "game/kit/Pictures.h"
#include "game/kit/PopupPictures.h"
#include "game/kit/WidgetKit.h"
#include "game/screens/PanelWatch.h"
#include "game/screens/RateUsPanel.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

engine::GameObject* BuildRateUsPanel(engine::Transform* root) {
    const PanelLayout L("RateUsPanel");
    engine::GameObject* panel = &L.Image("RateUsPanel", root, true)->gameObject();
    auto* rate = panel->AddComponent<RateUsPanel>();
    panel->AddComponent<PanelWatch>();
    engine::Transform* card = &L.Rounded("card", &panel->transform())->transform();
    L.Sprite("icon", card, pictures::Icon(pictures::IconKind::Star, 192));
    L.Label("txtTitle", card);
    rate->txtBody = L.Label("txtBody", card);
    // The three other messages of the body label, read now so the component can swap them in
    // without the layout.
    rate->textRated = L.Text("txtBody", "rated");
    rate->textOpened = L.Text("txtBody", "opened");
    rate->textNoStore = L.Text("txtBody", "noStore");

    rate->starOn = pictures::RatingStar(true, 160);
    rate->starOff = pictures::RatingStar(false, 160);
    // The stars start unlit. Each takes raycasts so that its button can be pressed, and btnStars
    // keeps the row's order, so index 0 is the row's first star.
    for (engine::RectTransform* r : L.Row("btnStar", card)) {
        kit::AddSpriteImage(r, rate->starOff, L.Color("btnStar"))->raycastTarget = true;
        rate->btnStars.emplace_back(r->gameObject().AddComponent<JustButton>());
    }
    rate->btnClose = L.LabelledButton("btnClose", card);
    panel->SetActive(false);
    return panel;
}

}  // namespace gulliver
