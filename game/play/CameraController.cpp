#include "game/play/CameraController.h"

#include <utility>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace gulliver {

// Holds a handle, not the controller, so a shake outliving its camera does no harm.
engine::Coroutine CameraController::ShakeSeq(engine::Ref<CameraController> self, float duration, float magnitude) {
    struct Counted {
        engine::Ref<CameraController> c;
        explicit Counted(engine::Ref<CameraController> r) : c(std::move(r)) {
            if (c) ++c->shakes_;
        }
        ~Counted() {
            if (c) --c->shakes_;
        }
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;
    } counted(self);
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

void CameraController::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void CameraController::Start() {
    tempCam = camPos;
    Frame();  // the first frame drawn is framed already
    if (tempCam) camLocalPos = tempCam->followOffset();
}

void CameraController::Update() { Frame(); }

engine::Coroutine CameraController::Shake(float duration, float magnitude) {
    return ShakeSeq(engine::Ref<CameraController>(this), duration, magnitude);
}

void CameraController::Frame() {
    if (!runner) return;
    const float size = runner->transform().localScale().x;
    Frame(run, size, shakes_ == 0);
    Frame(race, size, true);
    Frame(end, size, true);
    // A shake ends where the framing stands now.
    if (shakes_ == 0 && run.cam && !run.table.empty()) camLocalPos = run.cam->followOffset();
}

void CameraController::Frame(Framed& f, float size, bool offset) {
    if (f.table.empty()) return;
    const CameraFraming at = FramingAt(f.table, size);
    if (offset && f.cam) f.cam->followOffset(at.offset);
    // The look-at point is a child of the runner: its local position is scaled by the size.
    if (f.target && size > 0) f.target->transform().localPosition(at.look / size);
}

}  // namespace gulliver
