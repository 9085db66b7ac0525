// Touching pairs: collected from Bullet's manifolds after a step, diffed with the step before,
// and reported as Enter, Stay and Exit to both sides.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Internal.h"

namespace engine {

namespace pi = physics_internal;
using pi::Actor;
using pi::ActorOf;
using pi::ColliderRec;
using pi::Pair;
using pi::Phase;
using pi::ToGlm;
using pi::Touch;

namespace {

template <class F>
void DeliverTo(GameObject& go, unsigned hook, F&& f) {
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
    size_t k = 0;
    for (size_t i = 0; i < n; ++i)
        if (comps[i]->hooks() & hook) list[k++] = comps[i].get();  // the others' hook does nothing
    for (size_t i = 0; i < k; ++i)
        if (list[i]->alive() && list[i]->awoken()) f(*list[i]);
}

ContactPoint PointOf(const btManifoldPoint& p, bool flip) {
    // Bullet's normal points from body 1 towards body 0.
    const btVector3 n = flip ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
    return {ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), ToGlm(n), p.getDistance()};
}

bool IsLeaf(const Actor& a) { return a.parts.size() == 1 && !a.compound; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Touches and pairs
//
// Bullet leaves a manifold alone while both its objects sleep, so its pairs are what they were at
// the step before. Every collider whose contacts may have changed is marked with the number of
// the next gather (freshAt; its Bullet objects in their user index 2): the awake side of every
// pair Bullet looks at, both sides of every manifold made, cleared, freed or pushed on by the
// solver, the objects added to the world, and the colliders whose listeners or kind changed. The gather reads only the
// manifolds with a marked side, and a pair of two unmarked colliders goes on as it was.

void pi::MarkFresh(const Actor& a, std::uint32_t stamp) {
    const int s = static_cast<int>(stamp);
    if (a.body) {  // its solid and trigger parts alike: the actors' lists wait for the next flush
        for (const Actor* x : {&a.body->solid, &a.body->triggers})
            if (x->obj) x->obj->setUserIndex2(s);
        for (ColliderRec* p : a.body->parts) p->freshAt = stamp;
        return;
    }
    if (a.obj) a.obj->setUserIndex2(s);
    for (ColliderRec* p : a.parts) p->freshAt = stamp;
}

namespace {

void MarkObject(const btCollisionObject* o, std::uint32_t stamp) {
    if (const Actor* a = ActorOf(o)) pi::MarkFresh(*a, stamp);
}

// Marks both sides of every manifold it makes, clears or frees, and the awake side of every pair
// it looks at: Bullet reads the contacts of a pair when either side is awake.
class MarkingDispatcher final : public btCollisionDispatcher {
public:
    MarkingDispatcher(btCollisionConfiguration* config, const PhysicsWorld::Impl& w)
        : btCollisionDispatcher(config), w_(w) {
        setNearCallback(&Near);
    }
    btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override {
        MarkObject(b0, w_.gatherNo);
        MarkObject(b1, w_.gatherNo);
        return btCollisionDispatcher::getNewManifold(b0, b1);
    }
    void releaseManifold(btPersistentManifold* m) override {
        MarkSides(m);
        btCollisionDispatcher::releaseManifold(m);
    }
    void clearManifold(btPersistentManifold* m) override {
        MarkSides(m);
        btCollisionDispatcher::clearManifold(m);
    }

private:
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        const auto& self = static_cast<const MarkingDispatcher&>(d);
        const std::uint32_t stamp = self.w_.gatherNo;
        for (const btBroadphaseProxy* p : {pair.m_pProxy0, pair.m_pProxy1}) {
            const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            if (o->isActive() && o->getUserIndex2() != static_cast<int>(stamp)) MarkObject(o, stamp);
        }
        defaultNearCallback(pair, d, info);
    }
    // Bullet frees a step's swept (predictive) manifolds when the next step begins, by which time
    // a body of theirs may be gone: their sides were marked when that step was gathered.
    void MarkSides(btPersistentManifold* m) const {
        if (w_.world) {
            const auto& swept = w_.world->predictiveManifolds();
            if (swept.findLinearSearch(m) != swept.size()) return;
        }
        MarkObject(m->getBody0(), w_.gatherNo);
        MarkObject(m->getBody1(), w_.gatherNo);
    }
    const PhysicsWorld::Impl& w_;
};

// Marks both sides of every manifold it pushes on: the solver works on whole islands, so a pair of
// two bodies Bullet did not look at this step may still be pushed, and its points held.
class MarkingSolver final : public btSequentialImpulseConstraintSolver {
public:
    explicit MarkingSolver(const PhysicsWorld::Impl& w) : w_(w) {}
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override {
        const std::uint32_t stamp = w_.gatherNo;
        for (int i = 0; i < numManifolds; ++i)
            for (const btCollisionObject* o : {manifolds[i]->getBody0(), manifolds[i]->getBody1()})
                if (o->getUserIndex2() != static_cast<int>(stamp)) MarkObject(o, stamp);
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                               numConstraints, info, debugDrawer, dispatcher);
    }

private:
    const PhysicsWorld::Impl& w_;
};

}  // namespace

