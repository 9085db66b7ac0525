#include "game/scenes/gameplay/SettingPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/Tuning.h"
#include "game/scenes/kit/PanelLayout.h"
#include "game/scenes/kit/PopupPictures.h"
#include "game/screens/PanelWatch.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/widgets/JustButton.h"

namespace gulliver {

namespace {

using pictures::PopupIcon;

// A switch: its frame (the outline of a switch that is off), the button with its icon and state.
JustButton* Switch(const PanelLayout& L, const char* name, const char* frame, const char* icon, const char* state,
                   PopupIcon kind, engine::Transform* card, SettingPanel::SwitchLook& look) {
    L.Rounded(frame, card);
    JustButton* b = L.Button(name, card);
    look.icon = L.Sprite(icon, &b->transform(), pictures::Icon(kind, 128));
    look.state = L.Label(state, &b->transform());
    return b;
}

}  // namespace

SettingPanel* BuildSettingPanel(engine::Transform* root) {
    const PanelLayout L("SettingPanel");
    engine::GameObject* panel = &L.Image("SettingPanel", root, true)->gameObject();
    auto* settings = panel->AddComponent<SettingPanel>();
    panel->AddComponent<PanelWatch>();
    settings->colorBtn = Tuning::Vec4("layout.SettingPanel.SettingPanel.colorBtn");
    settings->colorIconOff = Tuning::Vec4("layout.SettingPanel.SettingPanel.colorIconOff");

    engine::Transform* card = &L.Rounded("card", &panel->transform())->transform();
    settings->card = &card->gameObject();
    L.Label("txtTitle", card);
    settings->btnClose = L.Button("btnClose", card);
    L.Sprite("closeIcon", &settings->btnClose->transform(), pictures::Icon(PopupIcon::Cross, 96));

    settings->btnMusic =
        Switch(L, "btnMusic", "musicFrame", "musicIcon", "musicState", PopupIcon::Music, card, settings->musicLook);
    L.Label("txtMusic", card);
    settings->btnSound =
        Switch(L, "btnSound", "soundFrame", "soundIcon", "soundState", PopupIcon::Sound, card, settings->soundLook);
    L.Label("txtSound", card);

    settings->btnReplay = L.LabelledButton("btnReplay", card);
    L.Sprite("replayIcon", &settings->btnReplay->transform(), pictures::Icon(PopupIcon::Replay, 128));
    settings->btnQuit = L.LabelledButton("btnQuit", card);
    panel->SetActive(false);
    return settings;
}

}  // namespace gulliver
