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

namespace gulliver {

engine::Ref<BotController> BotController::Instance;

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
    if (!isStart) {
        anim->CrossFade("run_lowerbody", 0);
        anim->CrossFade("run_upperbody", 1);
        isRun = true;
        isStart = true;
    } else if (!isRun) {
        return;
    }
    // The physics step's length, although this runs once per frame.
    const float dt = engine::Time::fixedDeltaTime();
    if (isGround) {
        rigid->velocity(dt * transform().forward() * (offsetSpeed + speed * size()));
        engine::Physics::SetGravity({0, -9.81f, 0});
        if (isOnStair && size() > 6) rigid->velocity(rigid->velocity() + glm::vec3(0, smoothStep, 0));
    } else if (!isOnStair) {
        engine::Physics::SetGravity({0, -30, 0});
        rigid->velocity(rigid->velocity() + glm::vec3(0, 0, dt * 3));
    }
}

void BotController::CarRule(engine::Rigidbody* other) {
    const bool wantKinematic = size() <= 7;
    if (other->isKinematic() != wantKinematic) other->isKinematic(wantKinematic);
}

void BotController::OnCollisionEnter(const engine::Collision& c) {
    const auto& tag = c.collider().tag();
    if (tag == "FrontCar") {
        if (!scale) scale = StartCoroutine(ScaleCharacter(true, 1));
        CarRule(c.rigidbody());
    } else if (tag == "Car") {
        CarRule(c.rigidbody());
    } else if (tag == "Wall") {
        if (!scale) scale = StartCoroutine(ScaleCharacter(false, 1));
    } else if (tag == "Barrier") {
        if (!scale) scale = StartCoroutine(ScaleCharacter(true, 1));
    } else if (tag == "Stair") {
        if (!isJumpZone) {
            isGround = true;
            isOnStair = true;
            scale = StartCoroutine(ScaleCharacter(false, 1));
        }
    } else if (tag == "Ground") {
        isGround = true;
    }
}

void BotController::OnCollisionStay(const engine::Collision& c) {
    const auto& tag = c.collider().tag();
    if (tag == "FrontCar") {
        CarRule(c.rigidbody());
    } else if (tag == "Stair") {
        if (!isJumpZone) {
            isGround = true;
            isOnStair = true;
        }
    }
}

void BotController::OnCollisionExit(const engine::Collision& c) {
    const auto& tag = c.collider().tag();
    if (tag == "Stair") {
        isGround = false;
        isOnStair = false;
    } else if (tag == "UpperCar") {
        isGround = false;
    }
}

void BotController::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("JumpZone")) {
        isJumpZone = true;
        isGround = false;
        rigid->AddForce({0, jumpingPower, 0}, engine::ForceMode::Impulse);
    } else if (other.CompareTag("Treasure")) {
        speed = 0;
        AnimState(7);
        if (Game().isEnd) return;
        Game().isEnd = true;
        RunLog::Emit(RunLog::kBotChest);
        Game().EndLevel(false, false);
        PlayerController& player = *PlayerController::Instance;
        player.run = false;
        player.anim->CrossFadeInFixedTime("Idle_upperbody", 0.1f, 1);
        player.anim->CrossFadeInFixedTime("Idle_lowerbody", 0.1f, 0);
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
    scale.reset();
}

void BotController::AnimState(int index) {
    switch (index) {
        case 1:
            anim->CrossFade("run_lowerbody", 0);
            anim->CrossFade("run_upperbody", 1);
            break;
        case 2:
        case 3: {
            const char* state = index == 2 ? "Enlarge" : "Shrink";
            anim->CrossFadeInFixedTime(state, 0.1f, 0);
            anim->CrossFadeInFixedTime(state, 0.1f, 1);
            Invoke(&BotController::ResetStateAnim, 0.3f);
            break;
        }
        case 4:
            isThrow = true;
            anim->speed(0.5f);
            CancelInvoke();
            anim->CrossFadeInFixedTime("run_fling_upperbody", 0.1f, 1);
            Invoke(&BotController::ResetStateAnim, 0.6f);
            break;
        case 5:
        case 6:
        case 7: {
            const char* state = index == 5 ? "Losing_Balance" : index == 6 ? "Fall" : "Win_dance";
            anim->CrossFadeInFixedTime(state, 0.1f, 0);
            anim->CrossFadeInFixedTime(state, 0.1f, 1);
            break;
        }
        case 8:
            CancelInvoke();
            anim->CrossFadeInFixedTime("punch_upperbody", 0.1f, 1);
            Invoke(&BotController::ResetStateAnim, 0.3f);
            break;
        default:
            break;
    }
}

void BotController::ResetStateAnim() {
    if (Game().isEnd || anim->IsInTransition(0) || anim->IsInTransition(1) || isChangeState) return;
    anim->CrossFadeInFixedTime("run_lowerbody", 0.1f, 0);
    anim->CrossFadeInFixedTime("run_upperbody", 0.1f, 1);
    isChangeState = false;
    isThrow = false;
    isRun = true;
}

}  // namespace gulliver
