/*
 * Passes a collider's enabling, disabling and trigger switch on to the physics world, through a
 * record held while it is registered.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Internal.h"

namespace engine {

void Collider::isTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (rec_) rec_->world->TriggerChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!rec_) return nullptr;
    // Colliders or bodies may have joined or left since, leaving body out of date.
    if (rec_->world->homesDirty) rec_->world->RecomputeHomes();
    return rec_->body && !rec_->body->gone ? rec_->body->rb : nullptr;
}

void Collider::OnEnable() {
    if (auto* w = PhysicsWorld::CurrentOrNull()) w->impl_->Add(this);
}

void Collider::OnDisable() {
    if (rec_) rec_->world->Remove(this);
}

}  // namespace engine
