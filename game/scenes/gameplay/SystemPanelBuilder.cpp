#include "game/scenes/gameplay/SystemPanelBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/PanelLayout.h"
#include "game/kit/Pictures.h"
#include "game/kit/WidgetKit.h"
#include "game/screens/PanelWatch.h"
#include "game/screens/SaveWarning.h"
#include "game/screens/SystemPanel.h"

namespace gulliver {

namespace {

// A door: its colour, a lighter panel inset, the seam's trim and half of the emblem that the
// two doors make where they meet.
engine::RectTransform* Door(const PanelLayout& L, const char* door, const char* inset, const char* trim,
                            const char* emblem, float fromDeg, float toDeg, engine::Transform* parent) {
    engine::RectTransform* d = kit::RectOf(*L.Image(door, parent));
    L.Rounded(inset, &d->transform());
    L.Image(trim, &d->transform());
    engine::Image* half = L.Image(emblem, &d->transform());
    pictures::Painter p(256, 256);
    p.Fill(pictures::Wedge({0.5f, 0.5f}, 0, 0.5f, fromDeg, toDeg), {1, 1, 1, 1});
    p.Fill(pictures::Wedge({0.5f, 0.5f}, 0, 0.36f, fromDeg, toDeg), {1, 0.86f, 0.5f, 1});
    half->sprite = p.Sprite("DoorEmblem");
    return d;
}

}  // namespace

SystemPanel* BuildSystemPanel(engine::Transform* root) {
    const PanelLayout L("SystemPanel");
    engine::RectTransform* panel = L.Rect("SystemPanel", root);
    auto* system = panel->gameObject().AddComponent<SystemPanel>();
    // The loading screen takes every press while it shows: nothing under it reacts while the
    // doors move and a scene loads.
    engine::RectTransform* loading = kit::RectOf(*L.Image("loadingScreen", &panel->transform(), true));
    system->loadingScreen = &loading->gameObject();
    loading->gameObject().AddComponent<PanelWatch>()->panelName = "SystemPanel";
    // The panel sizes the doors to half the canvas when it wakes.
    system->doorLeft = Door(L, "doorLeft", "insetLeft", "trimLeft", "emblemLeft", 0, 180, &loading->transform());
    system->doorRight = Door(L, "doorRight", "insetRight", "trimRight", "emblemRight", 180, 360, &loading->transform());
    system->txtLoading = L.Label("txtLoading", &loading->transform());
    system->txtLoading->gameObject().SetActive(false);
    loading->gameObject().SetActive(false);
    return system;
}

void BuildSaveWarning(engine::Transform* root) {
    const PanelLayout L("SaveWarning");
    engine::RectTransform* strip = kit::RectOf(*L.Rounded("SaveWarning", root));
    L.Label("txtSaveWarning", &strip->transform());
    strip->gameObject().AddComponent<PanelWatch>();
    strip->gameObject().SetActive(false);
    // It watches the store from an object of its own: the strip it hides stops its own components.
    engine::NewObject("SaveWarningWatch")->AddComponent<SaveWarning>()->panel = &strip->gameObject();
}

}  // namespace gulliver
