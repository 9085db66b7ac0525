// The scene and Bullet kept in step: the scene's changes pushed in before a step (transforms,
// scale, shapes, layers, static colliders, body fields), dynamic bodies written back after it.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Internal.h"
#include "engine/physics/Shapes.h"

namespace engine {

namespace pi = physics_internal;
using pi::Actor;
using pi::BodyRec;
using pi::ColliderRec;
using pi::Pair;
using pi::PoseOf;
using pi::ToGlm;

// Read for every collider every step.
inline bool PhysicsWorld::Impl::QuickSame(const ColliderRec& r) const {
    // The transform's version stands for position, rotation and scale, so none of these is
    // compared here.
    const Collider& c = *r.c;
    return r.hasShape && r.xf->version() == r.seenVersion && c.isTrigger() == r.trigger &&
           Bit(r.go->layer()) == r.layer && c.center == r.built.center && pi::ShapeParams(c) == r.built.size;
}

// A body whose flush would find nothing to do but count a kinematic one's still steps: most of
// them, most steps.
inline bool PhysicsWorld::Impl::QuietBody(const BodyRec& b) const {
    const Rigidbody& rb = *b.rb;
    if (!b.solid.obj || b.partsDirty || b.hasMove || b.readd || b.xf->version() != b.seenVersion ||
        rb.mass != b.mass || rb.drag != b.drag || rb.angularDrag != b.angularDrag || rb.useGravity != b.useGravity)
        return false;
    for (const ColliderRec* r : b.parts)
        if (!QuickSame(*r)) return false;
    return true;
}

void PhysicsWorld::Impl::Flush() {
    RemoveGone();
    // Whether a collider's objects have listeners changes only with their component lists or
    // with its body: while neither changed anywhere, every collider's answer stands.
    const std::uint64_t lists = owner.engine_.componentListsVersion();
    // Taken before RecomputeHomes runs, so that a body change found in this step still refreshes
    // the listeners.
    const bool listeners = homesDirty || lists != seenComponentLists;
    seenComponentLists = lists;
    if (homesDirty) RecomputeHomes();
    if (filtersDirty) {
        // Each actor keeps the layers it may collide with: learnt again from the new matrix.
        filtersDirty = false;
        for (BodyRec* b : bodies) {
            // Only a mark: QuietBody sees it and sends the body to FlushBody, which does the work.
            b->readd = true;
            if (b->solid.obj) SetLayers(b->solid);
            if (b->triggers.obj) SetLayers(b->triggers);
        }
        for (ColliderRec* r : colliders)
            if (r->staticActor) {
                SetLayers(*r->staticActor);
                r->staticActor->readd = true;
            }
    }
    // Each collider's listeners are looked at right after its body or itself, while they are at hand.
    for (BodyRec* b : bodies) {
        // FlushBody settles a kinematic body itself, so the branches keep that to once a step.
        if (!QuietBody(*b))
            FlushBody(*b);
        else if (b->kinematic && b->solid.inWorld)
            SettleKinematic(*b, false);
        if (!listeners) continue;
        const GameObject& holder = b->rb->gameObject();
        for (ColliderRec* r : b->parts) {
            const GameObject& own = *r->go;
            const bool ownListens = r->own.Update(own);  // both looked at: Deliver reads their hooks
            const bool holderListens = &holder != &own && b->holder.Update(holder);
            UpdateListens(*r, ownListens || holderListens);
        }
    }
    deferStatics = true;
    for (ColliderRec* r : colliders)
        if (!r->body) {
            if (!r->staticActor || !QuickSame(*r)) FlushStatic(*r);
            if (listeners) UpdateListens(*r, r->own.Update(*r->go));
        }
    deferStatics = false;
    AddDeferredStatics();
    // Shapes replaced in this flush are freed only now, when no actor points at them any more.
    retired.clear();
    if (dispatchDepth == 0) FreeGone();
}

void PhysicsWorld::Impl::UpdateListens(ColliderRec& r, bool listens) {
    if (listens == r.listens) return;
    r.listens = listens;
    MarkFresh(r);  // its pairs' points are kept only for listeners
}

// Takes ownership until Flush clears the list. A first build has no old shape and passes null.
void PhysicsWorld::Impl::Retire(std::unique_ptr<btCollisionShape> s) {
    if (s) retired.push_back(std::move(s));
}

void PhysicsWorld::Impl::Build(ColliderRec& r, const pi::ShapeInput& in) {
    if (!r.hasShape || !pi::SameShape(in, r.built)) {
        Retire(std::move(r.shape));
        r.shape = pi::MakeShape(in);
        r.shape->setUserPointer(&r);
    }
    // Stored even when the shape was kept, because pos and rot may still differ.
    r.built = in;
    r.trigger = r.c->isTrigger();
    r.layer = Bit(r.c->gameObject().layer());
    r.hasShape = true;
    r.seenVersion = r.c->transform().version();
}

// An actor gets the union of its parts: parts on layers 2 and 5 give layerBits 4 | 32 = 36, and a
// mask with everything either layer may meet. The masks therefore cannot tell one part from
// another.
void PhysicsWorld::Impl::SetLayers(Actor& a) {
    a.layerBits = 0;
    a.collideMask = 0;
    for (ColliderRec* p : a.parts) {
        a.layerBits |= 1u << p->layer;
        a.collideMask |= matrix[static_cast<size_t>(p->layer)];
    }
}

// A body asleep against a static collider would not notice that it moved or changed shape, and
// would hang in the air. This walks every pair, so it is called only after a real change.
void PhysicsWorld::Impl::WakeTouching(const ColliderRec* r) {
    for (const Pair& p : pairs.pairs) {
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
    // These compare the new state with the last built one, so they must be worked out before Build
    // overwrites trigger, layer and built.
    const bool kindChanged = !r.hasShape || r.trigger != r.c->isTrigger() || r.layer != Bit(r.c->gameObject().layer());
    const bool moved = r.hasShape && !(in.pos == r.built.pos && in.rot == r.built.rot);
    // Comparing addresses is enough to spot a new shape: the old one stays alive in the retired
    // list, so its address cannot be reused yet.
    const btCollisionShape* before = r.shape.get();
    Build(r, in);
    if (!a.obj) {
        a.obj = std::make_unique<btCollisionObject>();
        a.obj->setUserPointer(&a);
    }
    a.parts.assign(1, &r);
    SetLayers(a);
    a.obj->setCollisionShape(r.shape.get());
    // Describe was given no body, so the pose is already in world space.
    a.obj->setWorldTransform(pi::PartTransform(in));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    a.obj->setCollisionFlags(flags);
    if (!a.inWorld || kindChanged || a.readd) {
        Readd(a);
    } else {
        world->updateSingleAabb(a.obj.get());
        // Bullet's cached pairs hold collision algorithms chosen for the old shape. Dropping them
        // makes the next step choose again.
        if (before != r.shape.get())
            world->getPairCache()->cleanProxyFromPairs(a.obj->getBroadphaseHandle(), dispatcher.get());
    }
    if (moved || before != r.shape.get()) WakeTouching(&r);
}

void PhysicsWorld::Impl::PlaceBody(BodyRec& b, bool teleport) {
    const Transform& t = b.rb->transform();
    btRigidBody* body = b.bt();
    const btTransform pose = PoseOf(t) * b.solid.offset;
    body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation transform
    // and its world transform. Closing the gap makes this a jump without velocity. Left open, a
    // gap of 0.1 m over a step of 0.02 s becomes 5 m/s, which pushes what the body meets.
    if (teleport) body->setInterpolationWorldTransform(pose);
    if (!b.kinematic) body->activate(true);
    // The triggers are a separate Bullet object that does not follow the body, so they are moved
    // by hand.
    if (b.triggers.obj) b.triggers.obj->setWorldTransform(PoseOf(t) * b.triggers.offset);
}

// Creation and part changes come first, then placement, then plain fields, then re-adding. The
// versions are recorded after everything that may write the transform.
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
            // A child collider carried along by its body has a new version but the same relative
            // pose. That needs no rebuild, so only its version is noted.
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
    // Comes after the placement above, so a kinematic move starts from where the transform stands
    // now.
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
    if (changed) {  // else every part was seen as it is above
        // The move above raised the version itself. Without this the next step would take it for a
        // change from outside and teleport the body.
        b.seenVersion = t.version();
        for (ColliderRec* r : b.parts) r->seenVersion = r->c->transform().version();
    }
    if (b.kinematic && b.solid.inWorld) SettleKinematic(b, changed);
}

void PhysicsWorld::Impl::WriteBack() {
    for (BodyRec* b : bodies) {
        if (b->kinematic || !b->solid.inWorld) continue;
        btRigidBody* body = b->bt();
        // A sleeping body has not moved, and leaving its transform alone keeps it quiet for the
        // next flush.
        if (!body->isActive()) continue;
        Transform& t = b->rb->transform();
        // Undoes the offset PlaceBody applied, from Bullet's body frame back to the object's.
        const btTransform pose = body->getWorldTransform() * b->solid.offsetInverse;
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        if (b->triggers.obj) b->triggers.obj->setWorldTransform(PoseOf(t) * b->triggers.offset);
        // Marks the motion as already known. Otherwise the next flush would see a moved transform
        // and call PlaceBody, which activates the body, so it could never fall asleep.
        b->seenVersion = t.version();
        for (ColliderRec* r : b->parts) r->seenVersion = r->c->transform().version();
    }
}

}  // namespace engine
