// A bridge that gives way: the planks stay put under a runner it holds, and come loose and fall,
// nearest first, when a runner too big for it drops through.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/BridgeCollapse.h"
#include "game/scenes/templates/PlayTemplates.h"
#include "tests/game/characters/CharacterFixture.h"

namespace gulliver::testing {
namespace {

class BridgeCollapseTest : public CharacterFixture {
protected:
    // The shipped bridge from z = 10 to 40 between two stretches of road.
    BridgeCollapse& LayBridge() {
        Slab(-10, 10);
        Slab(40, 200);
        engine::GameObject* b = Place(MakePlayTemplates(RoadMaterials{}).bridge, {0, 0, 10});
        return *b->GetComponent<BridgeCollapse>();
    }
    static int Loose(const BridgeCollapse& bridge) {
        return static_cast<int>(std::count_if(bridge.planks.begin(), bridge.planks.end(), [](const auto& p) {
            const auto* rb = p ? p->template GetComponent<engine::Rigidbody>() : nullptr;
            return rb && !rb->isKinematic();
        }));
    }
    static float Lowest(const BridgeCollapse& bridge) {
        float y = 1e9f;
        for (const auto& p : bridge.planks)
            if (p) y = std::min(y, p->transform().position().y);
        return y;
    }
};

TEST_F(BridgeCollapseTest, EveryPlankIsItsOwnPieceAndNoneMovesUnderARunnerItHolds) {
    BridgeCollapse& bridge = LayBridge();
    ASSERT_GE(bridge.planks.size(), 20u);
    for (const auto& p : bridge.planks) EXPECT_EQ(p->GetComponent<engine::Collider>(), nullptr) << "drawn only";
    StartRun();
    SetSize(player, 6);
    Run(6);
    ASSERT_GT(player->transform().position().z, 45) << "crossed";
    EXPECT_FALSE(bridge.givenWay());
    EXPECT_EQ(Loose(bridge), 0);
    EXPECT_TRUE(bridge.deck->enabled());
    EXPECT_GT(Lowest(bridge), -0.5f);
}

TEST_F(BridgeCollapseTest, ItsPlanksFallWhenATooBigRunnerDropsThrough) {
    BridgeCollapse& bridge = LayBridge();
    const size_t planks = bridge.planks.size();
    StartRun();
    SetSize(player, 7);
    ASSERT_GT(RunUntil([&] { return gm->isEnd; }, 8), 0) << "the fall";
    EXPECT_FALSE(bridge.givenWay()) << "losing balance and falling, the runner still stands on it";
    EXPECT_EQ(Loose(bridge), 0);
    ASSERT_GT(RunUntil([&] { return player->cap->isTrigger(); }, 2), 0);
    Run(kFrame);
    // The planks under the runner go at once, the far ends a moment later.
    EXPECT_TRUE(bridge.givenWay());
    EXPECT_FALSE(bridge.deck->enabled());
    const int first = Loose(bridge);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, static_cast<int>(planks));
    const float runnerZ = player->transform().position().z;
    for (const auto& p : bridge.planks) {
        const auto* rb = p->GetComponent<engine::Rigidbody>();
        if (std::abs(p->transform().position().z - runnerZ) < 1.5f) {
            EXPECT_TRUE(rb && !rb->isKinematic()) << "under the runner";
        }
    }
    Run(2.0);
    EXPECT_EQ(Loose(bridge), static_cast<int>(planks)) << "every plank loose";
    for (const auto& p : bridge.planks) EXPECT_LT(p->transform().position().y, -1.f) << "fallen";
    // Loose planks never touch the runner, and are gone a few seconds later.
    for (const auto& p : bridge.planks) EXPECT_NE(p->layer(), player->gameObject().layer());
    Run(3);
    EXPECT_TRUE(std::all_of(bridge.planks.begin(), bridge.planks.end(), [](const auto& p) { return !p; }));
}

}  // namespace
}  // namespace gulliver::testing
