/*
 * Turns a collider's fields and its object's scale into a ShapeInput, and a ShapeInput into a
 * Bullet shape and the transform that places it. A caller describes the collider, compares the
 * result with what it built last, and makes a new shape only when SameShape says no. Place is kept
 * apart from shape, so a collider that only moved keeps its Bullet shape.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace engine::physics_internal {

namespace {
constexpr float kMinExtent = 1e-4f;  // a zero-sized shape would break the solver
}

ShapeInput Describe(const Collider& c, const Transform* bodyObject) {
    ShapeInput in;
    in.kind = c.shapeKind();
    in.center = c.center;
    in.size = ShapeParams(c);
    const Transform& t = c.transform();
    in.scale = t.lossyScale();
    if (!bodyObject) {
        in.pos = t.position();
        in.rot = t.rotation();
    } else if (&t != bodyObject) {
        // Takes the body's pose out of the collider's: a body at (5,0,0) without rotation and a
        // collider at (5,0,2) give pos (0,0,2). When both are the same object, pos and rot keep
        // ShapeInput's defaults.
        const glm::quat inv = glm::inverse(bodyObject->rotation());
        in.pos = inv * (t.position() - bodyObject->position());
        in.rot = glm::normalize(inv * t.rotation());
    }
    return in;
}

bool SameShape(const ShapeInput& a, const ShapeInput& b) {
    return a.kind == b.kind && a.center == b.center && a.size == b.size && a.scale == b.scale;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeInput& in) {
    // A mirrored object has negative scale, but sizes must stay positive.
    const glm::vec3 s = glm::abs(in.scale);
    switch (in.kind) {
        case ShapeKind::Box: {
            const glm::vec3 half = glm::max(glm::abs(in.size) * s * 0.5f, glm::vec3(kMinExtent));
            return std::make_unique<btBoxShape>(ToBt(half));  // its margin is kept inside small boxes
        }
        case ShapeKind::Sphere: {
            // A sphere cannot be stretched, so the largest scale wins: radius 0.5 under scale
            // (1,2,4) becomes 2.
            const float r = std::max(std::abs(in.size.x) * std::max({s.x, s.y, s.z}), kMinExtent);
            return std::make_unique<btSphereShape>(r);
        }
        case ShapeKind::Capsule: {
            const int axis = std::clamp(static_cast<int>(in.size.z), 0, 2);
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = std::max(std::abs(in.size.x) * across, kMinExtent);
            // The field counts the round caps, Bullet's height does not: height 2 with radius 0.5
            // leaves 1. A capsule shorter than its own width gets 0 and is a sphere.
            const float h = std::max(std::abs(in.size.y) * s[axis] - 2 * r, 0.f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return nullptr;
}

float Volume(const btCollisionShape& s) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
            return 8 * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(s).getRadius();
            return 4.f / 3.f * pi * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(s);
            const float r = c.getRadius();
            return pi * r * r * (2 * c.getHalfHeight()) + 4.f / 3.f * pi * r * r * r;
        }
        default:
            return 1;
    }
}

// The center is scaled with its sign before it is rotated, so mirroring moves it to the other
// side: center x 1 under scale x -2 lands at -2.
btTransform PartTransform(const ShapeInput& in) {
    return btTransform(ToBt(in.rot), ToBt(in.pos)) *
           btTransform(btQuaternion::getIdentity(), ToBt(in.center * in.scale));
}

}  // namespace engine::physics_internal
