#pragma once
// The play scene's cameras: the main camera with its brain, the three virtual cameras the run
// switches between, and the UI camera the canvas is drawn through.
namespace engine {
class Camera;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace gulliver {

struct PlayCameras {
    engine::Camera* mainCam = nullptr;
    engine::VirtualCamera* cam_1 = nullptr;  // start, and a run without the bot (live at first)
    engine::VirtualCamera* cam_2 = nullptr;  // race
    engine::VirtualCamera* cam_3 = nullptr;  // end, facing the runner at the finish
    engine::Camera* uiCam = nullptr;
};

PlayCameras BuildCameras();

// Points the virtual cameras at the runner, once it is built.
void AimCameras(const PlayCameras& cams, engine::Transform& runner);

}  // namespace gulliver
