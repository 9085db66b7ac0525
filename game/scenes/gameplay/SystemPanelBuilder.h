#pragma once
// The loading overlay: two doors that close over the screen while the next scene loads, and
// the "Loading..." line between them. Layout: the "SystemPanel" section of assets/layout.json.
namespace engine {
class Transform;
}

namespace gulliver {

class SystemPanel;

// The overlay's controller, its loading screen hidden.
SystemPanel* BuildSystemPanel(engine::Transform* root);

}  // namespace gulliver
