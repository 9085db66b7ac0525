// Raycast and overlap queries against the current state of the scene.
#include <algorithm>

#include "engine/physics/Internal.h"

namespace engine {

namespace pi = physics_internal;
using pi::Actor;
using pi::ActorOf;
using pi::ColliderRec;
using pi::ToBt;
using pi::ToGlm;

namespace {

// Cheap test on a whole actor before any shape is looked at. A pass is not yet a hit, since a
// compound can mix layers; PartMatches decides for the single collider.
bool ActorMayMatch(const btBroadphaseProxy* proxy, int layerMask, bool hitTriggers) {
    const Actor* a = ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!a || a->parts.empty()) return false;
    if (!hitTriggers && a->trigger()) return false;
    // The default mask of -1 becomes all ones in the cast, so it admits any layer bit.
    return (a->layerBits & static_cast<std::uint32_t>(layerMask)) != 0;
}

bool PartMatches(const ColliderRec* r, int layerMask, bool hitTriggers) {
    // Layer 3 gives bit 8, which passes a mask of 8 and fails a mask of 7. A null or removed
    // record fails before its layer is read.
    return r && !r->gone && (hitTriggers || !r->trigger) &&
           ((1u << r->layer) & static_cast<std::uint32_t>(layerMask)) != 0;
}

struct ClosestRay final : btCollisionWorld::RayResultCallback {
    int layerMask;
    bool hitTriggers;
    ColliderRec* found = nullptr;
    btVector3 normal{0, 0, 0};
    ClosestRay(int mask, bool triggers) : layerMask(mask), hitTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ActorMayMatch(proxy, layerMask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const Actor* a = ActorOf(r.m_collisionObject);
        // For a compound, Bullet passes the child's index in the triangle field. PartAt ignores it
        // when the actor is a lone shape.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* part = a ? a->PartAt(child) : nullptr;
        // Returning the old fraction for a rejected part leaves the ray at its length, so
        // colliders behind it can still be found.
        if (!PartMatches(part, layerMask, hitTriggers) || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        found = part;
        // Bullet may give the normal in the object's own frame; the object's rotation turns it to
        // world space.
        normal = normalInWorld ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The returned fraction shortens the ray, so farther hits drop out.
        return r.m_hitFraction;
    }
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    int layerMask;
    bool hitTriggers;
    std::vector<ColliderRec*> found;
    Overlaps(const btCollisionObject* p, int mask, bool triggers) : probe(p), layerMask(mask), hitTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ActorMayMatch(proxy, layerMask, hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are close but still apart. Zero or negative distance
        // means touching or overlapping.
        if (cp.getDistance() > 0) return 0;
        // The probe can come in on either side of the pair.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        // The wrapper carries the leaf shape, even inside a compound; leaves name their collider.
        auto* part = static_cast<ColliderRec*>(other->getCollisionShape()->getUserPointer());
        // Several contact points can add the same collider again; Collect removes the repeats.
        if (PartMatches(part, layerMask, hitTriggers)) found.push_back(part);
        return 0;
    }
};

std::vector<Collider*> Collect(std::vector<ColliderRec*>& recs) {
    // Sorting gives a stable order and also brings repeats together, which std::unique needs. Ids
    // 7, 3, 7 become 3, 7, 7 and then 3, 7.
    std::sort(recs.begin(), recs.end(), [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
    recs.erase(std::unique(recs.begin(), recs.end()), recs.end());
    std::vector<Collider*> out;
    out.reserve(recs.size());
    for (ColliderRec* r : recs) out.push_back(r->c);
    return out;
}

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, bool hitTriggers) {
    const float len = glm::length(direction);
    // A zero direction cannot be normalized. The negated test turns away a NaN distance as well as
    // zero and negative ones.
    if (len <= 0 || !(maxDistance > 0)) return false;
    // Changes made since the last step are brought in first, so the ray meets the scene as it is
    // now.
    impl_->Flush();
    const float reach = std::min(maxDistance, 1e6f);  // Bullet works in fractions of the segment
    // Dividing by the length makes the distance independent of how long the direction vector is.
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * reach);
    ClosestRay cb(layerMask, hitTriggers);
    impl_->world->rayTest(from, to, cb);
    if (!cb.found) return false;
    // The caller may pass null to ask only whether something was hit. On a miss the struct is left
    // untouched.
    if (hit) {
        hit->collider = cb.found->c;
        // The fraction is scaled back to units: 0.4 of a reach of 50 is a distance of 20.
        hit->distance = cb.m_closestHitFraction * reach;
        hit->point = ToGlm(from.lerp(to, cb.m_closestHitFraction));
        hit->normal = glm::normalize(ToGlm(cb.normal));
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                   bool hitTriggers) {
    impl_->Flush();
    // A zero or negative radius becomes a tiny sphere, so the query acts as a point test.
    btSphereShape shape(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlaps cb(&probe, layerMask, hitTriggers);
    // The probe is a local object that is not added to the world, so the query leaves the
    // simulation's object list alone.
    impl_->world->contactTest(&probe, cb);
    return Collect(cb.found);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, int layerMask, bool hitTriggers) {
    impl_->Flush();
    // Signs are dropped and flat sides get a minimum: (-1, 2, 0) becomes (1, 2, 0.0001).
    btBoxShape shape(ToBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(ToBt(rotation), ToBt(center)));
    Overlaps cb(&probe, layerMask, hitTriggers);
    impl_->world->contactTest(&probe, cb);
    return Collect(cb.found);
}

}  // namespace engine
