#pragma once
// The settings popup: the music and sound switches, replay and close on a card over the dimmed
// screen. Layout: the "SettingPanel" section of assets/layout.json.
namespace engine {
class GameObject;
class Transform;
}

namespace gulliver {

class SettingPanel;

// The popup, hidden.
SettingPanel* BuildSettingPanel(engine::Transform* root);
// The Controls card ("ControlsPanel" section), hidden; built after the settings, it lies over them.
engine::GameObject* BuildControlsPanel(engine::Transform* root);

}  // namespace gulliver
