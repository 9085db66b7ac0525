#pragma once
// The drawn world around the level and the weight of the runner's changes: the scenery (made
// once the level is built) and the effects that answer the run's events. Neither touches play.
namespace engine {
class Transform;
}

namespace gulliver {

struct Hud;

void BuildWorld();
// The size slider's marks, the size readout, the first-sight hints and the keys held, over the
// HUD (call right after it is built: the panels then lie over them).
void BuildSizeGuide(const Hud& hud, engine::Transform* root, float scaleValue);

}  // namespace gulliver
