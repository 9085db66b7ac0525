#include "game/scenes/gameplay/CamerasBuilder.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/scenes/Tuning.h"

namespace gulliver {

namespace {

engine::VirtualCamera* VCam(const std::string& name, const glm::vec3& offset, float fov, bool active) {
    engine::GameObject* go = engine::NewObject(name);
    auto* cam = go->AddComponent<engine::VirtualCamera>();
    cam->followOffset(offset);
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
    c.cam_1 = VCam("CM vcam1", Tuning::Vec3("play.cameras.runOffset"), fov, true);
    // The race camera keeps its own wide lens: it shows both lanes whatever the size.
    c.cam_2 = VCam("CM vcam2", Tuning::Vec3("play.cameras.raceOffset"), Tuning::Float("play.cameras.raceFieldOfView"),
                   false);
    c.cam_3 = VCam("CM vcam3", Tuning::Vec3("play.cameras.endOffset"), fov, false);
    engine::GameObject* uiCamGo = engine::NewObject("UI Camera");
    c.uiCam = uiCamGo->AddComponent<engine::Camera>();
    uiCamGo->SetActive(false);
    return c;
}

void AimCameras(const PlayCameras& cams, engine::Transform& runner) {
    for (auto* cam : {cams.cam_1, cams.cam_2, cams.cam_3}) cam->Follow(&runner);
    // The run cameras look a little ahead of the runner; being its child, the point moves further
    // ahead as it grows, so a big runner sees more of the road.
    engine::GameObject* camTarget = engine::NewObject("CameraTarget", &runner);
    camTarget->transform().localPosition(Tuning::Vec3("play.cameras.lookAhead"));
    for (auto* cam : {cams.cam_1, cams.cam_2}) cam->LookAt(&camTarget->transform());
    // The end camera faces the runner turned back at the finish; its lens widens with the size, and
    // it looks at the middle of the body, which rises as the runner grows.
    engine::GameObject* bodyTarget = engine::NewObject("BodyTarget", &runner);
    bodyTarget->transform().localPosition(Tuning::Vec3("play.cameras.bodyTarget"));
    cams.cam_3->LookAt(&bodyTarget->transform());
}

}  // namespace gulliver
