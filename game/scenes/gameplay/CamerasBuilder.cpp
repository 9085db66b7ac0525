/*
 * Builds the play scene's camera objects, aims the virtual ones and reads their framing tables.
 * BuildCameras runs first and needs no runner; AimCameras takes its result and the runner's
 * transform, and hangs the look-at points on that transform. FramingTable stands apart from both
 * and only reads and checks tuning data.
 */
#include "game/scenes/gameplay/CamerasBuilder.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/data/Tuning.h"

namespace gulliver {

namespace {

// The active flag is put on the object, not on the component, so the returned pointer is valid for
// a camera that starts switched off.
engine::VirtualCamera* VCam(const std::string& name, float fov, bool active) {
    engine::GameObject* go = engine::NewObject(name);
    auto* cam = go->AddComponent<engine::VirtualCamera>();
    cam->fieldOfView(fov);
    go->SetActive(active);
    return cam;
}

}  // namespace

PlayCameras BuildCameras() {
    PlayCameras c;
    // The brain shows the live virtual camera.
    engine::GameObject* mainCamGo = engine::NewObject("Main Camera");
    c.mainCam = mainCamGo->AddComponent<engine::Camera>();
    mainCamGo->AddComponent<engine::CameraBrain>()->defaultBlend = 1;
    const float fov = Tuning::Float("play.cameras.fieldOfView");
    c.cam_1 = VCam("CM vcam1", fov, true);
    // The race camera keeps its own wide lens: it shows both lanes whatever the size.
    c.cam_2 = VCam("CM vcam2", Tuning::Float("play.cameras.raceFieldOfView"), false);
    c.cam_3 = VCam("CM vcam3", fov, false);
    engine::GameObject* uiCamGo = engine::NewObject("UI Camera");
    c.uiCam = uiCamGo->AddComponent<engine::Camera>();
    uiCamGo->SetActive(false);
    return c;
}

CameraTargets AimCameras(const PlayCameras& cams, engine::Transform& runner) {
    for (auto* cam : {cams.cam_1, cams.cam_2, cams.cam_3}) cam->Follow(&runner);
    // The run and race cameras look ahead of the runner, the end camera at its body, which it
    // faces turned back at the finish.
    CameraTargets t;
    t.run = engine::NewObject("CameraTarget", &runner);
    cams.cam_1->LookAt(&t.run->transform());
    t.race = engine::NewObject("RaceTarget", &runner);
    cams.cam_2->LookAt(&t.race->transform());
    t.end = engine::NewObject("BodyTarget", &runner);
    cams.cam_3->LookAt(&t.end->transform());
    return t;
}

std::vector<CameraFraming> FramingTable(std::string_view camera) {
    // Tuning paths start with "play.", which the messages drop with substr(5): "play.cameras.run"
    // is reported as "cameras.run", the key as tuning.json has it.
    const std::string at = "play.cameras." + std::string(camera);
    const nlohmann::json& list = Tuning::At(at);
    // An empty list is refused too, so a returned table has at least one row.
    if (!list.is_array() || list.empty())
        throw TuningError("tuning: tuning.json: \"" + at.substr(5) + "\" is not a list of framings");
    std::vector<CameraFraming> table;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string entry = at + "." + std::to_string(i);
        CameraFraming f{Tuning::Float(entry + ".size"), Tuning::Vec3(entry + ".offset"), Tuning::Vec3(entry + ".look")};
        // Equal sizes fail as well as falling ones: sizes 1, 2, 2 in "run" throw at the third row,
        // named "cameras.run.2.size" because rows count from 0.
        if (!table.empty() && f.size <= table.back().size)
            throw TuningError("tuning: tuning.json: \"" + entry.substr(5) + ".size\" does not rise");
        table.push_back(f);
    }
    return table;
}

}  // namespace gulliver
