/*
 * Builds the settings popup and the Controls card that lies over it, each from its own layout
 * section. Small helpers make the repeated widgets: Switch for music and sound, Volume for their
 * sliders, Toggle for the smaller options. They return the control and fill in the SwitchLook that
 * the SettingPanel component keeps for showing the state. BuildSettingPanel must run before
 * BuildControlsPanel, because the caller stores the card in the SettingPanel. Both popups are
 * hidden before they are returned.
 */
#include "game/scenes/gameplay/SettingPanelBuilder.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/data/Tuning.h"
#include "game/kit/PanelLayout.h"
#include "game/kit/PopupPictures.h"
#include "game/kit/WidgetKit.h"
#include "game/screens/PanelWatch.h"
#include "game/screens/SettingPanel.h"
#include "game/play/Controls.h"
#include "game/screens/ControlsPanel.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

using pictures::PopupIcon;

// A switch: its frame (the outline of a switch that is off), the button with its icon and state.
JustButton* Switch(const PanelLayout& L, const char* name, const char* frame, const char* icon, const char* state,
                   PopupIcon kind, engine::Transform* card, SettingPanel::SwitchLook& look) {
    // The frame is made before the button so that it lies underneath; made later, it would cover
    // the button.
    L.Rounded(frame, card);
    JustButton* b = L.Button(name, card);
    // The icon and the state text are children of the button, so they move and hide with it. Their
    // pointers go into the look, which belongs to the caller's panel.
    look.icon = L.Sprite(icon, &b->transform(), pictures::Icon(kind, 128));
    look.state = L.Label(state, &b->transform());
    return b;
}

// A volume slider beside its switch: a bar that takes presses, its fill and a round handle.
engine::Slider* Volume(const PanelLayout& L, const char* name, const char* fill, const char* handle,
                       engine::Transform* card) {
    // The fill and the handle are children of the bar, and the handle is made last to lie over the
    // fill.
    engine::Transform* bar = &L.Rounded(name, card, true)->transform();
    engine::Image* f = L.Rounded(fill, bar);
    engine::Image* h = L.Sprite(handle, bar, engine::Sprites::Circle(128));
    auto* slider = bar->gameObject().AddComponent<engine::Slider>();
    // The slider is given the rects of the two pictures and moves those, so their layout entries
    // set just the starting shape.
    slider->fillRect = kit::RectOf(*f);
    slider->handleRect = kit::RectOf(*h);
    return slider;
}

// A small switch with a caption above it: its frame and button show ON or OFF like the big ones.
JustButton* Toggle(const PanelLayout& L, const char* name, const char* frame, const char* state, const char* caption,
                   engine::Transform* card, SettingPanel::SwitchLook& look) {
    L.Label(caption, card);
    L.Rounded(frame, card);
    JustButton* b = L.Button(name, card);
    // Only the state text is set here: a toggle has no icon, so look.icon keeps its default and
    // code shared with the big switches must allow for that.
    look.state = L.Label(state, &b->transform());
    return b;
}

}  // namespace

