#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Internal.h"
#include "engine/physics/Shapes.h"

namespace engine {

namespace pi = physics_internal;
using pi::Actor;
using pi::BodyRec;
using pi::ColliderRec;
using pi::Pair;
using pi::ToBt;
using pi::ToGlm;

namespace {


// A pair starts touching at this separation or closer, and stays touching up to the looser one:
// resting contacts hover around zero and a strict test would flicker.
constexpr float kEnterDistance = 1e-3f;
constexpr float kStayDistance = 1e-2f;

const Actor* ActorOf(const btCollisionObject* o) { return static_cast<const Actor*>(o->getUserPointer()); }

struct PairFilter final : btOverlapFilterCallback {
    const PhysicsWorld::Impl* w;
    explicit PairFilter(const PhysicsWorld::Impl* world) : w(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Actor* a = ActorOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Actor* b = ActorOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        return w->ShouldPair(*a, *b);
    }
};

// Parts of compound bodies carry their own layers; Bullet asks per pair of child shapes.
bool ChildShapesCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* r0 = static_cast<const ColliderRec*>(s0->getUserPointer());
    const auto* r1 = static_cast<const ColliderRec*>(s1->getUserPointer());
    if (!r0 || !r1) return true;
    if (r0->body && r0->body == r1->body) return false;
    return r0->world->LayersCollide(r0->layer, r1->layer);
}

btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

// Bullet's damping scales velocity by (1 - d)^dt; drag here divides it by (1 + drag·dt) per step.
float DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}

glm::vec3 Unfrozen(RigidbodyConstraints c, int firstBit) {
    const unsigned bits = static_cast<unsigned>(c) >> firstBit;
    return {bits & 1u ? 0.f : 1.f, bits & 2u ? 0.f : 1.f, bits & 4u ? 0.f : 1.f};
}

template <class F>
void DeliverTo(GameObject& go, F&& f) {
    // Hooks may add components: walk a copy.
    const auto& comps = go.components();
    const size_t n = comps.size();
    Component* local[16];
    std::vector<Component*> heap;
    Component** list = local;
    if (n > 16) {
        heap.resize(n);
        list = heap.data();
    }
    for (size_t i = 0; i < n; ++i) list[i] = comps[i].get();
    for (size_t i = 0; i < n; ++i)
        if (list[i]->alive() && list[i]->awoken()) f(*list[i]);
}

using pi::Phase;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Actors

bool pi::Listeners::Update(const GameObject& go) {
    const auto& comps = go.components();
    const std::uint64_t back = comps.empty() ? 0 : comps.back()->instanceId();
    if (comps.size() != count || back != last) {
        count = comps.size();
        last = back;
        any = std::any_of(comps.begin(), comps.end(), [](const std::unique_ptr<Component>& c) {
            return !dynamic_cast<const Collider*>(c.get()) && !dynamic_cast<const Rigidbody*>(c.get());
        });
    }
    return any;
}

bool pi::Actor::trigger() const {
    return kind == Kind::Triggers || (kind == Kind::Static && !parts.empty() && parts[0]->trigger);
}
bool pi::Actor::dynamic() const { return kind == Kind::Solid && body && !body->kinematic; }
pi::ColliderRec* pi::Actor::PartAt(int childIndex) const {
    if (parts.size() == 1 && !compound) return parts[0];
    if (childIndex < 0 || childIndex >= static_cast<int>(parts.size())) return nullptr;
    return parts[static_cast<size_t>(childIndex)];
}

// ---------------------------------------------------------------------------------------------
// World lifetime

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(*this)) {
    engine_.SetSystem(SystemSlot::Physics, this);
    impl_->fixedDt = engine_.fixedDeltaTime();
    // Objects made before the world join it now.
    for (Scene* s : {&engine_.activeScene(), &engine_.persistentScene()})
        for (auto& go : s->objects())
            for (auto& c : go->components()) {
                if (!c->awoken() || !c->isActiveAndEnabled()) continue;
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) impl_->Add(rb);
                if (auto* col = dynamic_cast<Collider*>(c.get())) impl_->Add(col);
            }
}

