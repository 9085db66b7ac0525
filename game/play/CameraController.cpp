#include "game/play/CameraController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"

namespace gulliver {

namespace {

// Holds a handle, not the controller, so a shake outliving its camera does no harm.
engine::Coroutine ShakeSeq(engine::Ref<CameraController> self, float duration, float magnitude) {
    float elapsed = 0;
    while (elapsed < duration) {
        const float s = magnitude * 0.1f;
        if (!self || !self->tempCam) co_return;
        glm::vec3 o = self->tempCam->followOffset();
        self->tempCam->followOffset({o.x + s, o.y + s, -10});
        co_await engine::Wait(0.1f);
        if (!self || !self->tempCam) co_return;
        o = self->tempCam->followOffset();
        self->tempCam->followOffset({o.x - s, o.y - s, -10});
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (self && self->tempCam) self->tempCam->followOffset(self->camLocalPos);
}

}  // namespace

void CameraController::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void CameraController::Start() {
    tempCam = camPos;
    if (tempCam) camLocalPos = tempCam->followOffset();
}

engine::Coroutine CameraController::Shake(float duration, float magnitude) {
    return ShakeSeq(engine::Ref<CameraController>(this), duration, magnitude);
}

}  // namespace gulliver
