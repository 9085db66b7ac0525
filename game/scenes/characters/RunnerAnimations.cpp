#include "game/scenes/characters/RunnerAnimations.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace gulliver {

namespace {

// The states both body halves share: whole-body moves play on both layers at once.
void WholeBody(engine::AnimatorLayerDesc& l) {
    l.State("Enlarge", "Enlarge", 0.5f, false);
    l.State("Shrink", "Shrink", 0.5f, false);
    l.State("Losing_Balance", "Losing_Balance", 1.0f);
    l.State("Fall", "Fall", 1.2f, false);
    l.State("Win_dance", "Win_dance", 2.0f);
}

engine::AnimatorControllerPtr Runner() {
    static const engine::AnimatorControllerPtr c = [] {
        auto ac = std::make_shared<engine::AnimatorController>();
        ac->name = "Runner";
        auto& lower = ac->Layer("LowerBody");
        lower.State("Idle_lowerbody", "Idle_lowerbody", 1.5f);
        lower.State("run_lowerbody", "run_lowerbody", 0.6f);
        WholeBody(lower);
        auto& upper = ac->Layer("UpperBody");
        upper.State("Idle_upperbody", "Idle_upperbody", 1.5f);
        upper.State("run_upperbody", "run_upperbody", 0.6f);
        upper.State("run_fling_upperbody", "run_fling_upperbody", 0.6f, false);
        upper.State("punch_upperbody", "punch_upperbody", 0.3f, false);
        WholeBody(upper);
        return ac;
    }();
    return c;
}

engine::AnimatorControllerPtr SmallBot() {
    static const engine::AnimatorControllerPtr c = [] {
        auto ac = std::make_shared<engine::AnimatorController>();
        ac->name = "SmallBot";
        auto& lower = ac->Layer("LowerBody");
        lower.State("Idle_lowerbody", "Idle_lowerbody", 1.5f);
        lower.State("run_lowerbody", "run_lowerbody", 0.5f);
        lower.State("Die", "Die", 0.5f, false);
        auto& upper = ac->Layer("UpperBody");
        upper.State("Idle_upperbody", "Idle_upperbody", 1.5f);
        upper.State("run_upperbody", "run_upperbody", 0.5f);
        return ac;
    }();
    return c;
}

}  // namespace

void AddRunnerAnimator(engine::GameObject& go) { go.AddComponent<engine::Animator>()->controller(Runner()); }

void AddSmallBotAnimator(engine::GameObject& go) { go.AddComponent<engine::Animator>()->controller(SmallBot()); }

}  // namespace gulliver
