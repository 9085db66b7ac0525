#pragma once
// On the camera the scene is drawn through: every LateUpdate it places the camera at the live
// virtual camera (highest priority, then the one activated last), blending from where the
// camera was when the live one changed. With none live the camera stays where it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sched/Ease.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

class Camera;

class CameraBrain : public Component {
public:
    float defaultBlend = 2.f;          // seconds; 0 cuts
    Ease blendEase = Ease::InOutSine;
    bool ignoreTimeScale = false;

    VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
    bool IsBlending() const { return blendLeft_ > 0; }

    void LateUpdate() override;
    // One placement step of dt seconds (LateUpdate calls it with the frame time).
    void Step(float dt);

private:
    Ref<VirtualCamera> active_;
    bool hadActive_ = false;
    VirtualCamera::State from_;
    float blendLength_ = 0, blendLeft_ = 0;
};

}  // namespace engine
