/*
 * Builds two animation controllers, one for the runners and one for the small bots, and gives them
 * to the animators it adds. Each is built on first use and then shared by the characters that ask
 * for it. States are registered layer by layer under the names in anim_states, so a move that
 * plays on both halves has to be added to both layers.
 */
#include "game/scenes/characters/RunnerAnimations.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/characters/RunnerStates.h"

namespace gulliver {

namespace {

using namespace anim_states;

// The states both body halves share: whole-body moves play on both layers at once.
void WholeBody(engine::AnimatorLayerDesc& l) {
    // Both layers get these from one place, so the numbers for the two halves of a move cannot
    // drift apart.
    l.State(Enlarge, Enlarge, 0.5f, false);
    l.State(Shrink, Shrink, 0.5f, false);
    l.State(LosingBalance, LosingBalance, 1.0f);
    l.State(Fall, Fall, 1.2f, false);
    l.State(WinDance, WinDance, 2.0f);
}

engine::AnimatorControllerPtr Runner() {
    static const engine::AnimatorControllerPtr c = [] {
        auto ac = std::make_shared<engine::AnimatorController>();
        ac->name = "Runner";
        // The lower body is added before the upper one, in keeping with the layer numbers 0 and 1
        // given in the header.
        auto& lower = ac->Layer("LowerBody");
        lower.State(IdleLower, IdleLower, 1.5f);
        lower.State(RunLower, RunLower, 0.6f);
        WholeBody(lower);
        auto& upper = ac->Layer("UpperBody");
        upper.State(IdleUpper, IdleUpper, 1.5f);
        upper.State(RunUpper, RunUpper, 0.6f);
        // Only the upper layer has the arm moves, which leaves the lower layer free to go on
        // running.
        upper.State(Fling, Fling, 0.6f, false);
        upper.State(Punch, Punch, 0.3f, false);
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
        lower.State(IdleLower, IdleLower, 1.5f);
        lower.State(RunLower, RunLower, 0.5f);
        // Die has no counterpart on the upper layer, so it has to be asked for on the lower one.
        lower.State(Die, Die, 0.5f, false);
        lower.State(Fall, Fall, 1.2f, false);  // pushed off the road
        auto& upper = ac->Layer("UpperBody");
        upper.State(IdleUpper, IdleUpper, 1.5f);
        upper.State(RunUpper, RunUpper, 0.5f);
        upper.State(Fall, Fall, 1.2f, false);
        return ac;
    }();
    return c;
}

}  // namespace

void AddRunnerAnimator(engine::GameObject& go) { go.AddComponent<engine::Animator>()->controller(Runner()); }

void AddSmallBotAnimator(engine::GameObject& go) { go.AddComponent<engine::Animator>()->controller(SmallBot()); }

}  // namespace gulliver
