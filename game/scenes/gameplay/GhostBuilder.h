#pragma once
// The play scene's ghost part: the recorder of the run, the see-through runner of the level's best
// win with its marks ("GhostMarks" in assets/layout.json), and the replayer of a run given to --replay.
namespace engine {
class Transform;
}

namespace gulliver {

void BuildGhost(engine::Transform* canvasRoot);

}  // namespace gulliver
