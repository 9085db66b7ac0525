#include "game/scenes/gameplay/SystemPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/kit/PanelLayout.h"
#include "game/scenes/kit/WidgetKit.h"
#include "game/screens/SystemPanel.h"

namespace gulliver {

SystemPanel* BuildSystemPanel(engine::Transform* root) {
    const PanelLayout L("systemPanel");
    engine::RectTransform* panel = L.Rect("systemPanel", root);
    auto* system = panel->gameObject().AddComponent<SystemPanel>();
    engine::RectTransform* loading = L.Rect("loadingScreen", &panel->transform());
    system->loadingScreen = &loading->gameObject();
    // The doors take presses: nothing under them reacts while a scene loads. The panel sizes
    // them to half the screen when it wakes.
    system->doorLeft = kit::RectOf(*L.Image("doorLeft", &loading->transform(), true));
    system->doorRight = kit::RectOf(*L.Image("doorRight", &loading->transform(), true));
    system->txtLoading = L.Label("txtLoading", &loading->transform());
    system->txtLoading->gameObject().SetActive(false);
    loading->gameObject().SetActive(false);
    return system;
}

}  // namespace gulliver
