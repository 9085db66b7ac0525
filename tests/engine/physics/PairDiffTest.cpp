// The step's diff of touching pairs on its own: the pairs of the step before and this step's
// touches in, the touching pairs and the ended ones out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Internal.h"

using namespace engine;
using namespace engine::physics_internal;
using Lines = std::vector<std::string>;

namespace {

using State = Pair::State;

// One pair of the step before, as a table row. lo and hi index recs, with the smaller first as in
// the key. The defaults describe a solid pair that is touching and whose Enter both sides have
// heard.
struct Before {
    int lo, hi;
    State state = State::Live;
    bool trigger = false;
    bool heardA = true, heardB = true;
    int points = 0;  // stored points, separations 0.5, 0.6, ...
};
// One touch found in this step. Several rows may name the same pair, as when two colliders meet in
// more than one place.
struct Seen {
    int lo, hi;
    float dist;      // of its closest point
    int points = 0;  // recorded points, the first at dist, then each 1e-4 further
    bool held = false;  // the solver pushed on it
};

// The stamp of the step under test. It must stay above zero, since MarkRead takes one less to mean
// an earlier step and the type is unsigned.
constexpr std::uint32_t kStamp = 7;

// Turns short table rows into the lists DiffPairs takes, and its results back into text and
// numbers that are easy to compare. Pairs and touches point into recs, so the lists are good only
// while the fixture lives and see any later change to a collider.
class PairDiff : public testing::Test {
protected:
    // Colliders 1, 2, 4 and 5 are solid, 3 is a trigger; all read again unless a case says not.
    ColliderRec recs[6];
    void SetUp() override {
        // The id equals the index, so row numbers, keys and the text from Describe all use the
        // same numbers.
        for (int i = 0; i < 6; ++i) recs[i].id = static_cast<std::uint32_t>(i);
        recs[3].trigger = true;
    }
    void MarkRead(const std::vector<int>& unread) {
        // Every collider is made fresh first, so a case in a loop does not inherit the unread ones
        // of the case before.
        for (ColliderRec& r : recs) r.freshAt = kStamp;
        for (int i : unread) recs[i].freshAt = kStamp - 1;
    }
    // lo fills the upper 32 bits, so ordering by key orders by lo and then by hi: 1-4 comes before
    // 2-4. The widening to 64 bits must come before the shift, or lo would be shifted out of a
    // 32-bit value.
    static std::uint64_t Key(int lo, int hi) { return (std::uint64_t(lo) << 32) | std::uint32_t(hi); }

