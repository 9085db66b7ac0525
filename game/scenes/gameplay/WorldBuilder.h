#pragma once
// The drawn world around the level and the weight of the runner's changes: the scenery (made
// once the level is built) and the effects that answer the run's events. Neither touches play.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace gulliver {

struct Hud;
class RaceCard;

// The scenery and the run's weight; the race card told the result panels it names the rival on.
void BuildWorld(RaceCard* race, engine::GameObject* winPanel, engine::GameObject* losePanel);
// The size slider's marks, the size readout, the first-sight hints and the keys held, and a
// race's card and count, over the HUD (call right after it is built: the panels then lie over them).
RaceCard* BuildSizeGuide(const Hud& hud, engine::Transform* root, float scaleValue);

}  // namespace gulliver
