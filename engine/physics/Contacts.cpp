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

ContactPoint PointOf(const btManifoldPoint& p, bool flip) {
    // Bullet's normal points from body 1 towards body 0.
    const btVector3 n = flip ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
    return {ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), ToGlm(n), p.getDistance()};
}

bool IsLeaf(const Actor& a) { return a.parts.size() == 1 && !a.compound; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Touches and pairs

void pi::CollectTouches(btCollisionDispatcher& dispatcher, TouchList& out) {
    auto& touches = out.touches;
    auto& order = out.order;
    auto& touchPoints = out.points;
    touches.clear();
    order.clear();
    touchPoints.clear();
    auto touch = [&](ColliderRec* r0, ColliderRec* r1) -> Touch& {
        const bool flip = r0->id > r1->id;
        ColliderRec* lo = flip ? r1 : r0;
        ColliderRec* hi = flip ? r0 : r1;
        touches.push_back({lo, hi, static_cast<std::uint32_t>(touchPoints.size()), 0});
        order.push_back({(std::uint64_t(lo->id) << 32) | hi->id, kStayDistance,
                         static_cast<std::uint32_t>(touches.size() - 1), false});
        return touches.back();
    };
    auto add = [&](Touch& t, const btManifoldPoint& p, bool flip) {
        order.back().dist = std::min(order.back().dist, p.getDistance());
        order.back().held = order.back().held || p.getAppliedImpulse() > 0;
        // Points only for contacts someone may hear of; triggers report none.
        if (t.count < 4 && !t.a->trigger && !t.b->trigger && (t.a->listens || t.b->listens)) {
            touchPoints.push_back(PointOf(p, flip));
            ++t.count;
        }
    };
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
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
}

void pi::DiffPairs(const std::vector<Pair>& before, const TouchList& now, std::vector<Pair>& next,
                   std::vector<Pair>& exits) {
    const auto& touches = now.touches;
    const auto& order = now.order;
    const auto& touchPoints = now.points;
    next.clear();
    exits.clear();
    size_t prev = 0;
    auto retireUpTo = [&](std::uint64_t key) {
        for (; prev < before.size() && before[prev].key < key; ++prev)
            if (before[prev].state != Pair::State::Ended) exits.push_back(before[prev]);
    };
    for (size_t i = 0; i < order.size();) {
        const std::uint64_t key = order[i].key;
        const Touch& first = touches[order[i].index];
        retireUpTo(key);
        const Pair* old = nullptr;
        if (prev < before.size() && before[prev].key == key) {
            if (before[prev].state != Pair::State::Ended) old = &before[prev];
            ++prev;
        }
        const bool trigger = first.a->trigger || first.b->trigger;
        if (old && old->trigger != trigger) {  // a change of kind ends the old pair
            exits.push_back(*old);
            old = nullptr;
        }
        const float minDist = order[i].dist;  // sorted: the closest comes first
        bool held = false;
        for (size_t j = i; j < order.size() && order[j].key == key; ++j) held = held || order[j].held;
        const bool touching = minDist <= kEnterDistance || ((old || held) && minDist <= kStayDistance);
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
}

void PhysicsWorld::Impl::Gather() {
    pi::CollectTouches(*dispatcher, touched);
    pi::DiffPairs(pairs, touched, next, exits);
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

}  // namespace engine