    // Unlike MakeTouches this does not sort, so rows must be written in key order, as a previous
    // step would have left them.
    PairList MakeBefore(const std::vector<Before>& rows) {
        PairList out;
        for (const Before& r : rows) {
            Pair& p = out.pairs.emplace_back();
            p.key = Key(r.lo, r.hi);
            p.a = &recs[r.lo];
            p.b = &recs[r.hi];
            p.state = r.state;
            p.trigger = r.trigger;
            p.heardA = r.heardA;
            p.heardB = r.heardB;
            // Taken before the points are added, so first and count mark this pair's own run in
            // the shared list.
            p.first = static_cast<std::uint32_t>(out.points.size());
            p.count = static_cast<std::uint8_t>(r.points);
            for (int i = 0; i < r.points; ++i) {
                ContactPoint c;
                // Starting at 0.5 keeps old points far from the touch distances used here, so a
                // kept point cannot be mistaken for a new one.
                c.separation = 0.5f + 0.1f * static_cast<float>(i);
                out.points.push_back(c);
            }
        }
        return out;
    }
    // The touch list as CollectTouches leaves it: by key, closest first.
    TouchList MakeTouches(const std::vector<Seen>& rows) {
        TouchList t;
        t.stamp = kStamp;
        for (const Seen& s : rows) {
            // Both sizes are read before anything is added: one is where this touch's points will
            // start, the other is the row's place before sorting.
            t.touches.push_back({Key(s.lo, s.hi), s.dist, static_cast<std::uint32_t>(t.points.size()), &recs[s.lo],
                                 &recs[s.hi], static_cast<std::uint32_t>(t.touches.size()),
                                 static_cast<std::uint8_t>(s.points), s.held});
            for (int i = 0; i < s.points; ++i) {
                ContactPoint c;
                c.separation = s.dist + 1e-4f * static_cast<float>(i);
                t.points.push_back(c);
            }
        }
        // Only the touches move. Each carries the start of its own points, so the point list can
        // stay in row order.
        std::sort(t.touches.begin(), t.touches.end(), [](const Touch& x, const Touch& y) {
            return x.key != y.key ? x.key < y.key : x.dist < y.dist;
        });
        return t;
    }
    // Only flags that are set are printed, so "1-2 Live a b" is a solid pair that both sides heard
    // begin and that has no points. An ended pair would read "Other", which no case expects, so
    // one slipping into a result fails the comparison.
    static std::string Describe(const Pair& p) {
        const char* state = p.state == State::Pending ? "Pending" : p.state == State::Live ? "Live" : "Other";
        return std::to_string(p.a->id) + "-" + std::to_string(p.b->id) + " " + state +
               (p.trigger ? " trigger" : "") + (p.heardA ? " a" : "") + (p.heardB ? " b" : "") +
               (p.count ? " points " + std::to_string(p.count) : "");
    }
    static Lines Describe(const PairList& list) {
        Lines out;
        for (const Pair& p : list.pairs) out.push_back(Describe(p));
        return out;
    }
    static std::vector<float> Separations(const PairList& list, const Pair& p) {
        std::vector<float> out;
        // A pair's points are found through the list that holds it, so the list and the pair
        // passed in must belong together.
        for (const ContactPoint& c : list.PointsOf(p)) out.push_back(c.separation);
        return out;
    }
};

// The rows going in and the Describe lines expected out: next for the pairs that go on or begin,
// exits for those that end.
struct DiffCase {
    const char* name;
    std::vector<Before> before;
    std::vector<Seen> now;
    Lines next, exits;
    std::vector<int> unread = {};  // colliders whose manifolds were not read again
};

TEST_F(PairDiff, EnterStayAndExitByDistanceKindAndKeyOrder) {
    // Halfway between the limits, so too far to start a pair but near enough to keep one. The same
    // distance therefore gives different results depending on whether the pair was already
    // touching.
    constexpr float kBetween = (kEnterDistance + kStayDistance) / 2;
    // In the change of kind cases the old 1-3 row is solid while collider 3 is a trigger, and that
    // mismatch is what ends the pair. The new one must then pass the enter distance like any
    // other: at 0 it begins, at kBetween only the Exit is left.
    const DiffCase cases[] = {
        {"a new pair starts at the enter distance", {}, {{1, 2, kEnterDistance}}, {"1-2 Pending"}, {}},
        {"a new pair does not start between the two distances", {}, {{1, 2, kBetween}}, {}, {}},
        {"a new pair the solver holds apart starts between the two distances",
         {}, {{1, 2, kBetween, 0, true}}, {"1-2 Pending"}, {}},
        {"a new pair starts when any of its touches is held", {}, {{1, 2, kBetween}, {1, 2, kStayDistance, 0, true}},
         {"1-2 Pending"}, {}},
        {"a touching pair stays up to the stay distance, keeping who heard the Enter",
         {{1, 2, State::Live, false, true, false}}, {{1, 2, kBetween}}, {"1-2 Live a"}, {}},
        {"a pair without a touch ends", {{1, 2}, {1, 4}}, {{1, 4, 0}}, {"1-4 Live a b"}, {"1-2 Live a b"}},
        {"a pair already ended by the world is not ended again, and may start afresh",
         {{1, 2, State::Ended}, {2, 4, State::Ended}}, {{2, 4, 0}}, {"2-4 Pending"}, {}},
        {"a change of kind ends the old pair and starts the new one",
         {{1, 3}}, {{1, 3, 0}}, {"1-3 Pending trigger"}, {"1-3 Live a b"}},
        {"a change of kind too far to start again ends it once",
         {{1, 3}}, {{1, 3, kBetween}}, {}, {"1-3 Live a b"}},
        {"ends before, between and after the touches come out in key order",
         {{1, 2}, {2, 4}, {3, 4, State::Live, true}, {4, 5}},
         {{1, 4, 0}, {2, 4, 0}, {3, 4, 0}},
         {"1-4 Pending", "2-4 Live a b", "3-4 Live trigger a b"},
         {"1-2 Live a b", "4-5 Live a b"}},
        {"several touches of one pair make one pair, which starts when the closest is near enough",
         {}, {{1, 2, kBetween}, {1, 2, 0}, {1, 2, kStayDistance}}, {"1-2 Pending"}, {}},
        {"a pair of two colliders not read again goes on as it was, its points kept",
         {{1, 2, State::Live, false, true, false, 2}}, {}, {"1-2 Live a points 2"}, {}, {1, 2}},
        {"a pair read again on one side only ends without a touch, its points going with the Exit",
         {{1, 2, State::Live, false, true, true, 3}}, {}, {}, {"1-2 Live a b points 3"}, {2}},
        {"a pair not read again that was still waiting for its Enter goes on as touching",
         {{1, 2, State::Pending, false, false, false}}, {}, {"1-2 Live"}, {}, {1, 2}},
        {"an ended pair not read again stays ended", {{1, 2, State::Ended}}, {}, {}, {}, {1, 2}},
        {"pairs going on keep their key order among the pairs read again",
         {{1, 2}, {2, 4}, {4, 5}}, {{1, 4, 0}, {2, 4, 0}},
         {"1-2 Live a b", "1-4 Pending", "2-4 Live a b"}, {"4-5 Live a b"}, {1, 2}},
    };
    for (const DiffCase& c : cases) {
        SCOPED_TRACE(c.name);
        MarkRead(c.unread);
        const PairList before = MakeBefore(c.before);
        const TouchList now = MakeTouches(c.now);
        PairList next, exits;
        // DiffPairs must replace what the output lists hold, not add to it: a pair left in next
        // would show up as an extra line.
        next.pairs.emplace_back();  // leftovers from an earlier step
        exits.points.emplace_back();
        DiffPairs(before, now, next, exits);
        EXPECT_EQ(Describe(next), c.next);
        EXPECT_EQ(Describe(exits), c.exits);
    }
}

TEST_F(PairDiff, PointsComeClosestTouchFirstAtMostFourAndTravelWithThePair) {
    // Both sides of 3-5 are unread, so that pair is carried over. 1-4 has both sides read and no
    // touch below, so it ends.
    MarkRead({3, 5});
    const PairList before =
        MakeBefore({{1, 2, State::Live, false, true, true, 1}, {1, 4, State::Live, false, true, true, 2},
                    {3, 5, State::Live, false, true, true, 3}});
    // The farther touch of 1-2 is listed first, and sorting puts -0.01 ahead. The two touches
    // bring 2 + 3 = 5 points, so both of the closer one are taken, then 0.002 and 0.0021, and
    // 0.0022 is dropped. The old point at 0.5 is replaced. 2-4 has no points at all and still
    // begins.
    const TouchList now = MakeTouches({{1, 2, 0.002f, 3}, {1, 2, -0.01f, 2}, {2, 4, 0.f, 0}});
    PairList next, exits;
    DiffPairs(before, now, next, exits);
    ASSERT_EQ(Describe(next), (Lines{"1-2 Live a b points 4", "2-4 Pending", "3-5 Live a b points 3"}));
    // The expected values repeat the float arithmetic of MakeTouches, which is why exact equality
    // can be asked for.
    EXPECT_EQ(Separations(next, next.pairs[0]), (std::vector<float>{-0.01f, -0.01f + 1e-4f, 0.002f, 0.002f + 1e-4f}));
    EXPECT_EQ(Separations(next, next.pairs[2]), (std::vector<float>{0.5f, 0.6f, 0.7f})) << "kept as they were";
    ASSERT_EQ(Describe(exits), (Lines{"1-4 Live a b points 2"}));
    EXPECT_EQ(Separations(exits, exits.pairs[0]), (std::vector<float>{0.5f, 0.6f}))
        << "the Exit carries the last points";
}

}  // namespace
