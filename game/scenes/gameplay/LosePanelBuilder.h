#pragma once
// The lose panel over a dimmed screen: the info bar (level and coins), "LEVEL FAILED", and the
// revive, skip and no-thanks buttons. Layout: the "LosePanel" section of assets/layout.json.
namespace engine {
class Transform;
}

namespace gulliver {

class LosePanel;

// The panel's controller, hidden.
LosePanel* BuildLosePanel(engine::Transform* root);

}  // namespace gulliver
