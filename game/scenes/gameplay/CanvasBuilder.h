#pragma once
// The play scene's screen: one canvas, drawn through the UI camera, that every HUD part and
// panel hangs under, in the area above the banner; the loading doors cover the whole canvas.
namespace engine {
class Camera;
class Canvas;
class Transform;
}  // namespace engine

namespace gulliver {

struct PlayCanvas {
    engine::Canvas* canvas = nullptr;
    engine::Transform* root = nullptr;  // the parent of the HUD and the panels: the area above the banner
    engine::Transform* full = nullptr;  // the whole canvas, banner strip included
};

PlayCanvas BuildCanvas(engine::Camera* uiCam);

}  // namespace gulliver
