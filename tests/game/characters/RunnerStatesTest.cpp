// The moves the runners ask for name states their animation controller holds: a name that
// missed would cross-fade to nothing and leave the runner in its last pose.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/characters/RunnerStates.h"
#include "game/scenes/characters/RunnerAnimations.h"

namespace gulliver::testing {
namespace {

TEST(RunnerStates, EveryMovePlaysStatesOfTheRunnersControllerOnItsLayers) {
    engine::Engine e;
    engine::GameObject* runner = engine::NewObject("runner");
    AddRunnerAnimator(*runner);
    const engine::Animator* animator = runner->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    const engine::Animator& anim = *animator;
    ASSERT_EQ(anim.layerCount(), 2);
    for (RunnerMove m : {RunnerMove::Run, RunnerMove::Grow, RunnerMove::Shrink, RunnerMove::ThrowCar,
                         RunnerMove::LoseBalance, RunnerMove::Fall, RunnerMove::Win, RunnerMove::Punch}) {
        const LayerStates s = StatesOf(m);
        ASSERT_TRUE(s.upper) << "move " << static_cast<int>(m) << " plays nothing on the upper body";
        EXPECT_TRUE(anim.HasState(1, s.upper)) << s.upper;
        if (s.lower) {
            EXPECT_TRUE(anim.HasState(0, s.lower)) << s.lower;
        }
    }
    EXPECT_FALSE(StatesOf(RunnerMove::None).lower || StatesOf(RunnerMove::None).upper);
    // The bot's win stands the player still.
    EXPECT_TRUE(anim.HasState(0, anim_states::IdleLower));
    EXPECT_TRUE(anim.HasState(1, anim_states::IdleUpper));
}

TEST(RunnerStates, SmallBotsRunAndDie) {
    engine::Engine e;
    engine::GameObject* bot = engine::NewObject("small bot");
    AddSmallBotAnimator(*bot);
    const engine::Animator& anim = *bot->GetComponent<engine::Animator>();
    EXPECT_TRUE(anim.HasState(0, anim_states::RunLower));
    EXPECT_TRUE(anim.HasState(1, anim_states::RunUpper));
    EXPECT_TRUE(anim.HasState(0, anim_states::Die));
}

}  // namespace
}  // namespace gulliver::testing
