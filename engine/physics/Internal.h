#pragma once
// Inside the physics world: the Bullet objects behind colliders and bodies, and the pair state.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_internal {

struct BodyRec;
struct ColliderRec;

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

// 1 for each axis the constraints leave free, from bit firstBit on (1: position, 4: rotation).
inline glm::vec3 FreeAxes(RigidbodyConstraints c, int firstBit) {
    const unsigned bits = static_cast<unsigned>(c) >> firstBit;
    return {bits & 1u ? 0.f : 1.f, bits & 2u ? 0.f : 1.f, bits & 4u ? 0.f : 1.f};
}

// Everything a collider's shape and place in its actor are made from.
struct ShapeInput {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.f};
    glm::vec3 size{0.f};   // box edges; sphere/capsule: radius, height, direction
    glm::vec3 scale{1.f};  // the collider object's world scale
    glm::vec3 pos{0.f};    // the collider object's origin, relative to the body (world when static)
    glm::quat rot{1, 0, 0, 0};
    bool operator==(const ShapeInput&) const = default;
};

// One Bullet collision object: a static collider, a body's solid parts, or a body's triggers.
struct Actor {
    enum class Kind : std::uint8_t { Static, Solid, Triggers };
    Kind kind = Kind::Static;
    bool inWorld = false;
    bool readd = false;  // its filter changed: leave and re-enter the broadphase
    std::uint32_t layerBits = 0;    // the parts' layers
    std::uint32_t collideMask = 0;  // layers any part may collide with
    BodyRec* body = nullptr;
    std::unique_ptr<btCollisionObject> obj;  // a btRigidBody for Solid
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRec*> parts;  // compound child index -> collider; one entry for a leaf
    btTransform offset = btTransform::getIdentity();  // Bullet frame relative to the object frame
    btTransform offsetInverse = btTransform::getIdentity();  // kept with offset: every write-back needs it
    btEmptyShape empty;
    bool trigger() const;
    bool dynamic() const;
    ColliderRec* PartAt(int childIndex) const;
};

inline const Actor* ActorOf(const btCollisionObject* o) { return static_cast<const Actor*>(o->getUserPointer()); }

// Whether an object has components other than colliders and bodies, the ones that may listen
// to contacts; kept from the component list's size and newest entry, which any change moves.
struct Listeners {
    size_t count = ~size_t(0);
    std::uint64_t last = 0;  // instance id of the newest component
    bool any = true;
    unsigned hooks = ~0u;  // the contact hooks its components override, together
    bool Update(const GameObject& go);
};

// What every step reads comes first: a level has hundreds of these.
struct ColliderRec {
    Collider* c = nullptr;
    const GameObject* go = nullptr;  // c's, which never changes: read every step
    const Transform* xf = nullptr;
    BodyRec* body = nullptr;
    std::uint64_t seenVersion = 0;
    std::uint32_t id = 0;
    std::uint32_t freshAt = 0;  // the gather that must read its manifolds again (Contacts.cpp)
    int layer = 0;              // as built
    bool trigger = false;       // as built
    bool hasShape = false;
    bool listens = true;  // its object or its body's object, as of the last flush
    bool gone = false;
    Listeners own;
    ShapeInput built;
    PhysicsWorld::Impl* world = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<Actor> staticActor;  // when it has no body
};

// Like ColliderRec, what every step reads comes first.
struct BodyRec {
    Rigidbody* rb = nullptr;
    const Transform* xf = nullptr;  // rb's, which never changes
    std::vector<ColliderRec*> parts;  // every collider moving with it, in id order
    std::uint64_t seenVersion = 0;
    // As applied to Bullet.
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = true;
    bool kinematic = false;
    bool partsDirty = true;
    bool readd = false;
    bool hasMove = false;  // a MovePosition / MoveRotation waits for the next step
    bool gone = false;
    int stillSteps = 0;  // kinematic: steps in a row without a move; past two it sleeps
    Actor solid;         // its head (inWorld, obj) is read every step too
    Listeners holder;
    PhysicsWorld::Impl* world = nullptr;
    std::uint32_t id = 0;
    glm::vec3 movePos{0.f};
    glm::quat moveRot{1, 0, 0, 0};
    Actor triggers;
    btRigidBody* bt() const { return static_cast<btRigidBody*>(solid.obj.get()); }
};