std::unique_ptr<btSequentialImpulseConstraintSolver> pi::MakeSolver(const PhysicsWorld::Impl& world) {
    return std::make_unique<MarkingSolver>(world);
}

std::unique_ptr<btCollisionDispatcher> pi::MakeDispatcher(btCollisionConfiguration* config,
                                                           const PhysicsWorld::Impl& world) {
    return std::make_unique<MarkingDispatcher>(config, world);
}

void PhysicsWorld::Impl::MarkFresh(ColliderRec& r) {
    r.freshAt = gatherNo;
    const Actor* a = r.body ? (r.trigger ? &r.body->triggers : &r.body->solid) : r.staticActor.get();
    if (a) pi::MarkFresh(*a, gatherNo);
}

void pi::CollectTouches(const btCollisionDispatcher& dispatcher, std::uint32_t stamp, TouchList& out) {
    out.stamp = stamp;
    auto& touches = out.touches;
    auto& points = out.points;
    touches.clear();
    points.clear();
    auto touch = [&](ColliderRec* r0, ColliderRec* r1) -> Touch& {
        const bool flip = r0->id > r1->id;
        ColliderRec* lo = flip ? r1 : r0;
        ColliderRec* hi = flip ? r0 : r1;
        return touches.emplace_back(Touch{(std::uint64_t(lo->id) << 32) | hi->id, kStayDistance,
                                          static_cast<std::uint32_t>(points.size()), lo, hi,
                                          static_cast<std::uint32_t>(touches.size()), 0, false});
    };
    // Points only for contacts someone may hear of; triggers report none.
    auto heard = [](const ColliderRec* r0, const ColliderRec* r1) {
        return !r0->trigger && !r1->trigger && (r0->listens || r1->listens);
    };
    auto add = [&](Touch& t, const btManifoldPoint& p, bool keepPoint, bool flip) {
        t.dist = std::min(t.dist, p.getDistance());
        t.held = t.held || p.getAppliedImpulse() > 0;
        if (keepPoint && t.count < 4) {
            points.push_back(PointOf(p, flip));
            ++t.count;
        }
    };
    const int fresh = static_cast<int>(stamp);
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->getUserIndex2() != fresh && o1->getUserIndex2() != fresh) continue;
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const Actor* a0 = ActorOf(o0);
        const Actor* a1 = ActorOf(o1);
        if (!a0 || !a1) continue;
        if (IsLeaf(*a0) && IsLeaf(*a1)) {  // the common case: the whole manifold is one pair
            ColliderRec* r0 = a0->parts[0];
            ColliderRec* r1 = a1->parts[0];
            if (r0->gone || r1->gone) continue;
            const bool keepPoints = heard(r0, r1);
            Touch* t = nullptr;
            for (int j = 0; j < count; ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                if (p.getDistance() > kStayDistance) continue;
                if (!t) t = &touch(r0, r1);
                add(*t, p, keepPoints, r0 != t->a);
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
            add(t, p, heard(r0, r1), r0 != t.a);
        }
    }
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
        if (x.key != y.key) return x.key < y.key;
        return x.dist != y.dist ? x.dist < y.dist : x.seq < y.seq;
    });
}

