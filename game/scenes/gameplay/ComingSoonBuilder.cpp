/*
 * Builds a placeholder popup from one layout section: a backing image carries the controller and
 * the watcher, and a card on it holds the icon, two lines of text and the way out. The two home
 * popups come from the same routine and differ only in section name and icon.
 */
#include "game/scenes/gameplay/ComingSoonBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/scenes/kit/PanelLayout.h"
#include "game/scenes/kit/Pictures.h"
#include "game/screens/ComingSoonPanel.h"
#include "game/screens/PanelWatch.h"
#include "game/screens/widgets/JustButton.h"

namespace gulliver {

ComingSoonPanel* BuildComingSoon(engine::Transform* root, const std::string& name, const char* way,
                                 pictures::IconKind icon) {
    const PanelLayout L(name);
    engine::GameObject* panel = &L.Image(name, root, true)->gameObject();
    auto* popup = panel->AddComponent<ComingSoonPanel>();
    panel->AddComponent<PanelWatch>();
    engine::Transform* card = &L.Rounded("card", &panel->transform())->transform();
    L.Sprite("icon", card, pictures::Icon(icon, 192));
    L.Label("txtTitle", card);
    L.Label("txtBody", card);
    popup->btnClose = L.LabelledButton(way, card);
    // The popup is handed over inactive, so it draws nothing and takes no press until its object
    // is activated.
    panel->SetActive(false);
    return popup;
}

HomePopups BuildHomePopups(engine::Transform* root) {
    using pictures::IconKind;
    return {.settingPanel = BuildComingSoon(root, "SettingPanel", "btnClose", IconKind::Gear),
            .cheatPanel = BuildComingSoon(root, "CheatPanel", "btnClose", IconKind::Bolt)};
}

}  // namespace gulliver