PhysicsWorld::~PhysicsWorld() {
    if (engine_.system(SystemSlot::Physics) == this) engine_.SetSystem(SystemSlot::Physics, nullptr);
    for (ColliderRec* r : impl_->colliders) r->c->rec_ = nullptr;
    for (BodyRec* b : impl_->bodies) b->rb->rec_ = nullptr;
    impl_.reset();
}

PhysicsWorld& PhysicsWorld::Current() {
    PhysicsWorld* w = CurrentOrNull();
    if (!w) throw std::logic_error("the running engine has no physics world: start it through engine::Host");
    return *w;
}
PhysicsWorld* PhysicsWorld::CurrentOrNull() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->system<PhysicsWorld>(SystemSlot::Physics) : nullptr;
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    matrix.fill(~0u);
    gCompoundChildShapePairCallback = &ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
    NewSimulation();
}

PhysicsWorld::Impl::~Impl() { DropSimulation(); }

void PhysicsWorld::Impl::NewSimulation() {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    filter = std::make_unique<PairFilter>(this);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    world->getDispatchInfo().m_deterministicOverlappingPairs = true;
    world->setForceUpdateAllAabbs(false);  // static colliders are refreshed when they move
    world->setGravity(ToBt(gravity));
}

void PhysicsWorld::Impl::DropSimulation() {
    if (!world) return;
    auto drop = [&](Actor& a) {
        if (a.obj && a.inWorld) world->removeCollisionObject(a.obj.get());
        a.inWorld = false;
        a.obj.reset();
        a.compound.reset();
    };
    for (auto& b : bodyStore) {
        drop(b->solid);
        drop(b->triggers);
        b->partsDirty = true;
    }
    for (auto& r : colliderStore) {
        if (r->staticActor) drop(*r->staticActor);
        r->staticActor.reset();
        r->hasShape = false;
    }
    retired.clear();
    world.reset();
    filter.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
}

void PhysicsWorld::OnSceneUnloaded() {}

void PhysicsWorld::OnSceneWillBuild(Scene&) {
    // What is left (objects kept across loads) is rebuilt in the fresh simulation.
    impl_->RemoveGone();
    impl_->FreeGone();
    impl_->DropSimulation();
    impl_->NewSimulation();
    impl_->homesDirty = impl_->homesAll = true;
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Impl::Add(Collider* c) {
    if (c->rec_) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->c = c;
    rec->world = this;
    rec->id = nextId++;
    c->rec_ = rec.get();
    colliders.push_back(rec.get());
    newColliders.push_back(rec.get());
    colliderStore.push_back(std::move(rec));
    homesDirty = true;
}

void PhysicsWorld::Impl::Remove(Collider* c) {
    ColliderRec* r = c->rec_;
    if (!r) return;
    EndPairsOf(r);  // while the collider and its body are still reachable from the events
    r->gone = anyGone = true;
    c->rec_ = nullptr;
    std::erase(colliders, r);
    std::erase(newColliders, r);
    if (r->body) {
        std::erase(r->body->parts, r);
        r->body->partsDirty = true;
    }
}

void PhysicsWorld::Impl::Add(Rigidbody* rb) {
    if (rb->rec_) return;
    auto rec = std::make_unique<BodyRec>();
    rec->rb = rb;
    rec->world = this;
    rec->id = nextId++;
    rec->solid.kind = Actor::Kind::Solid;
    rec->solid.body = rec.get();
    rec->triggers.kind = Actor::Kind::Triggers;
    rec->triggers.body = rec.get();
    rb->rec_ = rec.get();
    bodies.push_back(rec.get());
    bodyStore.push_back(std::move(rec));
    homesDirty = homesAll = true;  // colliders below it may move onto it
}

void PhysicsWorld::Impl::Remove(Rigidbody* rb) {
    BodyRec* b = rb->rec_;
    if (!b) return;
    if (b->solid.obj && !b->kinematic) {
        rb->velocity_ = ToGlm(b->bt()->getLinearVelocity());
        rb->angularVelocity_ = ToGlm(b->bt()->getAngularVelocity());
    }
    b->gone = anyGone = true;
    rb->rec_ = nullptr;
    std::erase(bodies, b);
    homesDirty = homesAll = true;  // its colliders go to the next body up, or become static
}

void PhysicsWorld::Impl::TriggerChanged(Collider* c) {
    if (ColliderRec* r = c->rec_) {
        EndPairsOf(r);
        if (r->body) r->body->partsDirty = true;
    }
}

void PhysicsWorld::Impl::RemoveGone() {
    if (!anyGone) return;
    auto detach = [&](Actor& a) {
        if (a.obj && a.inWorld) world->removeCollisionObject(a.obj.get());
        a.inWorld = false;
    };
    for (auto& b : bodyStore)
        if (b->gone) {
            detach(b->solid);
            detach(b->triggers);
        }
    for (auto& r : colliderStore)
        if (r->gone && r->staticActor) detach(*r->staticActor);
}

void PhysicsWorld::Impl::FreeGone() {
    if (!anyGone) return;
    anyGone = false;
    std::erase_if(colliderStore, [](const std::unique_ptr<ColliderRec>& r) { return r->gone; });
    std::erase_if(bodyStore, [](const std::unique_ptr<BodyRec>& b) { return b->gone; });
}

BodyRec* PhysicsWorld::Impl::FindHome(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->rec_ && !rb->rec_->gone)
            return rb->rec_;
    return nullptr;
}

