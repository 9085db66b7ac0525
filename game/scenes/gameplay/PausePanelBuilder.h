#pragma once
// The panel the back button shows while it holds the game, and the back button itself.
namespace engine {
class Transform;
}

namespace gulliver {

class BackButton;

BackButton* BuildPausePanel(engine::Transform* root);

}  // namespace gulliver
