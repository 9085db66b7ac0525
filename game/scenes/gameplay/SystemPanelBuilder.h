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

// The strip that says progress cannot be saved while another program holds the store's file,
// over everything else (the doors too), hidden. Layout: the "SaveWarning" section.
void BuildSaveWarning(engine::Transform* root);

}  // namespace gulliver