void PhysicsWorld::Impl::RecomputeHomes() {
    homesDirty = false;
    if (!homesAll) {  // only new colliders: the others keep their homes
        for (ColliderRec* r : newColliders) {
            r->body = FindHome(*r->c);
            r->hasShape = false;
            if (r->body) {
                r->body->parts.push_back(r);  // the newest id: the list stays in id order
                r->body->partsDirty = true;
            }
        }
        newColliders.clear();
        return;
    }
    homesAll = false;
    newColliders.clear();
    std::vector<std::vector<ColliderRec*>> before;
    before.reserve(bodies.size());
    for (BodyRec* b : bodies) before.push_back(std::move(b->parts)), b->parts.clear();
    for (ColliderRec* r : colliders) {
        BodyRec* home = FindHome(*r->c);
        if (home != r->body || (!home && !r->staticActor)) {
            if (r->staticActor) {
                if (r->staticActor->inWorld) world->removeCollisionObject(r->staticActor->obj.get());
                r->staticActor.reset();
            }
            r->body = home;
            r->hasShape = false;  // its inputs change frame
        }
        if (home) home->parts.push_back(r);
    }
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]->parts != before[i]) bodies[i]->partsDirty = true;
}

// ---------------------------------------------------------------------------------------------
// Flush: the scene's changes into Bullet

void PhysicsWorld::Impl::Flush() {
    RemoveGone();
    if (homesDirty) RecomputeHomes();
    if (filtersDirty) {
        filtersDirty = false;
        for (BodyRec* b : bodies) b->readd = true;
        for (ColliderRec* r : colliders)
            if (r->staticActor) r->staticActor->readd = true;
    }
    for (BodyRec* b : bodies) FlushBody(*b);
    for (ColliderRec* r : colliders) {
        if (!r->body) FlushStatic(*r);
        r->listens = r->own.Update(r->c->gameObject()) ||
                     (r->body && r->body->holder.Update(r->body->rb->gameObject()));
    }
    retired.clear();
    if (dispatchDepth == 0) FreeGone();
}

bool PhysicsWorld::Impl::QuickSame(const ColliderRec& r) const {
    const Collider& c = *r.c;
    return r.hasShape && c.transform().version() == r.seenVersion && c.isTrigger() == r.trigger &&
           Bit(c.gameObject().layer()) == r.layer && c.center == r.built.center &&
           pi::ShapeParams(c) == r.built.size;
}

void PhysicsWorld::Impl::Retire(std::unique_ptr<btCollisionShape> s) {
    if (s) retired.push_back(std::move(s));
}

void PhysicsWorld::Impl::Build(ColliderRec& r, const pi::ShapeInput& in) {
    if (!r.hasShape || !pi::SameShape(in, r.built)) {
        Retire(std::move(r.shape));
        r.shape = pi::MakeShape(in);
        r.shape->setUserPointer(&r);
    }
    r.built = in;
    r.trigger = r.c->isTrigger();
    r.layer = Bit(r.c->gameObject().layer());
    r.hasShape = true;
    r.seenVersion = r.c->transform().version();
}

