#pragma once
// The animation controllers of the runners (player and bot racer share one set of states) and
// of the small bots, with the states the characters ask for by name.
namespace engine {
class GameObject;
}

namespace gulliver {

// Layer 0 lower body, layer 1 upper body, with every state of anim_states but Die.
void AddRunnerAnimator(engine::GameObject& go);
// The small bots: idle and run on both layers, Die on the lower one.
void AddSmallBotAnimator(engine::GameObject& go);

}  // namespace gulliver
