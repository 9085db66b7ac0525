#include "game/scenes/gameplay/RateUsPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "game/data/DataUseInGame.h"
#include "game/scenes/gameplay/ComingSoonBuilder.h"
#include "game/screens/ComingSoonPanel.h"

namespace gulliver {

engine::GameObject* BuildRateUsPanel(engine::Transform* root) {
    ComingSoonPanel* popup = BuildComingSoon(root, "RateUsPanel", "btnClose", pictures::IconKind::Star);
    // Closed, it is not offered again in this run of the app.
    popup->onClose = [] { DataUseInGame::isRate = true; };
    return &popup->gameObject();
}

}  // namespace gulliver
