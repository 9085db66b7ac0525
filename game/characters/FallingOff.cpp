/*
 * Checks a small bot's height each physics step and, the first time it sinks below the threshold,
 * hides its shadow and crossfades both animation layers to the fall.
 */
#include "game/characters/FallingOff.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/characters/RunnerStates.h"

namespace gulliver {

void FallingOff::FixedUpdate() {
    if (falling || transform().position().y >= -kBelowRoad) return;
    falling = true;
    if (shadow) shadow->SetActive(false);
    if (anim) {
        anim->CrossFadeInFixedTime(anim_states::Fall, 0.1f, 0);
        anim->CrossFadeInFixedTime(anim_states::Fall, 0.1f, 1);
    }
}

}  // namespace gulliver
