#pragma once
// Bullet shapes from collider fields and the object's scale.
#include <memory>

#include "engine/physics/Internal.h"

namespace engine::physics_internal {

// The shape fields of a collider: box edges; sphere (radius); capsule (radius, height, axis).
// Read for every collider every step: kept inline.
inline glm::vec3 ShapeParams(const Collider& c) {
    switch (c.shapeKind()) {
        case ShapeKind::Box:
            return static_cast<const BoxCollider&>(c).size;
        case ShapeKind::Sphere:
            return {static_cast<const SphereCollider&>(c).radius, 0.f, 0.f};
        case ShapeKind::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            return {cap.radius, cap.height, static_cast<float>(cap.direction)};
        }
    }
    return {};
}

// The collider's inputs; pos/rot are relative to the body's object, or world when body is null.
ShapeInput Describe(const Collider& c, const Transform* bodyObject);

// Whether two inputs give the same shape (they may differ in place).
bool SameShape(const ShapeInput& a, const ShapeInput& b);

std::unique_ptr<btCollisionShape> MakeShape(const ShapeInput& in);
float Volume(const btCollisionShape& s);

// Where the shape sits in the frame that pos/rot are given in.
btTransform PartTransform(const ShapeInput& in);

}  // namespace engine::physics_internal