void PhysicsWorld::Impl::SetLayers(Actor& a) {
    a.layerBits = 0;
    a.collideMask = 0;
    for (ColliderRec* p : a.parts) {
        a.layerBits |= 1u << p->layer;
        a.collideMask |= matrix[static_cast<size_t>(p->layer)];
    }
}

void PhysicsWorld::Impl::AddToWorld(Actor& a) {
    if (a.kind == Actor::Kind::Solid) {
        btRigidBody* body = a.body->bt();
        world->addRigidBody(body, -1, -1);
        if (a.body->kinematic) body->forceActivationState(DISABLE_DEACTIVATION);
        ApplyGravity(*a.body);
    } else {
        world->addCollisionObject(a.obj.get(), -1, -1);
        // Static colliders sleep so that resting bodies and they are not re-tested every step.
        a.obj->forceActivationState(a.kind == Actor::Kind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    }
    a.inWorld = true;
    a.readd = false;
}

void PhysicsWorld::Impl::Readd(Actor& a) {
    if (a.inWorld) world->removeCollisionObject(a.obj.get());
    a.inWorld = false;
    if (a.obj && (a.kind == Actor::Kind::Solid || !a.parts.empty())) AddToWorld(a);
}

void PhysicsWorld::Impl::WakeTouching(const ColliderRec* r) {
    for (const Pair& p : pairs) {
        if (p.state == Pair::State::Ended || (p.a != r && p.b != r)) continue;
        const ColliderRec* other = p.a == r ? p.b : p.a;
        if (other->body && !other->body->gone && other->body->solid.obj && !other->body->kinematic)
            other->body->bt()->activate(true);
    }
}

void PhysicsWorld::Impl::FlushStatic(ColliderRec& r) {
    if (QuickSame(r) && r.staticActor) return;
    if (!r.staticActor) {
        r.staticActor = std::make_unique<Actor>();
        r.staticActor->kind = Actor::Kind::Static;
        r.hasShape = false;
    }
    Actor& a = *r.staticActor;
    const pi::ShapeInput in = pi::Describe(*r.c, nullptr);
    const bool kindChanged = !r.hasShape || r.trigger != r.c->isTrigger() || r.layer != Bit(r.c->gameObject().layer());
    const bool moved = r.hasShape && !(in.pos == r.built.pos && in.rot == r.built.rot);
    const btCollisionShape* before = r.shape.get();
    Build(r, in);
    if (!a.obj) {
        a.obj = std::make_unique<btCollisionObject>();
        a.obj->setUserPointer(&a);
    }
    a.parts.assign(1, &r);
    SetLayers(a);
    a.obj->setCollisionShape(r.shape.get());
    a.obj->setWorldTransform(pi::PartTransform(in));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    a.obj->setCollisionFlags(flags);
    if (!a.inWorld || kindChanged || a.readd) {
        Readd(a);
    } else {
        world->updateSingleAabb(a.obj.get());
        if (before != r.shape.get())
            world->getPairCache()->cleanProxyFromPairs(a.obj->getBroadphaseHandle(), dispatcher.get());
    }
    if (moved || before != r.shape.get()) WakeTouching(&r);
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

void PhysicsWorld::Impl::PlaceBody(BodyRec& b, bool teleport) {
    const Transform& t = b.rb->transform();
    btRigidBody* body = b.bt();
    const btTransform pose = PoseOf(t) * b.solid.offset;
    body->setWorldTransform(pose);
    if (teleport) body->setInterpolationWorldTransform(pose);
    if (!b.kinematic) body->activate(true);
    if (b.triggers.obj) b.triggers.obj->setWorldTransform(PoseOf(t) * b.triggers.offset);
}

void PhysicsWorld::Impl::FlushBody(BodyRec& b) {
    Transform& t = b.rb->transform();
    bool created = false;
    if (!b.solid.obj) {
        CreateBody(b);
        created = true;
    }
    if (!b.partsDirty)
        for (ColliderRec* r : b.parts) {
            if (QuickSame(*r)) continue;
            const pi::ShapeInput in = pi::Describe(*r->c, &t);
            if (!(in == r->built) || r->trigger != r->c->isTrigger() || r->layer != Bit(r->c->gameObject().layer())) {
                b.partsDirty = true;
                break;
            }
            r->seenVersion = r->c->transform().version();
        }
    const bool moved = t.version() != b.seenVersion;
    const bool changed = moved || b.partsDirty || created || b.hasMove;
    if (b.partsDirty || created) {
        RebuildBody(b, created);
    } else if (moved) {
        PlaceBody(b, true);
    }
    if (b.hasMove) {
        b.hasMove = false;
        t.position(b.movePos);
        t.rotation(b.moveRot);
        PlaceBody(b, !b.kinematic);  // a kinematic body carries its velocity into the step
    }
    if (b.rb->mass != b.mass) ApplyMass(b);
    if (b.rb->drag != b.drag || b.rb->angularDrag != b.angularDrag) ApplyDamping(b);
    if (b.rb->useGravity != b.useGravity) ApplyGravity(b);
    if (b.readd) {
        Readd(b.solid);
        if (b.triggers.obj) Readd(b.triggers);
        b.readd = false;
    }
    b.seenVersion = t.version();
    for (ColliderRec* r : b.parts) r->seenVersion = r->c->transform().version();
    if (b.kinematic && b.solid.inWorld) SettleKinematic(b, changed);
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
    const glm::vec3 lin = Unfrozen(b.rb->constraints_, 1);
    const glm::vec3 ang = Unfrozen(b.rb->constraints_, 4);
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

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    Impl& w = *impl_;
    if (g == w.gravity) return;
    const float before = glm::length(w.gravity), after = glm::length(g);
    const bool turned = before == 0 || after == 0 ||
                        glm::dot(w.gravity / before, g / after) < 1.f - 1e-6f;
    w.gravity = g;
    w.world->setGravity(ToBt(g));
    // Bullet caches gravity per body and skips sleeping ones: set it on each.
    for (BodyRec* b : w.bodies) {
        if (!b->solid.obj) continue;
        w.ApplyGravity(*b);
        if (turned && !b->kinematic && b->bt()->getActivationState() == ISLAND_SLEEPING) b->bt()->activate(true);
    }
}

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    for (int l : {a, b})
        if (l < 0 || l >= kLayerCount)
            throw std::out_of_range("physics layer " + std::to_string(l) + " is outside 0.." +
                                    std::to_string(kLayerCount - 1));
    auto& m = impl_->matrix;
    const std::uint32_t ba = 1u << a, bb = 1u << b;
    const auto before = m;
    if (ignore) {
        m[static_cast<size_t>(a)] &= ~bb;
        m[static_cast<size_t>(b)] &= ~ba;
    } else {
        m[static_cast<size_t>(a)] |= bb;
        m[static_cast<size_t>(b)] |= ba;
    }
    if (m != before) impl_->filtersDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !impl_->LayersCollide(a, b);
}

bool PhysicsWorld::Impl::ShouldPair(const Actor& a, const Actor& b) const {
    if (a.body && a.body == b.body) return false;  // a body's own parts and triggers
    if (a.parts.empty() || b.parts.empty()) return false;
    if (!(a.layerBits & b.collideMask)) return false;
    if (a.dynamic() || b.dynamic()) return true;
    // Without a moving body on either side only triggers report, and only when one side has a body.
    return (a.trigger() || b.trigger()) && (a.body || b.body);
}

// ---------------------------------------------------------------------------------------------
// Step, contacts and events

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }

