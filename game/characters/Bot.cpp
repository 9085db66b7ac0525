/*
 * Reacts to two physics events: a trigger contact pushes the bot towards whatever entered and
 * starts its run, and a collision with a large or unstoppable player kills it. Death goes from
 * pose to puff to DeadState, which switches the object off a moment later.
 */
#include "game/characters/Bot.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/PlayerController.h"
#include "game/characters/RunnerStates.h"
#include "game/play/RunLog.h"
#include "game/util/Tags.h"

namespace gulliver {

void Bot::OnTriggerEnter(engine::Collider& other) {
    // The push is the whole offset, not a unit vector, so a target farther away gives a stronger
    // one.
    rigid->AddForce(other.transform().position() - transform().position(), engine::ForceMode::Force);
    anim->CrossFade(anim_states::RunLower, 0);
    anim->CrossFade(anim_states::RunUpper, 1);
}

void Bot::OnCollisionEnter(const engine::Collision& c) {
    if (!c.collider().CompareTag(tags::Player)) return;
    // A scale of exactly 5 is enough; below it only isUnstop lets the player kill the bot.
    if (c.gameObject().transform().localScale().x < 5 && !PlayerController::Instance->isUnstop) return;
    anim->CrossFadeInFixedTime(anim_states::Die, 0.1f);
    // Switched off at once, so this capsule takes no further hits in the 0.1 seconds before
    // DeadState.
    box->enabled(false);
    engine::GameObject* puff =
        engine::Instantiate(deadParticle, transform().position(), transform().rotation(), &transform());
    if (auto* ps = puff->GetComponent<engine::ParticleSystem>()) ps->Play();
    Invoke(&Bot::DeadState, 0.1f);
    RunLog::Emit(RunLog::kSmallBotKilled);
}

void Bot::DeadState() { gameObject().SetActive(false); }

}  // namespace gulliver