// The Controls card over the settings: what each key and pad control does, from the input map.
engine::GameObject* BuildControlsPanel(engine::Transform* parent) {
    // Texts and colours below are read from "layout.ControlsPanel" by full path, so the section's
    // name here and in those paths must change together.
    const PanelLayout L("ControlsPanel");
    engine::GameObject* panel = &L.Image("ControlsPanel", parent, true)->gameObject();
    auto* controls = panel->AddComponent<ControlsPanel>();
    panel->AddComponent<PanelWatch>();
    engine::Transform* card = &L.Rounded("card", &panel->transform())->transform();
    L.Label("txtTitle", card);
    controls->btnClose = L.Button("btnClose", card);
    L.Sprite("closeIcon", &controls->btnClose->transform(), pictures::Icon(PopupIcon::Cross, 96));
    // The distance from one row to the next; the layout describes a single row and the others are
    // shifted copies of it.
    const glm::vec2 step = L.Vec2("row", "step");
    int i = 0;
    for (const ControlsRow& row : ControlsCard()) {
        engine::RectTransform* r = L.Rect("row", card);
        // The index is used before it is raised, so the first row stays at its layout position.
        // With a step of (0, -60), the third row has i = 2 and moves by (0, -120).
        r->anchoredPosition += step * static_cast<float>(i++);
        // Texts from the input map, not the layout: the rows are written here.
        for (const auto& [widget, text] : {std::pair{"txtAction", row.label}, std::pair{"txtControls", row.controls}}) {
            // The widget's name picks both its rect within the row and its font settings, so the
            // two columns share this code and differ just in name and text.
            engine::Text* t = kit::AddText(L.Rect(widget, &r->transform()), text, L.Int(widget, "fontSize"),
                                           Tuning::Has(std::string("layout.ControlsPanel.") + widget + ".bold"));
            t->color = Tuning::Vec4(std::string("layout.ControlsPanel.") + widget + ".textColor");
        }
    }
    // Hidden only once the rows are in. The rows are written once, here, so a later change to the
    // input map does not reach them by itself.
    panel->SetActive(false);
    return panel;
}

// Fills the SettingPanel from top to bottom of the card. The widgets' names are keys of the layout
// section, so renaming one here means renaming it there too.
SettingPanel* BuildSettingPanel(engine::Transform* root) {
    const PanelLayout L("SettingPanel");
    engine::GameObject* panel = &L.Image("SettingPanel", root, true)->gameObject();
    auto* settings = panel->AddComponent<SettingPanel>();
    panel->AddComponent<PanelWatch>();
    // These two colours are stored under the panel's own root widget, which is why "SettingPanel"
    // stands twice in the path: once for the section, once for the widget.
    settings->colorBtn = Tuning::Vec4("layout.SettingPanel.SettingPanel.colorBtn");
    settings->colorIconOff = Tuning::Vec4("layout.SettingPanel.SettingPanel.colorIconOff");

    engine::Transform* card = &L.Rounded("card", &panel->transform())->transform();
    settings->card = &card->gameObject();
    L.Label("txtTitle", card);
    settings->btnClose = L.Button("btnClose", card);
    L.Sprite("closeIcon", &settings->btnClose->transform(), pictures::Icon(PopupIcon::Cross, 96));

    // The look is passed by reference and filled in place, so each call must name the look that
    // belongs to its own button; a mix-up would show one option's state on another.
    settings->btnMusic =
        Switch(L, "btnMusic", "musicFrame", "musicIcon", "musicState", PopupIcon::Music, card, settings->musicLook);
    L.Label("txtMusic", card);
    settings->btnSound =
        Switch(L, "btnSound", "soundFrame", "soundIcon", "soundState", PopupIcon::Sound, card, settings->soundLook);
    L.Label("txtSound", card);
    settings->sldMusic = Volume(L, "sldMusic", "musicFill", "musicHandle", card);
    settings->sldSound = Volume(L, "sldSound", "soundFill", "soundHandle", card);
    settings->btnVsync = Toggle(L, "btnVsync", "vsyncFrame", "vsyncState", "txtVsync", card, settings->vsyncLook);
    settings->btnMotion = Toggle(L, "btnMotion", "motionFrame", "motionState", "txtMotion", card, settings->motionLook);
    settings->btnGhosts = Toggle(L, "btnGhosts", "ghostsFrame", "ghostsState", "txtGhosts", card, settings->ghostsLook);
    settings->btnOneButton =
        Toggle(L, "btnOneButton", "oneButtonFrame", "oneButtonState", "txtOneButton", card, settings->oneButtonLook);
    settings->btnControls = L.LabelledButton("btnControls", card);

    L.Label("txtLanguage", card);
    settings->btnLanguage = L.LabelledButton("btnLanguage", card);
    settings->btnReplay = L.LabelledButton("btnReplay", card);
    L.Sprite("replayIcon", &settings->btnReplay->transform(), pictures::Icon(PopupIcon::Replay, 128));
    settings->btnQuit = L.LabelledButton("btnQuit", card);
    panel->SetActive(false);
    return settings;
}

}  // namespace gulliver
