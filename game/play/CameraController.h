#pragma once
// Owns the run camera's follow offset and can shake it.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"

namespace engine {
class VirtualCamera;
}

namespace gulliver {

class CameraController final : public engine::Component {
public:
    static inline engine::Ref<CameraController> Instance;

    engine::Ref<engine::VirtualCamera> camPos;   // the camera whose follow offset is shaken
    engine::Ref<engine::VirtualCamera> tempCam;  // camPos's follow-offset holder, found at start
    glm::vec3 camLocalPos{0.f};                  // the follow offset at start, restored after a shake

    void Awake() override;
    void Start() override;

    // A timed sequence for the caller to run on one of its own components (and stop at will).
    engine::Coroutine Shake(float duration, float magnitude);
};

}  // namespace gulliver
