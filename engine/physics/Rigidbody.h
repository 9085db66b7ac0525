#pragma once
// A body moved by the physics engine (dynamic) or by its transform (kinematic).
//
// Plain fields (mass, drag, angularDrag, useGravity) reach the simulation before the next step,
// and at once for the calls that depend on them (AddForce, isKinematic).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;
namespace physics_internal {
struct BodyRec;
}

enum class ForceMode {
    Force,           // newtons, over one physics step
    Impulse,         // newton-seconds, at once
    Acceleration,    // m/s², over one physics step, whatever the mass
    VelocityChange,  // m/s, at once, whatever the mass
};

// Per-axis freezing in world axes; combine with |.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<unsigned>(a) &
                                             static_cast<unsigned>(RigidbodyConstraints::FreezeAll));
}
// True when every flag of `flags` is set in `c`.
constexpr bool HasConstraints(RigidbodyConstraints c, RigidbodyConstraints flags) {
    return (c & flags) == flags;
}

class Rigidbody final : public Component {
public:
    float mass = 1.f;
    float drag = 0.f;            // linear damping, per second
    float angularDrag = 0.05f;
    bool useGravity = true;

    // World-space velocity; the setter wakes the body and leaves frozen axes at zero.
    glm::vec3 velocity() const;
    void velocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void angularVelocity(const glm::vec3& w);

    bool isKinematic() const { return isKinematic_; }
    // Takes effect at once, also during a contact hook; velocities are cleared.
    void isKinematic(bool on);

    RigidbodyConstraints constraints() const { return constraints_; }
    void constraints(RigidbodyConstraints c);  // at once; frozen axes lose their velocity

    void AddForce(const glm::vec3& v, ForceMode mode = ForceMode::Force);

    // World pose of the body. MovePosition / MoveRotation carry a kinematic body there over the
    // next step (it pushes what it meets); a dynamic body is placed there at once.
    glm::vec3 position() const;
    glm::quat rotation() const;
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    glm::vec3 velocity_{0.f}, angularVelocity_{0.f};  // kept while out of a world
    physics_internal::BodyRec* rec_ = nullptr;           // set while registered with a world
};

}  // namespace engine
