// The drawn world around a level: the bend of its curved sections and the scenery's making. Both
// are looks only, so the checks here are that they follow the road and leave play alone: no
// collider, not one draw of the game's random numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/Scenery.h"
#include "game/play/WorldCurve.h"

namespace gulliver {
namespace {

// Tiles 0..9 from z = -10, a curved section (48 long) before tile 5 and, unless one, another
// before tile 9.
std::vector<RoadPiece> TwoCurves(bool one = false) {
    std::vector<RoadPiece> road;
    float z = kRoadStart;
    for (int t = 0; t < 10; ++t) {
        if (t == 5 || (t == 9 && !one)) {
            road.push_back({PieceKind::Curve, t, z, z + kCurveLength});
            z += kCurveLength;
        }
        road.push_back({PieceKind::Tile, t, z, z + kTileLength});
        z += kTileLength;
    }
    return road;
}

TEST(CurveBend, EasesInAheadOfEachSectionAndOutThroughItOneWayThenTheOther) {
    const CurveBendTuning t;
    const auto one = TwoCurves(true);
    const float first = one[5].z0;
    ASSERT_EQ(one[5].kind, PieceKind::Curve);
    struct Case {
        const char* what;
        float z;
        float want;  // in curvatures: +1 one way, -1 the other
        float tol;
    };
    const Case cases[] = {
        {"out of reach", first - t.reach - 1, 0, 1e-6f},
        {"coming into reach: some", first - (t.reach + t.full) / 2, 0.5f, 0.01f},
        {"within full reach", first - t.full + 1, 1, 1e-6f},
        {"at the section's start", first, 1, 1e-6f},
        {"halfway through it", first + kCurveLength / 2, 0.5f, 0.01f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CurveBendAt(one, c.z, t) / t.curvature, c.want, c.tol) << c.what;
    EXPECT_NEAR(CurveBendAt(one, one[5].z1 + 1, t), 0, 1e-9f) << "run through";
    // Two sections 72 apart: the nearer has the whole turn, then hands it to the next, which turns
    // the other way (they must not cancel while both are in sight).
    const auto road = TwoCurves();
    ASSERT_EQ(road[10].kind, PieceKind::Curve);
    const float second = road[10].z0;
    EXPECT_NEAR(CurveBendAt(road, first, t) / t.curvature, 1, 1e-6f);
    EXPECT_NEAR(CurveBendAt(road, second, t) / t.curvature, -1, 1e-6f);
    EXPECT_NEAR(CurveBendAt(road, second + kCurveLength + 1, t), 0, 1e-9f) << "both passed";
    EXPECT_EQ(CurveBendAt({{PieceKind::Tile, 0, -10, -4}}, 0, t), 0) << "a straight road";
}

TEST(CurveBend, NeverChangesByMuchFromOneFrameToTheNext) {
    // The bend is eased: a runner at 30 units a second moves half a unit a frame, and a whole
    // swing from one way to the other takes at least 50 of them.
    const auto road = TwoCurves();
    const CurveBendTuning t;
    float last = CurveBendAt(road, kRoadStart, t);
    for (float z = kRoadStart; z < road.back().z1; z += 0.5f) {
        const float now = CurveBendAt(road, z, t);
        EXPECT_LT(std::abs(now - last), 0.04f * t.curvature) << "at z " << z;
        last = now;
    }
}

TEST(SceneryTest, LaysTheSameWorldForALevelWithoutCollidersOrTheGamesRandomNumbers) {
    engine::Engine e;
    auto lay = [](std::uint32_t seed, int theme, bool race) {
        auto* s = engine::NewObject("Scenery")->AddComponent<Scenery>();
        s->Lay(TwoCurves(), theme, race, seed);
        return s;
    };
    engine::Random::InitState(99);
    const float next = engine::Random::value();
    engine::Random::InitState(99);
    Scenery* a = lay(7, 1, false);
    EXPECT_EQ(engine::Random::value(), next) << "the game's generator was drawn from";
    Scenery* b = lay(7, 1, false);
    ASSERT_GT(a->props, 20);
    ASSERT_GT(a->fans, 0);
    EXPECT_EQ(a->props, b->props);
    auto places = [](Scenery* s) {
        std::vector<glm::vec3> p;
        for (engine::Transform* c : s->transform().children()) p.push_back(c->position());
        return p;
    };
    EXPECT_EQ(places(a), places(b)) << "one level, one world";
    EXPECT_NE(places(a), places(lay(8, 1, false))) << "another level, another world";

    for (int theme : {1, 2, 3})
        for (bool race : {false, true}) {
            Scenery* s = lay(3, theme, race);
            EXPECT_TRUE(s->gameObject().GetComponentsInChildren<engine::Collider>(true).empty()) << theme;
            EXPECT_FALSE(s->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true).empty()) << theme;
            // Nothing stands on the road or, in a race, on the bot's lane beside it.
            for (engine::MeshRenderer* r : s->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
                const glm::vec3 p = r->transform().position();
                if (p.y < -5 || p.y > 10) continue;  // the ground far below, the clouds above
                const bool onRoad = std::abs(p.x) < 4.f;
                const bool onBotLane = race && p.x > -17.f && p.x < -9.f;
                EXPECT_FALSE(onRoad || onBotLane) << "theme " << theme << " at " << p.x << ", " << p.z;
            }
        }
}

}  // namespace
}  // namespace gulliver