void PhysicsWorld::Impl::Step(float dt) {
    if (dt != fixedDt) {
        fixedDt = dt;
        for (BodyRec* b : bodies) b->drag = -1;  // damping depends on the step
    }
    Flush();
    world->stepSimulation(dt, 0, dt);
    WriteBack();
    Gather();
    Dispatch();
}

void PhysicsWorld::Impl::WriteBack() {
    for (BodyRec* b : bodies) {
        if (b->kinematic || !b->solid.inWorld) continue;
        btRigidBody* body = b->bt();
        if (!body->isActive()) continue;
        Transform& t = b->rb->transform();
        const btTransform pose = body->getWorldTransform() * b->solid.offset.inverse();
        t.position(ToGlm(pose.getOrigin()));
        t.rotation(ToGlm(pose.getRotation()));
        if (b->triggers.obj) b->triggers.obj->setWorldTransform(PoseOf(t) * b->triggers.offset);
        b->seenVersion = t.version();
        for (ColliderRec* r : b->parts) r->seenVersion = r->c->transform().version();
    }
}

namespace {

ContactPoint PointOf(const btManifoldPoint& p, bool flip) {
    // Bullet's normal points from body 1 towards body 0.
    const btVector3 n = flip ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
    return {ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), ToGlm(n), p.getDistance()};
}

