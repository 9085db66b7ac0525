#pragma once
// The win panel: the item-progress picture with its percentage, the base reward and the three
// reward buttons, over a dimmed screen. Layout: the "ProgressPanel" section of assets/layout.json.
namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace gulliver {

class ProgressPanel;
struct CharacterTuning;

// The panel's controller with its widgets in place, hidden.
ProgressPanel* BuildWinPanel(engine::Transform* root, engine::Canvas* canvas, const CharacterTuning& ct);

}  // namespace gulliver
