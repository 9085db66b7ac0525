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

struct Before {
    int lo, hi;
    State state = State::Live;
    bool trigger = false;
    bool heardA = true, heardB = true;
};
struct Seen {
    int lo, hi;
    float dist;      // of its closest point
    int points = 0;  // recorded points, the first at dist, then each 1e-4 further
    bool held = false;  // the solver pushed on it
};

class PairDiff : public testing::Test {
protected:
    // Colliders 1, 2, 4 and 5 are solid, 3 is a trigger.
    ColliderRec recs[6];
    void SetUp() override {
        for (int i = 0; i < 6; ++i) recs[i].id = static_cast<std::uint32_t>(i);
        recs[3].trigger = true;
    }
    static std::uint64_t Key(int lo, int hi) { return (std::uint64_t(lo) << 32) | std::uint32_t(hi); }

    std::vector<Pair> MakeBefore(const std::vector<Before>& rows) {
        std::vector<Pair> out;
        for (const Before& r : rows) {
            Pair& p = out.emplace_back();
            p.key = Key(r.lo, r.hi);
            p.a = &recs[r.lo];
            p.b = &recs[r.hi];
            p.state = r.state;
            p.trigger = r.trigger;
            p.heardA = r.heardA;
            p.heardB = r.heardB;
        }
        return out;
    }
    // The touch list as CollectTouches leaves it: order by key, closest first.
    TouchList MakeTouches(const std::vector<Seen>& rows) {
        TouchList t;
        for (const Seen& s : rows) {
            t.touches.push_back({&recs[s.lo], &recs[s.hi], static_cast<std::uint32_t>(t.points.size()),
                                 static_cast<std::uint8_t>(s.points)});
            for (int i = 0; i < s.points; ++i) {
                ContactPoint c;
                c.separation = s.dist + 1e-4f * static_cast<float>(i);
                t.points.push_back(c);
            }
            t.order.push_back({Key(s.lo, s.hi), s.dist, static_cast<std::uint32_t>(t.touches.size() - 1), s.held});
        }
        std::sort(t.order.begin(), t.order.end(), [](const TouchOrder& x, const TouchOrder& y) {
            return x.key != y.key ? x.key < y.key : x.dist < y.dist;
        });
        return t;
    }
    static std::string Describe(const Pair& p) {
        const char* state = p.state == State::Pending ? "Pending" : p.state == State::Live ? "Live" : "Other";
        return std::to_string(p.a->id) + "-" + std::to_string(p.b->id) + " " + state +
               (p.trigger ? " trigger" : "") + (p.heardA ? " a" : "") + (p.heardB ? " b" : "");
    }
    static Lines Describe(const std::vector<Pair>& pairs) {
        Lines out;
        for (const Pair& p : pairs) out.push_back(Describe(p));
        return out;
    }
};

struct DiffCase {
    const char* name;
    std::vector<Before> before;
    std::vector<Seen> now;
    Lines next, exits;
};

TEST_F(PairDiff, EnterStayAndExitByDistanceKindAndKeyOrder) {
    constexpr float kBetween = (kEnterDistance + kStayDistance) / 2;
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
    };
    for (const DiffCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Pair> before = MakeBefore(c.before);
        const TouchList now = MakeTouches(c.now);
        std::vector<Pair> next{Pair{}}, exits{Pair{}};  // leftovers from an earlier step
        DiffPairs(before, now, next, exits);
        EXPECT_EQ(Describe(next), c.next);
        EXPECT_EQ(Describe(exits), c.exits);
    }
}

TEST_F(PairDiff, PointsComeClosestTouchFirstAtMostFour) {
    const std::vector<Pair> before = MakeBefore({{1, 2, State::Live, false, true, true}});
    const TouchList now = MakeTouches({{1, 2, 0.002f, 3}, {1, 2, -0.01f, 2}, {1, 4, 0.f, 0}});
    std::vector<Pair> next, exits;
    DiffPairs(before, now, next, exits);
    ASSERT_EQ(Describe(next), (Lines{"1-2 Live a b", "1-4 Pending"}));
    ASSERT_EQ(next[0].count, 4);
    const float expected[] = {-0.01f, -0.01f + 1e-4f, 0.002f, 0.002f + 1e-4f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(next[0].points[static_cast<size_t>(i)].separation, expected[i]) << i;
    EXPECT_EQ(next[1].count, 0) << "a touch without recorded points reports none";
}

}  // namespace
