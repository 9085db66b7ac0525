/*
 * Drives the bot that races the player: it runs forward by its size, shrinks or grows on what it
 * hits, and ends the level if it reaches the treasure first. The collision and trigger callbacks
 * set isGround, isOnStair and isJumpZone, and Update reads them to choose velocity and gravity.
 * For cars, walls and barriers the scale handle is a lock: while it is set they start no size
 * change, and ScaleCharacter clears it when done. The game manager and the player have to exist
 * before the first Update.
 */
#include "game/characters/BotController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/PlayerController.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"
#include "game/util/Tags.h"

namespace gulliver {


namespace {
GameManager& Game() { return *GameManager::Instance; }
}  // namespace

void BotController::Awake() {
    if (Instance) {
        engine::Destroy(&gameObject());
    } else {
        Instance = this;
    }
}

void BotController::Start() {
    isRun = false;
    isStart = false;
    isChangeState = false;
    isThrow = false;
    isGround = true;
}

void BotController::Update() {
    if (Game().isEnd || !PlayerController::Instance->isStart) return;
    if (transform().position().y < -fallDepth || Game().FarOutside(transform().position(), fallOutside)) {
        // Nothing brings it back to its lane: it stays where it fell, and the player races alone.
        RunLog::Emit(RunLog::kBotFall);
        // Inactive, it gets no further Update, so the fall is logged once.
        gameObject().SetActive(false);
        return;
    }
    if (!isStart) {
        anim->CrossFade(anim_states::RunLower, 0);
        anim->CrossFade(anim_states::RunUpper, 1);
        isRun = true;
        isStart = true;
    } else if (!isRun) {
        return;
    }
    // The physics step's length, although this runs once per frame.
    const float dt = engine::Time::fixedDeltaTime();
    if (isGround) {
        // Replaces the whole velocity, so on the ground nothing left from a jump or a push carries
        // on.
        rigid->velocity(dt * transform().forward() * (offsetSpeed + speed * size()));
        // Gravity belongs to the physics as a whole, so the bot's state sets it for other bodies
        // too.
        engine::Physics::SetGravity({0, -9.81f, 0});
        // Has to follow the assignment above, which would wipe the lift out.
        if (isOnStair && size() > 6) rigid->velocity(rigid->velocity() + glm::vec3(0, smoothStep, 0));
    } else if (!isOnStair) {
        engine::Physics::SetGravity({0, -30, 0});
        rigid->velocity(rigid->velocity() + glm::vec3(0, 0, dt * 3));
    }
}

void BotController::CarRule(engine::Rigidbody* other) {
    // At size 7 a car is made kinematic and cannot be knocked away; at 7.3 it is left to the
    // physics.
    const bool wantKinematic = size() <= 7;
    if (other->isKinematic() != wantKinematic) other->isKinematic(wantKinematic);
}

void BotController::OnCollisionEnter(const engine::Collision& c) {
    const auto& tag = c.collider().tag();
    if (tag == tags::FrontCar) {
        if (!scale) scale = StartCoroutine(ScaleCharacter(true, 1));
        CarRule(c.rigidbody());
    } else if (tag == tags::Car) {
        CarRule(c.rigidbody());
    } else if (tag == tags::Wall) {
        if (!scale) scale = growing = StartCoroutine(ScaleCharacter(false, 1));
    } else if (tag == tags::Barrier) {
        if (!scale) scale = StartCoroutine(ScaleCharacter(true, 1));
    } else if (tag == tags::Stair) {
        // Within a jump zone a stair is ignored, or touching one would end the jump at once.
        if (!isJumpZone) {
            isGround = true;
            isOnStair = true;
            // A stair is several pieces, each a contact of its own: they share one growth.
            if (!engine::Engine::Current().scheduler().IsRunning(growing))
                scale = growing = StartCoroutine(ScaleCharacter(false, 1));
        }
    } else if (tag == tags::Ground) {
        isGround = true;
    }
}

void BotController::OnCollisionStay(const engine::Collision& c) {
    const auto& tag = c.collider().tag();
    if (tag == tags::FrontCar) {
        CarRule(c.rigidbody());
    } else if (tag == tags::Stair) {
        if (!isJumpZone) {
            // Leaving one piece of a stair clears both flags although another may still touch; the
            // contact that goes on sets them again.
            isGround = true;
            isOnStair = true;
        }
    }
}

// Leaving Ground changes nothing here: isGround is cleared by a stair, an UpperCar or a jump zone.
void BotController::OnCollisionExit(const engine::Collision& c) {
    const auto& tag = c.collider().tag();
    if (tag == tags::Stair) {
        isGround = false;
        isOnStair = false;
    } else if (tag == tags::UpperCar) {
        isGround = false;
    }
}

void BotController::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(tags::JumpZone)) isJumpZone = false;
}