bool IsLeaf(const Actor& a) { return a.parts.size() == 1 && !a.compound; }

}  // namespace

void PhysicsWorld::Impl::Gather() {
    using pi::Touch;
    touches.clear();
    order.clear();
    touchPoints.clear();
    auto touch = [&](ColliderRec* r0, ColliderRec* r1) -> Touch& {
        const bool flip = r0->id > r1->id;
        ColliderRec* lo = flip ? r1 : r0;
        ColliderRec* hi = flip ? r0 : r1;
        touches.push_back({lo, hi, static_cast<std::uint32_t>(touchPoints.size()), 0});
        order.push_back({(std::uint64_t(lo->id) << 32) | hi->id, kStayDistance,
                         static_cast<std::uint32_t>(touches.size() - 1)});
        return touches.back();
    };
    auto add = [&](Touch& t, const btManifoldPoint& p, bool flip) {
        order.back().dist = std::min(order.back().dist, p.getDistance());
        // Points only for contacts someone may hear of; triggers report none.
        if (t.count < 4 && !t.a->trigger && !t.b->trigger && (t.a->listens || t.b->listens)) {
            touchPoints.push_back(PointOf(p, flip));
            ++t.count;
        }
    };
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const Actor* a0 = ActorOf(m->getBody0());
        const Actor* a1 = ActorOf(m->getBody1());
        if (!a0 || !a1) continue;
        if (IsLeaf(*a0) && IsLeaf(*a1)) {  // the common case: the whole manifold is one pair
            ColliderRec* r0 = a0->parts[0];
            ColliderRec* r1 = a1->parts[0];
            if (r0->gone || r1->gone) continue;
            Touch* t = nullptr;
            for (int j = 0; j < count; ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                if (p.getDistance() > kStayDistance) continue;
                if (!t) t = &touch(r0, r1);
                add(*t, p, r0 != t->a);
            }
            continue;
        }
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kStayDistance) continue;
            ColliderRec* r0 = a0->PartAt(p.m_index0);
            ColliderRec* r1 = a1->PartAt(p.m_index1);
            if (!r0 || !r1 || r0 == r1 || r0->gone || r1->gone) continue;
            Touch& t = touch(r0, r1);
            add(t, p, r0 != t.a);
        }
    }
    std::sort(order.begin(), order.end(), [](const pi::TouchOrder& x, const pi::TouchOrder& y) {
        return x.key != y.key ? x.key < y.key : x.dist < y.dist;
    });

    next.clear();
    exits.clear();
    size_t prev = 0;
    auto retireUpTo = [&](std::uint64_t key) {
        for (; prev < pairs.size() && pairs[prev].key < key; ++prev)
            if (pairs[prev].state != Pair::State::Ended) exits.push_back(pairs[prev]);
    };
    for (size_t i = 0; i < order.size();) {
        const std::uint64_t key = order[i].key;
        const Touch& first = touches[order[i].index];
        retireUpTo(key);
        const Pair* old = nullptr;
        if (prev < pairs.size() && pairs[prev].key == key) {
            if (pairs[prev].state != Pair::State::Ended) old = &pairs[prev];
            ++prev;
        }
        const bool trigger = first.a->trigger || first.b->trigger;
        if (old && old->trigger != trigger) {  // a change of kind ends the old pair
            exits.push_back(*old);
            old = nullptr;
        }
        const float minDist = order[i].dist;  // sorted: the closest comes first
        const bool touching = minDist <= kEnterDistance || (old && minDist <= kStayDistance);
        if (!touching) {
            if (old) exits.push_back(*old);
            for (; i < order.size() && order[i].key == key; ++i) {}
            continue;
        }
        Pair& p = next.emplace_back();
        p.key = key;
        p.a = first.a;
        p.b = first.b;
        p.trigger = trigger;
        p.state = old ? Pair::State::Live : Pair::State::Pending;
        if (old) {
            p.heardA = old->heardA;
            p.heardB = old->heardB;
        }
        for (; i < order.size() && order[i].key == key; ++i) {
            const Touch& t = touches[order[i].index];
            for (int j = 0; j < t.count && p.count < p.points.size(); ++j) p.points[p.count++] = touchPoints[t.first + j];
        }
    }
    retireUpTo(~std::uint64_t(0));
    pairs.swap(next);
}