struct Pair {
    std::uint64_t key = 0;
    ColliderRec* a = nullptr;  // the lower id
    ColliderRec* b = nullptr;
    std::uint32_t first = 0;   // its points in its list's points, seen from a (normals from b towards a)
    std::uint8_t count = 0;
    bool trigger = false;
    // Pending: Enter not sent yet; Entered: Enter sent this step; Live: touching since an earlier step.
    enum class State : std::uint8_t { Pending, Entered, Live, Ended } state = State::Pending;
    bool heardA = false, heardB = false;  // the side has been sent the Enter
};

// Pairs in key order and the contact points they name.
struct PairList {
    std::vector<Pair> pairs;
    std::vector<ContactPoint> points;
    std::span<const ContactPoint> PointsOf(const Pair& p) const { return {points.data() + p.first, p.count}; }
    void clear() {
        pairs.clear();
        points.clear();
    }
};

// A pair starts touching at this separation or closer, and stays touching up to the looser one:
// resting contacts hover around zero and a strict test would flicker. A pair the solver holds
// apart touches at any separation up to the looser one: a body driven into a wall can rest there
// a hair short of the enter distance for good.
constexpr float kEnterDistance = 1e-3f;
constexpr float kStayDistance = 1e-2f;

// Where a collider pair touches in one of Bullet's manifolds (all of its points, or one point when
// a compound's parts share the manifold), read while the manifold is at hand.
struct Touch {
    std::uint64_t key;    // lower id << 32 | higher id
    float dist;           // the closest point's separation
    std::uint32_t first;  // its points in the list's points, seen from a
    ColliderRec* a;       // the lower id
    ColliderRec* b;
    std::uint32_t seq;    // in the order the manifolds were read, for ties
    std::uint8_t count;
    bool held;  // the solver pushed on one of its points: it holds the pair apart
};
// The touches read after one step: only those of colliders marked with stamp (freshAt), whose
// manifolds may have changed; by key, then closest first.
struct TouchList {
    std::uint32_t stamp = 0;
    std::vector<Touch> touches;
    std::vector<ContactPoint> points;
};

// Reads the manifolds within the stay distance that have a side marked with stamp into out.
void CollectTouches(const btCollisionDispatcher& dispatcher, std::uint32_t stamp, TouchList& out);

// The pairs touching now, from the pairs of the step before and this step's touches. A pair of
// colliders neither of which is marked was not read again and continues as it was. next gets the
// touching pairs in key order (new ones Pending, continuing ones Live with their heard flags),
// exits the earlier pairs that stopped touching or changed kind. Both are cleared first.
void DiffPairs(const PairList& before, const TouchList& now, PairList& next, PairList& exits);

// Marks an actor's colliders and its Bullet object for the gather numbered stamp.
void MarkFresh(const Actor& a, std::uint32_t stamp);

// A dispatcher that marks both sides of every manifold it makes, clears or frees for the world's
// next gather, and a solver that marks both sides of every manifold it pushes on.
std::unique_ptr<btCollisionDispatcher> MakeDispatcher(btCollisionConfiguration* config,
                                                      const PhysicsWorld::Impl& world);
std::unique_ptr<btSequentialImpulseConstraintSolver> MakeSolver(const PhysicsWorld::Impl& world);

enum class Phase { Enter, Stay, Exit };

// Bullet frees a step's predictive (swept) contacts only when the next step begins; a world
// dropped before then frees them itself.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void ReleasePredictiveContacts() { releasePredictiveContacts(); }
    const btAlignedObjectArray<btPersistentManifold*>& predictiveManifolds() const { return m_predictiveManifolds; }
};

}  // namespace engine::physics_internal

namespace engine {

struct PhysicsWorld::Impl {
    using ColliderRec = physics_internal::ColliderRec;
    using BodyRec = physics_internal::BodyRec;
    using Actor = physics_internal::Actor;
    using Pair = physics_internal::Pair;

    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    void NewSimulation();
    void DropSimulation();

