#include "game/scenes/gameplay/RateUsPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/scenes/kit/PanelLayout.h"

namespace gulliver {

engine::GameObject* BuildRateUsPanel(engine::Transform* root) {
    const PanelLayout L("rateUsPanel");
    engine::GameObject* panel = &L.Image("rateUsPanel", root, true)->gameObject();
    panel->SetActive(false);
    return panel;
}

}  // namespace gulliver
