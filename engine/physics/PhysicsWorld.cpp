#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Internal.h"

namespace engine {

namespace pi = physics_internal;
using pi::Actor;
using pi::ActorOf;
using pi::BodyRec;
using pi::ColliderRec;
using pi::ToBt;
using pi::ToGlm;

namespace {


// Bullet asks this when two bounding boxes start to overlap, and it replaces the default group and
// mask test. An object without an Actor is let through.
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
    // A shape without a record, such as the probe of an overlap query, is not filtered here.
    if (!r0 || !r1) return true;
    // Two parts of one body must not push on each other.
    if (r0->body && r0->body == r1->body) return false;
    return r0->world->LayersCollide(r0->layer, r1->layer);
}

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
        hooks = 0;
        for (const auto& c : comps) hooks |= c->hooks();
    }
    return any;
}

// A body keeps its triggers in an actor of their own, so the kind settles it there. A static actor
// takes the flag of its first part.
bool pi::Actor::trigger() const {
    return kind == Kind::Triggers || (kind == Kind::Static && !parts.empty() && parts[0]->trigger);
}
bool pi::Actor::dynamic() const { return kind == Kind::Solid && body && !body->kinematic; }
// Maps the child index Bullet reports to a collider. A lone part without a compound ignores the
// index, which may then be -1 or a mesh triangle. With a compound, parts must stay in the order of
// its children, and an index outside the list gives null.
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
                // Components that are not awake or not enabled get no record here.
                if (!c->awoken() || !c->isActiveAndEnabled()) continue;
                // The order of components on an object does not matter: adding a body marks all
                // homes for a recompute, so colliders registered before it still find it.
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) impl_->Add(rb);
                if (auto* col = dynamic_cast<Collider*>(c.get())) impl_->Add(col);
            }
}

PhysicsWorld::~PhysicsWorld() {
    // The slot is cleared only if this world holds it, so another world that has taken it over
    // stays in place.
    if (engine_.system(SystemSlot::Physics) == this) engine_.SetSystem(SystemSlot::Physics, nullptr);
    // Components can outlive the world. With a null record, a later Remove returns early and does
    // not touch freed memory.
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
    // Every bit of every row set: all layers collide until told otherwise.
    matrix.fill(~0u);
    // These hooks are Bullet globals shared by all worlds. That works because the function keeps
    // no state and finds the world through the records.
    gCompoundChildShapePairCallback = &ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
    NewSimulation();
}

PhysicsWorld::Impl::~Impl() { DropSimulation(); }

void PhysicsWorld::Impl::NewSimulation() {
    // Pools for a level's worth of contacts (Bullet allocates past them); its defaults clear
    // 4 MB for 4096 manifolds that no level comes near.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    // Each piece keeps raw pointers to those made before it, which fixes the order here and the
    // reverse order in DropSimulation.
    dispatcher = pi::MakeDispatcher(config.get(), *this);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = pi::MakeSolver(*this);
    world = std::make_unique<pi::DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    filter = std::make_unique<PairFilter>(this);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Bullet then sorts the overlapping pairs before handling them, so results do not hang on the
    // hash order of the pair cache.
    world->getDispatchInfo().m_deterministicOverlappingPairs = true;
    world->setForceUpdateAllAabbs(false);  // static colliders are refreshed when they move
    world->setGravity(ToBt(gravity));
    used = false;
}