    // Registration, from the components' hooks (PhysicsWorld.cpp).
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    void TriggerChanged(Collider* c);
    void RemoveGone();  // takes unregistered objects out of Bullet
    void FreeGone();    // never while events are being sent: they may still name them
    BodyRec* FindHome(const Collider& c) const;
    void RecomputeHomes();

    void Step(float dt);

    // The scene's changes into Bullet before a step, dynamic bodies back out after (Sync.cpp).
    void Flush();
    void FlushBody(BodyRec& b);
    void FlushStatic(ColliderRec& r);
    void UpdateListens(ColliderRec& r, bool listens);
    bool QuickSame(const ColliderRec& r) const;
    bool QuietBody(const BodyRec& b) const;
    void Build(ColliderRec& r, const physics_internal::ShapeInput& in);
    void Retire(std::unique_ptr<btCollisionShape> s);
    void SetLayers(Actor& a);
    void PlaceBody(BodyRec& b, bool teleport);
    void WakeTouching(const ColliderRec* r);
    void WriteBack();

    // Bodies and actors in Bullet (Bodies.cpp).
    void AddToWorld(Actor& a);
    void AddDeferredStatics();
    void Readd(Actor& a);
    void CreateBody(BodyRec& b);
    void Assemble(Actor& a, std::vector<ColliderRec*> parts, bool centerOfMass);
    void RebuildBody(BodyRec& b, bool created);
    void SettleKinematic(BodyRec& b, bool changed);
    void ApplyMass(BodyRec& b);
    void ApplyDamping(BodyRec& b);
    void ApplyGravity(BodyRec& b);
    void ApplyFactors(BodyRec& b);
    void ApplyCcd(BodyRec& b);
    void SetKinematic(BodyRec& b, bool on);
    BodyRec* Ready(BodyRec* b);  // flushed and usable, or null

    // Contacts (Contacts.cpp).
    void MarkFresh(ColliderRec& r);
    void Gather();
    void Send(Pair& p, physics_internal::Phase phase, const physics_internal::PairList& in);
    void Deliver(const Pair& p, physics_internal::Phase phase, bool toA, const physics_internal::PairList& in);
    void Dispatch();
    void EndPairsOf(ColliderRec* r);

    bool LayersCollide(int a, int b) const { return (matrix[Bit(a)] & (1u << Bit(b))) != 0; }
    static int Bit(int layer) { return layer >= 0 && layer < kLayerCount ? layer : 0; }
    bool ShouldPair(const Actor& a, const Actor& b) const;

    PhysicsWorld& owner;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<physics_internal::DynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    bool used = false;  // something has entered the simulation or it has stepped since it was made

    static constexpr glm::vec3 kDefaultGravity{0.f, -9.81f, 0.f};
    glm::vec3 gravity = kDefaultGravity;
    std::array<std::uint32_t, kLayerCount> matrix;
    float fixedDt = 0.02f;

    std::uint32_t nextId = 1;
    std::vector<ColliderRec*> colliders;  // registered, id order
    std::vector<BodyRec*> bodies;         // registered, id order
    std::vector<std::unique_ptr<ColliderRec>> colliderStore;
    std::vector<std::unique_ptr<BodyRec>> bodyStore;
    bool homesDirty = false;  // colliders joined (newColliders) or bodies came or went (homesAll)
    bool homesAll = false;
    std::vector<ColliderRec*> newColliders;
    bool anyGone = false;  // unregistered records wait to be freed
    std::uint64_t seenComponentLists = 0;  // the engine's component lists as of the last listeners' check
    bool filtersDirty = false;

    physics_internal::PairList pairs;  // touching after the last step
    physics_internal::PairList next, exits;
    physics_internal::TouchList touched;  // this step's, kept for its capacity
    std::uint32_t gatherNo = 1;           // the next gather's number, the stamp of what it must read
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // freed once nothing uses them
    // While a flush runs, static colliders entering the world wait here to go in together.
    std::vector<Actor*> deferredStatics;
    bool deferStatics = false;
    int dispatchDepth = 0;  // > 0 while events are sent
};

}  // namespace engine
