#pragma once
// A camera placement the brain can show: it follows a target at a world-space offset, looks at
// another target and has its own field of view. Of the enabled virtual cameras the one with the
// highest priority wins, ties going to the one activated last.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera : public Component {
public:
    int priority = 10;

    // Targets as transforms; they read as none once their object is destroyed.
    Transform* Follow() const;
    void Follow(Transform* t);
    Transform* LookAt() const;
    void LookAt(Transform* t);

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void fieldOfView(float degrees) { fieldOfView_ = degrees; }
    // From the follow target to the camera, in world space.
    const glm::vec3& followOffset() const { return followOffset_; }
    void followOffset(const glm::vec3& o) { followOffset_ = o; }
    // Seconds to close most of the gap to the followed position, per axis; 0 follows rigidly.
    glm::vec3 damping{0.f};

    // Where this camera wants to be now (the brain calls it once per frame).
    struct State {
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        float fieldOfView = 60;
    };
    State Evaluate(float dt);

    std::uint64_t activationOrder() const { return activation_; }
    void OnEnable() override;
    void OnDisable() override;

    // Enabled virtual cameras of every live engine object, in activation order.
    static const std::vector<VirtualCamera*>& Live();

private:
    Ref<GameObject> follow_, lookAt_;
    float fieldOfView_ = 60;
    glm::vec3 followOffset_{0.f, 0.f, -10.f};
    std::uint64_t activation_ = 0;
    bool hasDamped_ = false;
    glm::vec3 damped_{0.f};
};

}  // namespace engine