void pi::DiffPairs(const PairList& before, const TouchList& now, PairList& next, PairList& exits) {
    next.clear();
    exits.clear();
    const std::vector<Pair>& old = before.pairs;
    const std::vector<Touch>& touches = now.touches;
    auto copy = [&](const Pair& p, PairList& to) -> Pair& {
        Pair& q = to.pairs.emplace_back(p);
        q.first = static_cast<std::uint32_t>(to.points.size());
        if (p.count) {
            const auto points = before.PointsOf(p);
            to.points.insert(to.points.end(), points.begin(), points.end());
        }
        return q;
    };
    auto unread = [&](const Pair& p) { return p.a->freshAt != now.stamp && p.b->freshAt != now.stamp; };
    size_t prev = 0;
    auto passUpTo = [&](std::uint64_t key) {  // the earlier pairs below key: unread ones go on, the others end
        for (; prev < old.size() && old[prev].key < key; ++prev) {
            const Pair& p = old[prev];
            if (p.state == Pair::State::Ended) continue;
            if (unread(p)) copy(p, next).state = Pair::State::Live;
            else copy(p, exits);
        }
    };
    for (size_t i = 0; i < touches.size();) {
        const Touch& first = touches[i];  // sorted: the closest comes first
        const std::uint64_t key = first.key;
        passUpTo(key);
        const Pair* was = nullptr;
        if (prev < old.size() && old[prev].key == key) {
            if (old[prev].state != Pair::State::Ended) was = &old[prev];
            ++prev;
        }
        const bool trigger = first.a->trigger || first.b->trigger;
        if (was && was->trigger != trigger) {  // a change of kind ends the old pair
            copy(*was, exits);
            was = nullptr;
        }
        bool held = false;
        for (size_t j = i; j < touches.size() && touches[j].key == key; ++j) held = held || touches[j].held;
        const bool touching = first.dist <= kEnterDistance || ((was || held) && first.dist <= kStayDistance);
        if (!touching) {
            if (was) copy(*was, exits);
            for (; i < touches.size() && touches[i].key == key; ++i) {}
            continue;
        }
        Pair& p = next.pairs.emplace_back();
        p.key = key;
        p.a = first.a;
        p.b = first.b;
        p.trigger = trigger;
        p.state = was ? Pair::State::Live : Pair::State::Pending;
        if (was) {
            p.heardA = was->heardA;
            p.heardB = was->heardB;
        }
        p.first = static_cast<std::uint32_t>(next.points.size());
        for (; i < touches.size() && touches[i].key == key; ++i) {
            const Touch& t = touches[i];
            for (std::uint32_t j = 0; j < t.count && p.count < 4; ++j, ++p.count)
                next.points.push_back(now.points[t.first + j]);
        }
    }
    passUpTo(~std::uint64_t(0));
}

void PhysicsWorld::Impl::Gather() {
    pi::CollectTouches(*dispatcher, gatherNo, touched);
    pi::DiffPairs(pairs, touched, next, exits);
    std::swap(pairs, next);
    ++gatherNo;  // marks from here on are for the next gather
    const auto& swept = world->predictiveManifolds();  // freed when the next step begins
    for (int i = 0; i < swept.size(); ++i) {
        MarkObject(swept[i]->getBody0(), gatherNo);
        MarkObject(swept[i]->getBody1(), gatherNo);
    }
}

template <class F>
static void DeliverSide(const ColliderRec& side, unsigned hook, F&& f) {
    GameObject& own = side.c->gameObject();
    DeliverTo(own, hook, f);
    if (side.body && !side.body->gone) {
        GameObject& holder = side.body->rb->gameObject();
        if (&holder != &own) DeliverTo(holder, hook, f);
    }
}

