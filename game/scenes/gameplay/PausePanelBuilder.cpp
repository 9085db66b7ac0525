#include "game/scenes/gameplay/PausePanelBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/kit/PanelLayout.h"
#include "game/screens/BackButton.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

BackButton* BuildPausePanel(engine::Transform* root) {
    const PanelLayout L("pausePanel");
    engine::Transform* panel = &L.Image("pausePanel", root, true)->transform();
    engine::Transform* card = &L.Rounded("card", panel)->transform();
    L.Label("txtPaused", card);
    L.Label("txtHint", card);
    // The button listens on an object of its own: the panel it hides stops its own components.
    auto* back = engine::NewObject("BackButton")->AddComponent<BackButton>();
    back->pausePanel = &panel->gameObject();
    back->btnResume = L.LabelledButton("btnResume", card);
    panel->gameObject().SetActive(false);
    return back;
}

}  // namespace gulliver
