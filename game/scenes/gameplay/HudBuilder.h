#pragma once
// The HUD of the play scene, in drawing order: the drag area, the size slider, the race
// progress bar, the top UI (coin and ticket pills, level strip, home buttons) and the first
// level's drag hint. Layout: the sections "touchArea", "slider", "processRoad", "topUI" and
// "handIcon" of assets/layout.json.
namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace gulliver {

class JustButton;
class TouchController;
struct CharacterTuning;

struct Hud {
    TouchController* touch = nullptr;         // the drag area over the whole screen
    engine::Slider* slider = nullptr;         // the size control, at the runner's start size
    engine::GameObject* processRoad = nullptr;  // the race progress bar, hidden until a race
    engine::Image* imgFog = nullptr;
    engine::Image* imgIconPlayer = nullptr;
    engine::Image* imgIconBot = nullptr;
    engine::GameObject* topUI = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtTicket = nullptr;
    engine::GameObject* levelProcess = nullptr;  // the level strip
    JustButton* btnShop = nullptr;
    JustButton* btnCheat = nullptr;
    engine::GameObject* handIcon = nullptr;   // the drag hint, hidden until level 1 shows it
};

Hud BuildHud(engine::Transform* root, const CharacterTuning& ct);

}  // namespace gulliver