template <class F>
static void DeliverSide(const ColliderRec& side, F&& f) {
    GameObject& own = side.c->gameObject();
    DeliverTo(own, f);
    if (side.body && !side.body->gone) {
        GameObject& holder = side.body->rb->gameObject();
        if (&holder != &own) DeliverTo(holder, f);
    }
}

void PhysicsWorld::Impl::Deliver(const Pair& p, Phase phase, bool toA) {
    const ColliderRec& side = toA ? *p.a : *p.b;
    if (!side.listens) return;
    Collider& self = *side.c;
    Collider& other = toA ? *p.b->c : *p.a->c;
    if (p.trigger) {
        DeliverSide(side, [&](Component& x) {
            if (phase == Phase::Enter) x.OnTriggerEnter(other);
            else if (phase == Phase::Stay) x.OnTriggerStay(other);
            else x.OnTriggerExit(other);
        });
        return;
    }
    std::array<ContactPoint, 4> seen = p.points;  // stored as a sees them
    if (!toA)
        for (int i = 0; i < p.count; ++i) seen[static_cast<size_t>(i)].normal = -seen[static_cast<size_t>(i)].normal;
    const Collision c(other, self, std::span<const ContactPoint>(seen.data(), p.count));
    DeliverSide(side, [&](Component& x) {
        if (phase == Phase::Enter) x.OnCollisionEnter(c);
        else if (phase == Phase::Stay) x.OnCollisionStay(c);
        else x.OnCollisionExit(c);
    });
}

void PhysicsWorld::Impl::Send(Pair& p, Phase phase) {
    // A pair that ends while one side hears of it is not reported to the other side any more;
    // the Exit goes to the sides that heard the Enter.
    for (const bool toA : {true, false}) {
        if (phase != Phase::Exit && p.state == Pair::State::Ended) return;
        if (phase == Phase::Enter) (toA ? p.heardA : p.heardB) = true;
        if (phase != Phase::Exit || (toA ? p.heardA : p.heardB)) Deliver(p, phase, toA);
    }
}

void PhysicsWorld::Impl::Dispatch() {
    ++dispatchDepth;
    // Ends first, so that leaving one ground piece and landing on the next leaves "on ground".
    for (Pair& p : exits) Send(p, Phase::Exit);
    exits.clear();
    for (size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i].state == Pair::State::Pending) {
            pairs[i].state = Pair::State::Entered;
            Send(pairs[i], Phase::Enter);
        }
    for (size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i].state == Pair::State::Live) Send(pairs[i], Phase::Stay);
    for (Pair& p : pairs)
        if (p.state == Pair::State::Entered) p.state = Pair::State::Live;
    --dispatchDepth;
    if (dispatchDepth == 0) std::erase_if(pairs, [](const Pair& p) { return p.state == Pair::State::Ended; });
}

void PhysicsWorld::Impl::EndPairsOf(ColliderRec* r) {
    ++dispatchDepth;
    for (size_t i = 0; i < pairs.size(); ++i) {
        Pair& p = pairs[i];
        if (p.state == Pair::State::Ended || (p.a != r && p.b != r)) continue;
        p.state = Pair::State::Ended;
        const ColliderRec* other = p.a == r ? p.b : p.a;
        if (other->body && !other->body->gone && other->body->solid.obj && !other->body->kinematic)
            other->body->bt()->activate(true);  // whatever rested on it may fall now
        Send(pairs[i], Phase::Exit);
    }
    --dispatchDepth;
    if (dispatchDepth == 0) std::erase_if(pairs, [](const Pair& p) { return p.state == Pair::State::Ended; });
}

int PhysicsWorld::touchingPairCount() const {
    return static_cast<int>(std::count_if(impl_->pairs.begin(), impl_->pairs.end(),
                                          [](const Pair& p) { return p.state != Pair::State::Ended; }));
}

int PhysicsWorld::simulatedObjectCount() const {
    impl_->Flush();
    return impl_->world->getNumCollisionObjects();
}

}  // namespace engine
