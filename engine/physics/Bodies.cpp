// Bodies in Bullet: made, assembled from their colliders, added and re-added, switched between
// kinematic and dynamic, put to sleep, and their mass, drag, gravity, axes and sweeps applied.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Internal.h"
#include "engine/physics/Shapes.h"

namespace engine {

namespace pi = physics_internal;
using pi::Actor;
using pi::BodyRec;
using pi::ColliderRec;
using pi::PoseOf;
using pi::ToBt;

namespace {

// Bullet's damping scales velocity by (1 - d)^dt; drag here divides it by (1 + drag·dt) per step.
float DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}

}  // namespace

void PhysicsWorld::Impl::AddToWorld(Actor& a) {
    used = true;
    pi::MarkFresh(a, gatherNo);
    if (a.kind == Actor::Kind::Static && deferStatics) {
        deferredStatics.push_back(&a);
        a.inWorld = true;
        a.readd = false;
        return;
    }
    if (a.kind == Actor::Kind::Solid) {
        btRigidBody* body = a.body->bt();
        world->addRigidBody(body, -1, -1);
        if (a.body->kinematic) {
            body->forceActivationState(DISABLE_DEACTIVATION);
            a.body->stillSteps = 0;  // re-added awake: it settles again once left still
        }
        ApplyGravity(*a.body);
    } else {
        world->addCollisionObject(a.obj.get(), -1, -1);
        // Static colliders sleep so that resting bodies and they are not re-tested every step.
        a.obj->forceActivationState(a.kind == Actor::Kind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    }
    a.inWorld = true;
    a.readd = false;
}

// Bullet's broadphase tree takes one box at a time; boxes laid one after another along a line
// (a road of tiles) turn it into a list, each insert walking all of it: quadratic in the road.
// A large batch goes in spread order (the bit-reversed order of the indices), which builds a
// balanced tree. Smaller batches (every shipped level's) keep their order: the order in which
// Bullet meets colliders is part of a run's exact outcome.
void PhysicsWorld::Impl::AddDeferredStatics() {
    constexpr size_t kSpreadBatch = 1024;
    std::vector<Actor*> batch;
    batch.swap(deferredStatics);
    const size_t n = batch.size();
    auto add = [&](Actor& a) {
        world->addCollisionObject(a.obj.get(), -1, -1);
        a.obj->forceActivationState(ISLAND_SLEEPING);  // see AddToWorld
    };
    if (n <= kSpreadBatch) {
        for (Actor* a : batch) add(*a);
        return;
    }
    unsigned bits = 0;
    while ((size_t{1} << bits) < n) ++bits;
    for (size_t i = 0; i < (size_t{1} << bits); ++i) {
        size_t r = 0;
        for (unsigned b = 0; b < bits; ++b) r |= ((i >> b) & 1u) << (bits - 1 - b);
        if (r < n) add(*batch[r]);
    }
}

void PhysicsWorld::Impl::Readd(Actor& a) {
    if (a.inWorld) world->removeCollisionObject(a.obj.get());
    a.inWorld = false;
    if (a.obj && (a.kind == Actor::Kind::Solid || !a.parts.empty())) AddToWorld(a);
}

void PhysicsWorld::Impl::CreateBody(BodyRec& b) {
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, &b.solid.empty, btVector3(0, 0, 0));
    auto body = std::make_unique<btRigidBody>(ci);
    body->setUserPointer(&b.solid);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // gravity is ours to set
    b.solid.obj = std::move(body);
    b.kinematic = b.rb->isKinematic_;
    b.mass = b.drag = b.angularDrag = -1;
    b.partsDirty = true;
}

