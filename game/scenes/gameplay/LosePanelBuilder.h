#pragma once
// The lose panel: for now its controller over a dimmed screen; the revive, skip and no-thanks
// buttons come with the ads. Layout: the "LosePanel" section of assets/layout.json.
namespace engine {
class Transform;
}

namespace gulliver {

class LosePanel;

// The panel's controller, hidden.
LosePanel* BuildLosePanel(engine::Transform* root);

}  // namespace gulliver