void BotController::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(tags::JumpZone)) {
        isJumpZone = true;
        // With isGround still true, the next Update would overwrite the velocity the impulse
        // gives.
        isGround = false;
        rigid->AddForce({0, jumpingPower, 0}, engine::ForceMode::Impulse);
    } else if (other.CompareTag(tags::Treasure)) {
        speed = 0;
        AnimState(RunnerMove::Win);
        if (Game().isEnd) return;
        // Set before EndLevel and tested above, so a treasure reached after the end changes the
        // bot's pose but does not end the level again.
        Game().isEnd = true;
        RunLog::Emit(RunLog::kBotChest);
        Game().EndLevel(false, false);
        PlayerController& player = *PlayerController::Instance;
        player.run = false;
        player.anim->CrossFadeInFixedTime(anim_states::IdleUpper, 0.1f, 1);
        player.anim->CrossFadeInFixedTime(anim_states::IdleLower, 0.1f, 0);
    }
}

engine::Coroutine BotController::ScaleCharacter(bool i, int value) {
    co_await engine::Wait(1);
    float time = 2;
    const bool atLimit = i ? size() < 0.25f : size() > 10;
    if (!atLimit) {
        for (;;) {
            co_await engine::Wait(0.1f);
            time -= engine::Time::deltaTime();
            glm::vec3 s = transform().localScale();
            if (i) {
                s -= glm::vec3(0.3f);
                transform().localScale(s);
                if (!(time > 0 && size() >= 0.25f)) break;
            } else {
                s += glm::vec3(value * 0.3f);
                transform().localScale(s);
                if (!(time > 0 && size() <= 10)) break;
            }
        }
    }
    // Reached also when no step was made. Were the handle kept, cars, walls and barriers could not
    // change the size again.
    scale.reset();
}

void BotController::AnimState(RunnerMove move) {
    const LayerStates states = StatesOf(move);
    switch (move) {
        case RunnerMove::Run:
            anim->CrossFade(states.lower, 0);
            anim->CrossFade(states.upper, 1);
            break;
        case RunnerMove::Grow:
        case RunnerMove::Shrink:
            anim->CrossFadeInFixedTime(states.lower, 0.1f, 0);
            anim->CrossFadeInFixedTime(states.upper, 0.1f, 1);
            Invoke(&BotController::ResetStateAnim, 0.3f);
            break;
        case RunnerMove::ThrowCar:
            isThrow = true;
            anim->speed(0.5f);
            // Drops a reset still waiting from an earlier move: one planned by a Grow 0.2 seconds
            // ago would cut this throw off after 0.1. Only the upper layer changes, so the legs
            // keep their state.
            CancelInvoke();
            anim->CrossFadeInFixedTime(states.upper, 0.1f, 1);
            Invoke(&BotController::ResetStateAnim, 0.6f);
            break;
        case RunnerMove::LoseBalance:
        case RunnerMove::Fall:
        case RunnerMove::Win:
            anim->CrossFadeInFixedTime(states.lower, 0.1f, 0);
            anim->CrossFadeInFixedTime(states.upper, 0.1f, 1);
            break;
        case RunnerMove::Punch:
            CancelInvoke();
            anim->CrossFadeInFixedTime(states.upper, 0.1f, 1);
            Invoke(&BotController::ResetStateAnim, 0.3f);
            break;
        default:
            break;
    }
}

void BotController::ResetStateAnim() {
    // After the end the bot keeps its last pose. A reset that falls into a running transition is
    // dropped, not put off.
    if (Game().isEnd || anim->IsInTransition(0) || anim->IsInTransition(1) || isChangeState) return;
    anim->CrossFadeInFixedTime(anim_states::RunLower, 0.1f, 0);
    anim->CrossFadeInFixedTime(anim_states::RunUpper, 0.1f, 1);
    isChangeState = false;
    isThrow = false;
    isRun = true;
}

}  // namespace gulliver