void PhysicsWorld::Impl::Assemble(Actor& a, std::vector<ColliderRec*> parts, bool centerOfMass) {
    btCollisionShape* shape = &a.empty;
    std::unique_ptr<btCompoundShape> old = std::move(a.compound);
    a.parts = std::move(parts);
    a.offset.setIdentity();
    if (a.parts.size() == 1) {
        shape = a.parts[0]->shape.get();
        a.offset = pi::PartTransform(a.parts[0]->built);
    } else if (a.parts.size() > 1) {
        btVector3 com(0, 0, 0);
        if (centerOfMass) {
            float total = 0;
            for (ColliderRec* p : a.parts) {
                const float v = pi::Volume(*p->shape);
                com += pi::PartTransform(p->built).getOrigin() * v;
                total += v;
            }
            if (total > 0) com /= total;
        }
        a.offset.setOrigin(com);
        a.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(a.parts.size()));
        const btTransform inv = a.offset.inverse();
        for (ColliderRec* p : a.parts) a.compound->addChildShape(inv * pi::PartTransform(p->built), p->shape.get());
        shape = a.compound.get();
    }
    a.offsetInverse = a.offset.inverse();
    a.obj->setCollisionShape(shape);
    SetLayers(a);
    if (old) retired.push_back(std::move(old));
}

