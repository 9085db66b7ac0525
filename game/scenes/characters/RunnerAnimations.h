#pragma once
// The animation controllers of the runners (player and bot racer share one set of states) and
// of the small bots, with the states the characters ask for by name.
namespace engine {
class GameObject;
}

namespace gulliver {

// Layer 0 lower body, layer 1 upper body: "run_lowerbody", "run_upperbody", "Idle_lowerbody",
// "Idle_upperbody", "Enlarge", "Shrink", "run_fling_upperbody", "punch_upperbody",
// "Losing_Balance", "Fall", "Win_dance".
void AddRunnerAnimator(engine::GameObject& go);
// One layer: "Idle", "run_lowerbody", "run_upperbody", "Die".
void AddSmallBotAnimator(engine::GameObject& go);

}  // namespace gulliver
