// The weight of the runner's changes: what the run's events and the runner's size do to the drawn
// view, and that the reduced-motion setting stills it. Stepped on its own clock (no scene needed
// beyond the component and its two bursts).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/art/RunFeel.h"
#include "game/data/Config.h"
#include "game/play/RunLog.h"

namespace gulliver {
namespace {

class RunFeelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Bind(store.get());
        feel = engine::NewObject("RunFeel")->AddComponent<RunFeel>();
        e.Step(1.0 / 60);
    }
    void TearDown() override { engine::Prefs::Bind(nullptr); }
    // n frames of 1/60 s with the runner of `size`; the largest offset and lens kick seen.
    struct Seen {
        float offset = 0, lowest = 0, kick = 0;
    };
    Seen Run(int n, float size, bool running = true) {
        Seen s;
        for (int i = 0; i < n; ++i) {
            feel->Advance(1.f / 60, size, running, {0, 0, 10});
            s.offset = std::max(s.offset, glm::length(feel->offset()));
            s.lowest = std::min(s.lowest, feel->offset().y);
            s.kick = std::max(s.kick, std::abs(feel->lensKick()));
        }
        return s;
    }
    int Particles(const char* name) {
        for (auto* ps : feel->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
            if (ps->gameObject().name() == name) return ps->particleCount();
        return -1;
    }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    engine::Engine e;
    RunFeel* feel = nullptr;
};

TEST_F(RunFeelTest, AWallOrAThrownCarShakesTheViewBrieflyAndThrowsChips) {
    Run(5, 3);
    for (auto what : {RunLog::kWallBroken, RunLog::kCarThrown}) {
        EXPECT_EQ(Run(5, 3).offset, 0) << "still before";
        RunLog::Emit(what);
        EXPECT_GT(Run(10, 3).offset, 0.05f) << what;
        Run(20, 3);
        EXPECT_EQ(Run(5, 3).offset, 0) << what << ": over within 0.35 s";
    }
    EXPECT_GT(Particles("WallChips"), 0);
    EXPECT_EQ(Particles("GrowSparks"), 0) << "no grow yet";
    RunLog::Emit(RunLog::kGrow);
    Run(1, 3);
    EXPECT_GT(Particles("GrowSparks"), 0);
}

TEST_F(RunFeelTest, OnlyABigChangeOfSizeKicksTheLensAndItSettlesBack) {
    Run(5, 2);
    EXPECT_EQ(Run(30, 3).kick, 0) << "a change of 1";
    EXPECT_GT(Run(1, 8).kick, 0.5f) << "a change of 5";
    Run(60, 8);
    EXPECT_LT(std::abs(feel->lensKick()), 0.01f) << "settled after a second";
}

TEST_F(RunFeelTest, AGiantsStepsShakeTheGroundAndASmallRunnersDoNot) {
    EXPECT_EQ(Run(120, 5).lowest, 0);
    EXPECT_LT(Run(120, 9).lowest, -0.1f);
    EXPECT_EQ(Run(120, 9, false).lowest, 0) << "standing still";
}

TEST_F(RunFeelTest, ReducedMotionStillsEveryShakeAndKick) {
    Config::SetReducedMotion(true);
    Run(5, 2);
    RunLog::Emit(RunLog::kWallBroken);
    const Seen s = Run(60, 9);  // a big change, a broken wall and a giant's steps
    EXPECT_EQ(s.offset, 0);
    EXPECT_EQ(s.kick, 0);
    Config::SetReducedMotion(false);
    RunLog::Emit(RunLog::kWallBroken);
    EXPECT_GT(Run(10, 9).offset, 0) << "back on";
}

}  // namespace
}  // namespace gulliver
