#pragma once
// The camera the scene is drawn through. Its transform and field of view are set by the
// camera rig's brain (or directly, when no virtual camera is active).
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    glm::vec4 backgroundColor{0.5f, 0.75f, 1.f, 1.f};

    static Camera* main();  // the first enabled camera, or null
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
