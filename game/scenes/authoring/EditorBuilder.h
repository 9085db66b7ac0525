#pragma once
// The level editor's part of the authoring screen, from the "editor" section of
// assets/authoring.json, and the button that leads back to it from a play of the edited level
// ("play" section).
#include <vector>

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace gulliver {

class EditorReturn;
class ItemLevel;
class ItemObstacle;
class LevelEditor;

LevelEditor* BuildLevelEditor(engine::Transform* root, engine::Text* txtFile, const std::vector<ItemObstacle*>& palette,
                              const std::vector<ItemLevel*>& levels, const std::vector<engine::GameObject*>& marks);

// A lasting object over every scene: its own canvas, on top, with the button btnEditor.
EditorReturn* BuildEditorReturn();

}  // namespace gulliver
