/*
 * Forwards a component's calls to its Bullet body and keeps the state that must last while there
 * is none. OnEnable registers with the current world and OnDisable leaves it; in between, rec_
 * leads to the world's record, from which Ready gives the body or null. Without a body, velocities
 * are read from and written to the component's own fields. Moves of a registered kinematic body
 * wait in the record until the next flush carries them out.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Internal.h"

namespace engine {

using physics_internal::FreeAxes;
using physics_internal::ToBt;
using physics_internal::ToGlm;

void Rigidbody::OnEnable() {
    if (auto* w = PhysicsWorld::CurrentOrNull()) w->impl_->Add(this);
}

void Rigidbody::OnDisable() {
    if (rec_) rec_->world->Remove(this);
}

glm::vec3 Rigidbody::velocity() const {
    if (auto* b = rec_ ? rec_->world->Ready(rec_) : nullptr) return ToGlm(b->bt()->getLinearVelocity());
    return velocity_;
}

void Rigidbody::velocity(const glm::vec3& v) {
    // The 1 is the bit position of FreezePositionX; the angular setter passes 4, that of
    // FreezeRotationX.
    const glm::vec3 kept = v * FreeAxes(constraints_, 1);
    auto* b = rec_ ? rec_->world->Ready(rec_) : nullptr;
    if (!b) {
        velocity_ = kept;
        return;
    }
    if (b->kinematic) return;
    b->bt()->setLinearVelocity(ToBt(kept));
    b->bt()->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (auto* b = rec_ ? rec_->world->Ready(rec_) : nullptr) return ToGlm(b->bt()->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::angularVelocity(const glm::vec3& w) {
    const glm::vec3 kept = w * FreeAxes(constraints_, 4);
    auto* b = rec_ ? rec_->world->Ready(rec_) : nullptr;
    if (!b) {
        angularVelocity_ = kept;
        return;
    }
    if (b->kinematic) return;
    b->bt()->setAngularVelocity(ToBt(kept));
    b->bt()->activate(true);
}

void Rigidbody::isKinematic(bool on) {
    // Setting the same value again must not reach SetKinematic, or the velocities would be
    // cleared.
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (auto* b = rec_ ? rec_->world->Ready(rec_) : nullptr) b->world->SetKinematic(*b, on);
}

void Rigidbody::constraints(RigidbodyConstraints c) {
    constraints_ = c;
    // The stored velocities are masked too, so one kept while out of a world cannot come back
    // along a frozen axis.
    velocity_ *= FreeAxes(c, 1);
    angularVelocity_ *= FreeAxes(c, 4);
    if (auto* b = rec_ ? rec_->world->Ready(rec_) : nullptr) b->world->ApplyFactors(*b);
}

void Rigidbody::AddForce(const glm::vec3& v, ForceMode mode) {
    auto* b = rec_ ? rec_->world->Ready(rec_) : nullptr;
    if (!b || b->kinematic) return;
    btRigidBody* body = b->bt();
    body->activate(true);  // a sleeping body ignores forces
    // Kinematic bodies have left above, as the division needs a non-zero inverse mass. Multiplying
    // by m cancels the mass: at mass 2 an acceleration of 3 becomes a force of 6, which Bullet
    // divides by 2 again.
    const float m = 1.f / body->getInvMass();
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(ToBt(v)); break;
        case ForceMode::Acceleration: body->applyCentralForce(ToBt(v * m)); break;
        case ForceMode::Impulse: body->applyCentralImpulse(ToBt(v)); break;
        case ForceMode::VelocityChange: body->applyCentralImpulse(ToBt(v * m)); break;
    }
}

glm::vec3 Rigidbody::position() const {
    if (rec_ && rec_->hasMove) return rec_->movePos;
    return transform().position();
}

glm::quat Rigidbody::rotation() const {
    if (rec_ && rec_->hasMove) return rec_->moveRot;
    return transform().rotation();
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    if (!rec_ || !isKinematic_) {
        transform().position(p);
        return;
    }
    // The flush applies position and rotation together, so the first move of a step fills in the
    // other half from the transform. A later MoveRotation then keeps the position asked for here.
    if (!rec_->hasMove) rec_->moveRot = transform().rotation();
    rec_->hasMove = true;
    rec_->movePos = p;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    if (!rec_ || !isKinematic_) {
        transform().rotation(q);
        return;
    }
    if (!rec_->hasMove) rec_->movePos = transform().position();
    rec_->hasMove = true;
    rec_->moveRot = glm::normalize(q);
}

void Rigidbody::Sleep() {
    auto* b = rec_ ? rec_->world->Ready(rec_) : nullptr;
    if (!b || b->kinematic) return;
    // Cleared before sleeping, so that a later wake starts from rest.
    b->bt()->setLinearVelocity(btVector3(0, 0, 0));
    b->bt()->setAngularVelocity(btVector3(0, 0, 0));
    b->bt()->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (auto* b = rec_ ? rec_->world->Ready(rec_) : nullptr; b && !b->kinematic) b->bt()->activate(true);
}

bool Rigidbody::IsSleeping() const {
    auto* b = rec_ ? rec_->world->Ready(rec_) : nullptr;
    return b && !b->kinematic && b->bt()->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
