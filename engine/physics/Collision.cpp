/*
 * Answers questions about a contact or ray hit through the collider it names, and hands the static
 * physics calls to the current world. Nothing is cached here: object, transform, tag and body are
 * looked up at each call.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

GameObject& Collision::gameObject() const { return other_->gameObject(); }
Transform& Collision::transform() const { return other_->transform(); }
const std::string& Collision::tag() const { return other_->tag(); }
// Can make the world recompute homes first; null for a static collider or one whose body has been
// unregistered.
Rigidbody* Collision::rigidbody() const { return other_->attachedRigidbody(); }

// A hit without a collider gives null from all three lookups; Collision needs no such test, as its
// constructor takes references.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

glm::vec3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics::gravity(const glm::vec3& g) { PhysicsWorld::Current().SetGravity(g); }
void Physics::SetGravity(const glm::vec3& g) { PhysicsWorld::Current().SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b); }
// Arguments go on unchanged, a null hit included: their meaning is settled by the world, as in
// both overlap queries below.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                      int layerMask, bool hitTriggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}
std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              bool hitTriggers) {
    return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, hitTriggers);
}
std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation, int layerMask, bool hitTriggers) {
    return PhysicsWorld::Current().OverlapBox(center, halfExtents, rotation, layerMask, hitTriggers);
}

}  // namespace engine
