#pragma once
// The run's HUD of the play scene, in drawing order: the drag area, the size slider, the race
// progress bar and the first level's drag hint (the home display above them is HomeBuilder's).
// Layout: the sections "touchArea", "slider", "processRoad" and "handIcon" of assets/layout.json.
namespace engine {
class GameObject;
class Image;
class Slider;
class Transform;
}  // namespace engine

namespace gulliver {

class TouchController;
struct CharacterTuning;

struct Hud {
    TouchController* touch = nullptr;         // the drag area over the whole screen
    engine::Slider* slider = nullptr;         // the size control, at the runner's start size
    engine::GameObject* processRoad = nullptr;  // the race progress bar, hidden until a race
    engine::Image* imgFog = nullptr;
    engine::Image* imgIconPlayer = nullptr;
    engine::Image* imgIconBot = nullptr;
    engine::GameObject* handIcon = nullptr;   // the drag hint, hidden until level 1 shows it
};

Hud BuildHud(engine::Transform* root, const CharacterTuning& ct);

}  // namespace gulliver
