#pragma once
// The authoring tool's part of the screen: the level buttons, the palette, the road cells and
// the marker's save button, from the "tool" section of assets/authoring.json.
#include <vector>

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace gulliver {

class ToolBuildMap;
class ItemObstacle;
class ItemLevel;

struct AuthoringTool {
    ToolBuildMap* tool = nullptr;
    std::vector<ItemLevel*> levels;      // level 1 first
    std::vector<ItemObstacle*> palette;  // kind 1 first
    std::vector<engine::GameObject*> marks;  // the cells, their title and SAVE MARK: a tab of their own
};

// The tool under root: `levels` level buttons and every kind of the palette.
AuthoringTool BuildAuthoringTool(engine::Transform* root, engine::Text* txtMessage, int levels);

}  // namespace gulliver
