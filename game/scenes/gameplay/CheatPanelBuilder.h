#pragma once
// The developer cheat panel, with its coin bonus and the level list it opens. Layout: the
// "CheatPanel" and "LevelPanel" sections of assets/layout.json.
namespace engine {
class Transform;
}

namespace gulliver {

class CheatPanel;

// The panel, hidden; the level list is its child, hidden too.
CheatPanel* BuildCheatPanel(engine::Transform* root);

}  // namespace gulliver