void PhysicsWorld::Impl::Deliver(const Pair& p, Phase phase, bool toA, const pi::PairList& in) {
    const ColliderRec& side = toA ? *p.a : *p.b;
    if (!side.listens) return;
    using H = Component::Hook;
    const unsigned hook = p.trigger ? (phase == Phase::Enter  ? H::kTriggerEnter
                                       : phase == Phase::Stay ? H::kTriggerStay
                                                              : H::kTriggerExit)
                                    : (phase == Phase::Enter  ? H::kCollisionEnter
                                       : phase == Phase::Stay ? H::kCollisionStay
                                                              : H::kCollisionExit);
    // While no component list changed since the flush, its look at the lists says whether any
    // component on either object overrides this hook; a hook may add components, so only then.
    if (owner.engine_.componentListsVersion() == seenComponentLists) {
        unsigned hooks = side.own.hooks;
        if (side.body && !side.body->gone && &side.body->rb->gameObject() != side.go) hooks |= side.body->holder.hooks;
        if (!(hooks & hook)) return;
    }
    Collider& self = *side.c;
    Collider& other = toA ? *p.b->c : *p.a->c;
    if (p.trigger) {
        DeliverSide(side, hook, [&](Component& x) {
            if (phase == Phase::Enter) x.OnTriggerEnter(other);
            else if (phase == Phase::Stay) x.OnTriggerStay(other);
            else x.OnTriggerExit(other);
        });
        return;
    }
    std::array<ContactPoint, 4> seen;  // stored as a sees them
    const auto stored = in.PointsOf(p);
    std::copy(stored.begin(), stored.end(), seen.begin());
    if (!toA)
        for (int i = 0; i < p.count; ++i) seen[static_cast<size_t>(i)].normal = -seen[static_cast<size_t>(i)].normal;
    const Collision c(other, self, std::span<const ContactPoint>(seen.data(), p.count));
    DeliverSide(side, hook, [&](Component& x) {
        if (phase == Phase::Enter) x.OnCollisionEnter(c);
        else if (phase == Phase::Stay) x.OnCollisionStay(c);
        else x.OnCollisionExit(c);
    });
}

void PhysicsWorld::Impl::Send(Pair& p, Phase phase, const pi::PairList& in) {
    // A pair that ends while one side hears of it is not reported to the other side any more;
    // the Exit goes to the sides that heard the Enter.
    for (const bool toA : {true, false}) {
        if (phase != Phase::Exit && p.state == Pair::State::Ended) return;
        if (phase == Phase::Enter) (toA ? p.heardA : p.heardB) = true;
        if (phase != Phase::Exit || (toA ? p.heardA : p.heardB)) Deliver(p, phase, toA, in);
    }
}

void PhysicsWorld::Impl::Dispatch() {
    ++dispatchDepth;
    // Ends first, so that leaving one ground piece and landing on the next leaves "on ground".
    for (Pair& p : exits.pairs) Send(p, Phase::Exit, exits);
    exits.clear();
    std::vector<Pair>& list = pairs.pairs;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].state == Pair::State::Pending) {
            list[i].state = Pair::State::Entered;
            Send(list[i], Phase::Enter, pairs);
        }
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].state == Pair::State::Live && (list[i].a->listens || list[i].b->listens))
            Send(list[i], Phase::Stay, pairs);
    for (Pair& p : list)
        if (p.state == Pair::State::Entered) p.state = Pair::State::Live;
    --dispatchDepth;
    if (dispatchDepth == 0) std::erase_if(list, [](const Pair& p) { return p.state == Pair::State::Ended; });
}

void PhysicsWorld::Impl::EndPairsOf(ColliderRec* r) {
    ++dispatchDepth;
    std::vector<Pair>& list = pairs.pairs;
    for (size_t i = 0; i < list.size(); ++i) {
        Pair& p = list[i];
        if (p.state == Pair::State::Ended || (p.a != r && p.b != r)) continue;
        p.state = Pair::State::Ended;
        const ColliderRec* other = p.a == r ? p.b : p.a;
        if (other->body && !other->body->gone && other->body->solid.obj && !other->body->kinematic)
            other->body->bt()->activate(true);  // whatever rested on it may fall now
        Send(list[i], Phase::Exit, pairs);
    }
    --dispatchDepth;
    if (dispatchDepth == 0) std::erase_if(list, [](const Pair& p) { return p.state == Pair::State::Ended; });
}

int PhysicsWorld::touchingPairCount() const {
    const auto& list = impl_->pairs.pairs;
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const Pair& p) { return p.state != Pair::State::Ended; }));
}

}  // namespace engine
