#pragma once
// The play scene's cameras: the main camera with its brain, the three virtual cameras the run
// switches between, and the UI camera the canvas is drawn through. Each virtual camera frames
// the runner by its size from a table in tuning.json ("cameras.run", "cameras.race",
// "cameras.end"), applied by the camera controller.
#include <string_view>
#include <vector>

#include "game/play/CameraFraming.h"

namespace engine {
class Camera;
class GameObject;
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

// The points the virtual cameras look at: children of the runner, placed by the framing.
struct CameraTargets {
    engine::GameObject* run = nullptr;
    engine::GameObject* race = nullptr;
    engine::GameObject* end = nullptr;
};

PlayCameras BuildCameras();

// Points the virtual cameras at the runner, once it is built.
CameraTargets AimCameras(const PlayCameras& cams, engine::Transform& runner);

// A framing table of tuning.json ("run", "race" or "end"): sizes in rising order, each with an
// offset and a look-at point; a fault throws TuningError naming the entry.
std::vector<CameraFraming> FramingTable(std::string_view camera);

}  // namespace gulliver
