/*
 * Each step picks one live virtual camera, asks it for its state and writes a mix of the stored
 * starting pose and that state to this object's transform and its Camera, if it has one. A change
 * of live camera stores the present pose and restarts the blend. Losing them all leaves hadActive_
 * set, so the next one still blends in.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
VirtualCamera* Pick() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::Live()) {
        if (!v->isActiveAndEnabled()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationOrder() > best->activationOrder()))
            best = v;
    }
    return best;
}
}  // namespace

void CameraBrain::LateUpdate() { Step(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void CameraBrain::Step(float dt) {
    VirtualCamera* live = Pick();
    Camera* cam = gameObject().GetComponent<Camera>();
    if (!live) {
        active_ = nullptr;
        blendLeft_ = 0;
        return;
    }
    if (live != active_.get()) {
        // Blend from wherever the camera is now, even from the middle of another blend.
        from_.position = transform().position();
        from_.rotation = transform().rotation();
        from_.fieldOfView = cam ? cam->fieldOfView : live->fieldOfView();
        // The first virtual camera shown has no earlier view to leave, so a length of 0 keeps k at
        // 1 and cuts to it.
        blendLength_ = hadActive_ ? defaultBlend : 0;
        blendLeft_ = blendLength_;
        active_ = live;
        hadActive_ = true;
        dt = 0;  // the switch frame shows the blend's start
    }
    VirtualCamera::State to = live->Evaluate(dt);
    blendLeft_ = blendLeft_ - dt;
    if (blendLeft_ < 1e-5f) blendLeft_ = 0;  // frame times that add up to the blend end it
    float k = 1;
    // With a 2 s blend and 0.5 s left, the ease is read at 1 - 0.5 / 2 = 0.75.
    if (blendLength_ > 0 && blendLeft_ > 0) k = Evaluate(blendEase, 1.f - blendLeft_ / blendLength_);
    transform().position(glm::mix(from_.position, to.position, k));
    transform().rotation(glm::slerp(from_.rotation, to.rotation, k));
    if (cam) cam->fieldOfView = from_.fieldOfView + (to.fieldOfView - from_.fieldOfView) * k;
}

}  // namespace engine