void PhysicsWorld::Impl::RebuildBody(BodyRec& b, bool created) {
    Transform& t = b.rb->transform();
    btRigidBody* body = b.bt();

    // Lowest point of the solid shape below the object's origin, to keep the feet in place.
    auto bottom = [&](const Actor& a) {
        btVector3 lo, hi;
        a.obj->getCollisionShape()->getAabb(PoseOf(t) * a.offset, lo, hi);
        return lo.y();
    };
    const std::vector<ColliderRec*> oldSolid = b.solid.parts;
    const bool hadShape = !created && !oldSolid.empty();
    const float bottomBefore = hadShape ? bottom(b.solid) : 0.f;

    std::vector<ColliderRec*> solid, trig;
    for (ColliderRec* r : b.parts) {
        Build(*r, pi::Describe(*r->c, &t));
        (r->trigger ? trig : solid).push_back(r);
    }
    const bool sameSolidSet = solid == oldSolid;
    const auto solidFilter = std::pair(b.solid.layerBits, b.solid.collideMask);
    Assemble(b.solid, std::move(solid), true);
    const bool solidRefilter = solidFilter != std::pair(b.solid.layerBits, b.solid.collideMask);

    if (!trig.empty() && !b.triggers.obj) {
        b.triggers.obj = std::make_unique<btCollisionObject>();
        b.triggers.obj->setUserPointer(&b.triggers);
        b.triggers.obj->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    const auto trigFilter = std::pair(b.triggers.layerBits, b.triggers.collideMask);
    if (b.triggers.obj) Assemble(b.triggers, std::move(trig), false);
    const bool trigRefilter = trigFilter != std::pair(b.triggers.layerBits, b.triggers.collideMask);

    if (!b.kinematic && hadShape && sameSolidSet && !b.solid.parts.empty()) {
        const float lift = bottomBefore - bottom(b.solid);
        if (lift != 0) t.position(t.position() + glm::vec3(0, lift, 0));
    }

    const btTransform pose = PoseOf(t) * b.solid.offset;
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    if (b.triggers.obj) b.triggers.obj->setWorldTransform(PoseOf(t) * b.triggers.offset);

    ApplyMass(b);
    ApplyCcd(b);
    if (created) {
        if (b.kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            body->setLinearVelocity(ToBt(b.rb->velocity_));
            body->setAngularVelocity(ToBt(b.rb->angularVelocity_));
        }
        ApplyFactors(b);
    }
    if (!b.solid.inWorld || b.readd || created || solidRefilter) {
        Readd(b.solid);
    } else {
        world->updateSingleAabb(body);
        world->getPairCache()->cleanProxyFromPairs(body->getBroadphaseHandle(), dispatcher.get());
    }
    if (b.triggers.obj) {
        if (!b.triggers.inWorld || b.readd || trigRefilter) {
            Readd(b.triggers);
        } else if (b.triggers.inWorld) {
            world->updateSingleAabb(b.triggers.obj.get());
            world->getPairCache()->cleanProxyFromPairs(b.triggers.obj->getBroadphaseHandle(), dispatcher.get());
        }
    }
    if (!b.kinematic) body->activate(true);
    b.partsDirty = false;
    b.readd = false;
}

// A kinematic body left where it is sleeps, so Bullet neither re-integrates it nor refreshes its
// bounds every step (a level has hundreds: wall pieces, parked cars); a move wakes it before the
// step, and a body touching it still collides with it, being awake itself.
void PhysicsWorld::Impl::SettleKinematic(BodyRec& b, bool changed) {
    btRigidBody* body = b.bt();
    if (changed) {
        b.stillSteps = 0;
        if (body->getActivationState() == ISLAND_SLEEPING) body->forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    if (++b.stillSteps == 2) body->forceActivationState(ISLAND_SLEEPING);
}

// ---------------------------------------------------------------------------------------------
// Body properties

void PhysicsWorld::Impl::ApplyMass(BodyRec& b) {
    btRigidBody* body = b.bt();
    b.mass = b.rb->mass;
    if (b.kinematic) {
        body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        const float m = std::max(b.rb->mass, 1e-4f);
        btVector3 inertia(m, m, m);  // a body without solid parts still turns
        if (!b.solid.parts.empty()) body->getCollisionShape()->calculateLocalInertia(m, inertia);
        body->setMassProps(m, inertia);
    }
    body->updateInertiaTensor();
    ApplyGravity(b);  // Bullet keeps gravity as a force: it follows the mass
}

void PhysicsWorld::Impl::ApplyDamping(BodyRec& b) {
    b.drag = b.rb->drag;
    b.angularDrag = b.rb->angularDrag;
    b.bt()->setDamping(DampingFor(b.drag, fixedDt), DampingFor(b.angularDrag, fixedDt));
}

void PhysicsWorld::Impl::ApplyGravity(BodyRec& b) {
    b.useGravity = b.rb->useGravity;
    const bool pulled = b.useGravity && !b.kinematic;
    b.bt()->setGravity(pulled ? ToBt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::ApplyFactors(BodyRec& b) {
    btRigidBody* body = b.bt();
    const glm::vec3 lin = pi::FreeAxes(b.rb->constraints_, 1);
    const glm::vec3 ang = pi::FreeAxes(b.rb->constraints_, 4);
    body->setLinearFactor(ToBt(lin));
    body->setAngularFactor(ToBt(ang));
    body->setLinearVelocity(body->getLinearVelocity() * ToBt(lin));
    body->setAngularVelocity(body->getAngularVelocity() * ToBt(ang));
}

void PhysicsWorld::Impl::ApplyCcd(BodyRec& b) {
    btRigidBody* body = b.bt();
    if (b.kinematic || b.solid.parts.empty()) {
        body->setCcdMotionThreshold(0);
        return;
    }
    btVector3 lo, hi;
    body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const float thin = std::min({half.x(), half.y(), half.z()});
    // Only a body that moves more than its half thickness in one step is swept.
    body->setCcdMotionThreshold(thin);
    body->setCcdSweptSphereRadius(thin * 0.5f);
}

void PhysicsWorld::Impl::SetKinematic(BodyRec& b, bool on) {
    if (homesDirty) RecomputeHomes();
    FlushBody(b);
    if (b.kinematic == on) return;
    btRigidBody* body = b.bt();
    // Bullet keeps the old filter and island state unless the body leaves and re-enters.
    if (b.solid.inWorld) world->removeRigidBody(body);
    b.solid.inWorld = false;
    b.kinematic = on;
    int flags = body->getCollisionFlags();
    flags = on ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setInterpolationWorldTransform(body->getWorldTransform());
    body->clearForces();
    ApplyMass(b);
    ApplyCcd(b);
    ApplyFactors(b);
    AddToWorld(b.solid);
    if (on) {
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    if (b.triggers.obj && b.triggers.inWorld) Readd(b.triggers);
}

BodyRec* PhysicsWorld::Impl::Ready(BodyRec* b) {
    if (!b || b->gone) return nullptr;
    if (homesDirty) RecomputeHomes();
    FlushBody(*b);
    return b;
}

}  // namespace engine
