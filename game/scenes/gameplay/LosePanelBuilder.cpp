#include "game/scenes/gameplay/LosePanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/scenes/kit/PanelLayout.h"
#include "game/screens/PanelWatch.h"
#include "game/screens/LosePanel.h"

namespace gulliver {

LosePanel* BuildLosePanel(engine::Transform* root) {
    const PanelLayout L("LosePanel");
    engine::GameObject* panel = &L.Image("LosePanel", root, true)->gameObject();
    auto* lose = panel->AddComponent<LosePanel>();
    panel->AddComponent<PanelWatch>();
    panel->SetActive(false);
    return lose;
}

}  // namespace gulliver
