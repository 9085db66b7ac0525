#pragma once
// Bullet shapes from collider fields and the object's scale.
#include <memory>

#include "engine/physics/Internal.h"

namespace engine::physics_internal {

// The shape fields of a collider: box edges; sphere (radius); capsule (radius, height, axis).
glm::vec3 ShapeParams(const Collider& c);

// The collider's inputs; pos/rot are relative to the body's object, or world when body is null.
ShapeInput Describe(const Collider& c, const Transform* bodyObject);

// Whether two inputs give the same shape (they may differ in place).
bool SameShape(const ShapeInput& a, const ShapeInput& b);

std::unique_ptr<btCollisionShape> MakeShape(const ShapeInput& in);
float Volume(const btCollisionShape& s);

// Where the shape sits in the frame that pos/rot are given in.
btTransform PartTransform(const ShapeInput& in);

}  // namespace engine::physics_internal
