#pragma once
// The runners: a chunky capsule body, a big round head with dot eyes, capsule arms and legs
// on pivots that RunnerPose turns. The player, the bot racer and the small bots share it.
#include <vector>

#include "engine/render/Material.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace gulliver::art {

class RunnerPose;

struct RunnerLook {
    bool fine = true;                // the two racers up close; the crowd of small bots coarser
    engine::MaterialPtr bodyColor;   // the torso's material unless the body renderer has one
    engine::MaterialPtr limbColor;   // null: the arms and legs follow the body's material (the head always does)
};

// Builds the figure under root (feet at the origin, 2 tall, facing +z) and the pose component
// on root, reading root's animator. `body` becomes the torso when given (the player's worn
// colour renderer); otherwise a torso renderer is made.
RunnerPose* BuildRunner(engine::GameObject& root, engine::MeshRenderer* body, const RunnerLook& look);

// Where a head accessory's slot sits on the head pivot (RunnerPose::head): the crown's top.
inline constexpr float kHeadTop = 0.62f;
// The head accessory `id` drawn under slot: cap, crown, horns, halo, top hat, bunny ears,
// party hat, propeller cap, then round again.
void AddHeadAccessory(engine::GameObject& slot, int id);
inline constexpr int kHeadAccessoryDesigns = 8;
// Hangs slot i on the head pivot at kHeadTop with head accessory i under it: the player's and
// the shop's preview figure wear their heads the same way.
void HangHeadSlots(RunnerPose& pose, const std::vector<engine::GameObject*>& slots);

}  // namespace gulliver::art
