#pragma once
// Collision shapes: box, sphere and capsule, in their object's local space.
//
// Shape fields are plain: set them before the object wakes (a builder does) or at any time
// after; a change reaches the simulation before the next physics step, as does a change of the
// object's scale, position or layer. A collider on a child object belongs to the nearest
// Rigidbody up its parents (one compound body); without one it is static and follows its
// object's transform.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_internal {
struct ColliderRec;
}

enum class ShapeKind { Box, Sphere, Capsule };

class Collider : public Component {
public:
    glm::vec3 center{0.f};  // local space of the object, scaled with it

    bool isTrigger() const { return isTrigger_; }
    // A trigger reports overlaps and does not push. Switching ends the pairs of the old kind
    // with an Exit at once; the new kind's pairs begin with the next step.
    void isTrigger(bool on);

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    ShapeKind shapeKind() const { return kind_; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    explicit Collider(ShapeKind k) : kind_(k) {}

private:
    friend class PhysicsWorld;
    ShapeKind kind_;
    bool isTrigger_ = false;
    physics_internal::ColliderRec* rec_ = nullptr;  // set while registered with a world
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ShapeKind::Box) {}
    glm::vec3 size{1.f};  // full edge lengths, before the object's scale
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ShapeKind::Sphere) {}
    float radius = 0.5f;  // scaled by the largest axis of the object's scale
};

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ShapeKind::Capsule) {}
    float radius = 0.5f;  // scaled by the larger of the two axes across the capsule
    float height = 2.f;   // end to end, caps included; scaled along the capsule's axis
    int direction = 1;    // the capsule's axis: 0 = x, 1 = y, 2 = z
};

}  // namespace engine