// Takes down the Bullet side and leaves the records standing. A second call finds no world and
// returns.
void PhysicsWorld::Impl::DropSimulation() {
    if (!world) return;
    world->ReleasePredictiveContacts();
    auto drop = [&](Actor& a) {
        if (a.obj && a.inWorld) world->removeCollisionObject(a.obj.get());
        a.inWorld = false;
        // The object goes before the compound, since it points to that shape.
        a.obj.reset();
        a.compound.reset();
    };
    for (auto& b : bodyStore) {
        drop(b->solid);
        drop(b->triggers);
        // Together with the cleared hasShape below, this makes the surviving records build their
        // Bullet side again.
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
    // What is left (objects kept across loads) is rebuilt in the fresh simulation; one that
    // nothing has entered yet (the first load) is fresh already.
    impl_->RemoveGone();
    impl_->FreeGone();
    // A scene starts from the settings a program's first scene has (each is changed by the game
    // as it plays): a matrix change later re-adds every object, and a scene whose predecessor
    // made it already would play on without that re-add.
    impl_->gravity = Impl::kDefaultGravity;
    impl_->matrix.fill(~0u);
    impl_->filtersDirty = false;  // the objects learn the layers as they enter the fresh simulation
    if (impl_->world) impl_->world->setGravity(pi::ToBt(impl_->gravity));
    if (impl_->used) {
        impl_->DropSimulation();
        impl_->NewSimulation();
    }
    impl_->homesDirty = impl_->homesAll = true;
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Impl::Add(Collider* c) {
    if (c->rec_) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->c = c;
    rec->go = &c->gameObject();
    rec->xf = &c->transform();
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
    // The record lives on in colliderStore until FreeGone, because its Bullet object may still be
    // in the world.
    r->gone = anyGone = true;
    c->rec_ = nullptr;
    std::erase(colliders, r);
    // Otherwise RecomputeHomes would look up a home through a collider that may no longer exist.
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
    rec->xf = &rb->transform();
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
    // The simulated velocities are saved on the component so that they are not lost with the
    // Bullet body. Without a Bullet body, or for a kinematic one, the component keeps what it has.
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
        MarkFresh(*r);  // its manifolds are read again, even if switched back before the next step
        if (r->body) r->body->partsDirty = true;
    }
}

// First half of removal: takes the Bullet objects of gone records out of the world but frees
// nothing. FreeGone does the rest.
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

// Walks up from the collider's own object, and the nearest Rigidbody with a live record wins. One
// without a record is passed over, so the search goes on to its parents. Null means the collider
// is static.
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
    // Each object's home as FindHome sees it (its first Rigidbody, when registered), looked up
    // by address while every collider walks up its parents.
    std::vector<std::pair<const GameObject*, BodyRec*>> holders;
    holders.reserve(bodies.size());
    for (BodyRec* b : bodies) {
        const GameObject& go = b->rb->gameObject();
        if (!b->gone && go.GetComponent<Rigidbody>() == b->rb) holders.emplace_back(&go, b);
    }
    std::sort(holders.begin(), holders.end());
    const auto homeOf = [&](const Collider& c) -> BodyRec* {
        for (const Transform* t = &c.transform(); t; t = t->parent()) {
            const auto it = std::lower_bound(holders.begin(), holders.end(), std::pair<const GameObject*, BodyRec*>(&t->gameObject(), nullptr));
            if (it != holders.end() && it->first == &t->gameObject()) return it->second;
        }
        return nullptr;
    };
    std::vector<std::vector<ColliderRec*>> before;
    before.reserve(bodies.size());
    for (BodyRec* b : bodies) before.push_back(std::move(b->parts)), b->parts.clear();
    for (ColliderRec* r : colliders) {
        BodyRec* home = homeOf(*r->c);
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
// Gravity and layers

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    Impl& w = *impl_;
    if (g == w.gravity) return;
    const float before = glm::length(w.gravity), after = glm::length(g);
    // Testing for zero first avoids dividing by it, and going to or from zero counts as a turn.
    // From (0,-10,0) to (0,-20,0) the dot product is 1 and sleepers stay asleep; to (10,0,0) it is
    // 0 and they wake.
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
    // Both layers are checked before anything changes, so a throw leaves the matrix as it was.
    for (int l : {a, b})
        if (l < 0 || l >= kLayerCount)
            throw std::out_of_range("physics layer " + std::to_string(l) + " is outside 0.." +
                                    std::to_string(kLayerCount - 1));
    auto& m = impl_->matrix;
    // Both rows are edited to keep the matrix symmetric, since ShouldPair tests one direction
    // only. For layers 3 and 5, row 3 changes bit 5 (value 32) and row 5 changes bit 3 (value 8).
    const std::uint32_t ba = 1u << a, bb = 1u << b;
    const auto before = m;
    if (ignore) {
        m[static_cast<size_t>(a)] &= ~bb;
        m[static_cast<size_t>(b)] &= ~ba;
    } else {
        m[static_cast<size_t>(a)] |= bb;
        m[static_cast<size_t>(b)] |= ba;
    }
    // Repeating a setting that already holds does not mark the filters.
    if (m != before) impl_->filtersDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !impl_->LayersCollide(a, b);
}

// Coarse test on whole actors. A static trigger and a kinematic body pair up, two static triggers
// do not, and neither do a kinematic solid and a static wall.
bool PhysicsWorld::Impl::ShouldPair(const Actor& a, const Actor& b) const {
    if (a.body && a.body == b.body) return false;  // a body's own parts and triggers
    if (a.parts.empty() || b.parts.empty()) return false;
    if (!(a.layerBits & b.collideMask)) return false;
    if (a.dynamic() || b.dynamic()) return true;
    // Without a moving body on either side only triggers report, and only when one side has a body.
    return (a.trigger() || b.trigger()) && (a.body || b.body);
}

// ---------------------------------------------------------------------------------------------
// Step: scene changes in (Sync.cpp), Bullet's step, transforms out, contacts (Contacts.cpp)

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }

void PhysicsWorld::Impl::Step(float dt) {
    if (dt != fixedDt) {
        fixedDt = dt;
        // A negative drag marks the cached value as stale.
        for (BodyRec* b : bodies) b->drag = -1;  // damping depends on the step
    }
    Flush();
    used = true;
    // With zero substeps Bullet advances once by exactly dt and keeps no leftover time.
    world->stepSimulation(dt, 0, dt);
    // Transforms are written before Dispatch, so contact handlers see the positions after the
    // step.
    WriteBack();
    Gather();
    Dispatch();
}

int PhysicsWorld::simulatedObjectCount() const {
    // Pending additions and removals are brought in first, so the count matches the scene.
    impl_->Flush();
    return impl_->world->getNumCollisionObjects();
}

int PhysicsWorld::broadphaseDepth() const {
    impl_->Flush();
    const btDbvtBroadphase& bp = *impl_->broadphase;
    // Bullet keeps one tree for moving and one for resting proxies; the deeper one counts, and an
    // empty tree gives 0.
    return std::max(btDbvt::maxdepth(bp.m_sets[0].m_root), btDbvt::maxdepth(bp.m_sets[1].m_root));
}

}  // namespace engine
