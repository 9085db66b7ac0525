/*
 * Drives the player's runner: the slider sets its size, and size decides its speed, its animation
 * rate and how bridges, cars and stairs treat it. Collision and trigger callbacks set the ground,
 * stair and jump flags, which FixedUpdate turns into velocity and gravity. Moves that interrupt
 * running go through AnimState, and most of them schedule ResetStateAnim to set the runner going
 * again. The bridge and the speed boost run as coroutines beside this. The game manager's isEnd
 * closes the run, and the chest or a fall sets it before calling EndLevel.
 */
#include "game/characters/PlayerController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "game/characters/BridgeCollapse.h"
#include "game/characters/Layers.h"
#include "game/data/DataUseInGame.h"
#include "game/data/Saturate.h"
#include "game/play/CameraController.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"
#include "game/util/Tags.h"

namespace gulliver {


namespace {
// Dereferences without a check, so it may be used only while the play controller exists;
// OnCollisionExit, which can run during teardown, tests the instance itself instead.
GameManager& Game() { return *GameManager::Instance; }
}  // namespace

void PlayerController::Awake() {
    isChangeState = false;
    if (!Instance) {
        Instance = this;
    } else {
        engine::Destroy(Instance.get());
    }
}

void PlayerController::Start() {
    isUnstop = false;
    currentScale = size();
    isThrow = false;
    isStart = false;
    virtualCam->fieldOfView(size() * 8 + 25);
    isJumpZone = false;
    isOnStair = false;
    run = false;
    // The listener holds a reference and tests it, because the slider may still fire after this
    // component has gone.
    slider->onValueChanged.AddListener([self = engine::Ref<PlayerController>(this)](float v) {
        if (self) self->ScalePlayer(v);
    });
    isGround = true;
    SetInfo();
}

void PlayerController::SetInfo() {
    const GameData& data = DataUseInGame::gameData;
    if (data.selectedColorID >= 0 && static_cast<size_t>(data.selectedColorID) < colorMat.size()) {
        colorMesh->material = colorMat[static_cast<size_t>(data.selectedColorID)];
    } else {
        // A record from elsewhere may name a colour this build lacks: keep the one worn.
        engine::Log::Warn("PlayerController: no body colour {}; keeping the current one", data.selectedColorID);
    }
    // An ID of -1 leaves the heads as they are; any other ID shows the matching head and hides the
    // rest.
    if (data.selectedHeadID == -1) return;
    for (size_t i = 0; i < head.size(); ++i)
        head[i]->SetActive(static_cast<int>(i) == data.selectedHeadID);
}

// Nothing here runs once the run has ended, so Fall is not repeated each step and a falling runner
// is no longer pulled back to the lane's centre.
void PlayerController::FixedUpdate() {
    if (Game().isEnd) return;
    const glm::vec3 p = transform().position();
    if (p.y < -fallDepth || Game().FarOutside(p, fallOutside)) {
        // Off an edge or thrown: nothing brings it back to the road (one thrown high would fly on
        // for minutes before it came down).
        if (checkBridge) StopCoroutine(checkBridge);
        Fall();
        return;
    }
    // Pins the runner to x = 0 each step, undoing any sideways push from a collision.
    transform().position({0, p.y, p.z});
    if (!run) return;
    const float dt = engine::Time::fixedDeltaTime();
    if (isGround) {
        // The velocity is replaced, not added to, so grounded speed follows size at once. With a
        // step of 0.02, offsetSpeed 100, speed 50 and size 2 give (100 + 100) * 0.02 = 4 units a
        // second.
        glm::vec3 v = dt * transform().forward() * (offsetSpeed + speed * size());
        _rigid->velocity(v);
        engine::Physics::SetGravity({0, -9.81f, 0});
        if (isOnStair && size() > 6) _rigid->velocity(_rigid->velocity() + glm::vec3(0, smoothStep, 0));
    } else if (!isOnStair) {
        // In the air gravity is raised to bring the runner down sooner, with a small forward gain
        // each step. Gravity belongs to the whole world, so the grounded branch must set it back.
        engine::Physics::SetGravity({0, -30, 0});
        _rigid->velocity(_rigid->velocity() + glm::vec3(0, 0, dt * 3));
    }
}

// Ignores its argument and reads the slider directly. Values under 0.025 do nothing, which also
// keeps the divisions by v below away from zero.
void PlayerController::ScalePlayer(float) {
    const float v = slider->value();
    if (v < 0.025f) return;
    // The clamp keeps sizes between 0.13 and 13. The big-runner limit of 6 used elsewhere is
    // passed when v is about 4.6 times scaleValue.
    const float s = std::clamp(v / scaleValue, 0.1f, 10.f) * 1.3f;
    transform().localScale({s, s, s});
    // The first accepted slider move starts the race; isStart keeps this block from running again.
    if (!isStart) {
        if (Game().haveBot) Game().ChangeCam();
        AnimState(RunnerMove::Run);
        if (screens.runStarted) screens.runStarted();
        Game().isStart = true;
        run = true;
        isStart = true;
        Game().handIcon->SetActive(false);
    }
    // Only the first move of a drag plays the change and pauses the drive for half a second; later
    // moves in that time still resize the runner. A balance loss also sets isChangeState, so
    // resizing on a bridge does not restart the run from here.
    if (!isChangeState && !isThrow) {
        run = false;
        isChangeState = true;
        AnimState(s >= currentScale ? RunnerMove::Grow : RunnerMove::Shrink);
        RunLog::Emit(s >= currentScale ? RunLog::kGrow : RunLog::kShrink);
        Invoke(&PlayerController::ResetStateAnim, 0.5f);
    }
    // Stored after the comparison above, which needs the previous size to tell growing from
    // shrinking.
    currentScale = s;
    // Playback slows as the slider rises, so a bigger runner takes slower strides: doubling v
    // halves the rate. After the end it plays three times as fast.
    anim->speed(Game().isEnd ? SpeedAnimValue * 3 / v : SpeedAnimValue / v);
    if (!Game().isEnd) virtualCam->fieldOfView(s * 7 + 25);
    if (isThrow) anim->speed(0.5f);
}

// Asking for the move already current does nothing, so callers may repeat a request each step.
// ResetStateAnim sets the current move to None so that the same move can play again later.
void PlayerController::AnimState(RunnerMove move) {
    if (move == currentIndex) return;
    currentIndex = move;
    const LayerStates states = StatesOf(move);
    // True when the upper layer plays a clip other than the given one; with no clip playing it is
    // false and the crossfade is skipped.
    auto layerPlays = [this](const char* state) {
        const auto clips = anim->GetCurrentAnimatorClipInfo(1);
        return !clips.empty() && clips[0].name != state;
    };
    switch (move) {
        case RunnerMove::Run:
            anim->CrossFade(states.lower, 0);
            anim->CrossFade(states.upper, 1);
            break;
        case RunnerMove::Grow:
        case RunnerMove::Shrink:
            if (layerPlays(states.upper)) anim->CrossFadeInFixedTime(states.upper, 0.1f, 1);
            break;
        case RunnerMove::ThrowCar:
            isThrow = true;
            anim->speed(0.5f);
            // Drops a ResetStateAnim still pending from a size change, which would otherwise cut
            // the throw short and clear isThrow early.
            CancelInvoke();
            anim->CrossFadeInFixedTime(states.upper, 0.1f, 1);
            Invoke(&PlayerController::ResetStateAnim, 0.6f);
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
            Invoke(&PlayerController::ResetStateAnim, 0.3f);
            break;
        default:
            break;
    }
}

// Returns the runner to running after a timed move or a recovered balance. Once the run has ended
// it does nothing, so a late call cannot replace the win or fall pose or set the runner moving.
void PlayerController::ResetStateAnim() {
    if (Game().isEnd) return;
    anim->CrossFadeInFixedTime(anim_states::RunLower, 0.1f, 0);
    anim->CrossFadeInFixedTime(anim_states::RunUpper, 0.1f, 1);
    isChangeState = false;
    isThrow = false;
    run = true;
    currentIndex = RunnerMove::None;
}

// The jump zone keeps landings from grounding a runner on its way up. One knocked back into the
// zone that has come down again stands there: grounded, it runs on instead of waiting for good.
bool PlayerController::JumpingInZone() const { return isJumpZone && _rigid->velocity().y > kRising; }

void PlayerController::SetGroundUnlessJumpZone() {
    if (!JumpingInZone()) isGround = true;
}

void PlayerController::ShowWaterEffect(bool on) {
    if (waterEffect->activeSelf() != on) waterEffect->SetActive(on);
}

// The body is made dynamic before the push, since a kinematic body does not respond to forces. A
// common mass of 1 and no constraints make every object fly off alike.
void PlayerController::Fling(engine::Rigidbody* other) {
    if (other->isKinematic()) other->isKinematic(false);
    other->mass = 1;
    other->constraints(engine::RigidbodyConstraints::None);
    other->AddForce({2000, 1000, -20}, engine::ForceMode::Force);
    // Flung that hard, it would knock the runner into the air on its way, or hold it where it lands.
    layers::MakeDebris(other->gameObject());
}

// Applied on entering and on each step of contact, so a size change while standing on the car
// takes effect at once; the body is written only when its state differs.
void PlayerController::CarRule(engine::Rigidbody* other) {
    const bool wantKinematic = HoldsCarsStill();
    if (other->isKinematic() != wantKinematic) other->isKinematic(wantKinematic);
}

void PlayerController::OnCollisionEnter(const engine::Collision& c) {
    engine::Rigidbody* other = c.rigidbody();
    // While boosted, a new contact only flings what has a body, except the chest, and skips the
    // tag rules. OnCollisionStay has no such exit, so it is what grounds a boosted runner.
    if (isUnstop) {
        if (other && !c.collider().CompareTag(tags::Treasure)) Fling(other);
        return;
    }
    const auto& tag = c.collider().tag();
    if (tag == tags::Ground) {
        ShowWaterEffect(false);
        SetGroundUnlessJumpZone();
    } else if (tag == tags::Box) {
        SetGroundUnlessJumpZone();
        // The push grows with size along all three axes: size 2 gives 50 on each. Box contacts
        // need a rigidbody, as do car fronts below.
        other->AddForce(glm::vec3((size() + 3) * 10), engine::ForceMode::Force);
    } else if (tag == tags::Water) {
        ShowWaterEffect(true);
        RunLog::Emit(RunLog::kSplash);
    } else if (tag == tags::Barrier) {
        SetGroundUnlessJumpZone();
    } else if (tag == tags::Bridge) {
        SetGroundUnlessJumpZone();
        bridge_ = &c.collider().gameObject();
        BridgeRule(true);
    } else if (tag == tags::Stair) {
        if (!JumpingInZone()) {
            isOnStair = true;
            isGround = true;
        }
    } else if (tag == tags::FrontCar) {
        // The first touch lifts the runner off the ground state; the stay callback then treats the
        // car front as a stair to climb.
        isGround = false;
        CarRule(other);
    } else if (tag == tags::UpperCar) {
        isGround = true;
    }
}

// Sets the flags again on each step of contact, so a surface still touched grounds the runner
// again after leaving another one has cleared isGround.
void PlayerController::OnCollisionStay(const engine::Collision& c) {
    engine::Rigidbody* other = c.rigidbody();
    const auto& tag = c.collider().tag();
    if (tag == tags::Ground) {
        SetGroundUnlessJumpZone();
        ShowWaterEffect(false);
    } else if (tag == tags::Box) {
        SetGroundUnlessJumpZone();
    } else if (tag == tags::Water) {
        ShowWaterEffect(true);
    } else if (tag == tags::Bridge) {
        SetGroundUnlessJumpZone();
        bridge_ = &c.collider().gameObject();
        BridgeRule(false);
    } else if (tag == tags::Stair) {
        if (!JumpingInZone()) {
            isOnStair = true;
            isGround = true;
        }
    } else if (tag == tags::FrontCar) {
        if (!JumpingInZone()) {
            isOnStair = true;
            isGround = true;
        }
        CarRule(other);
    } else if (tag == tags::UpperCar) {
        isGround = true;
    }
}

void PlayerController::OnCollisionExit(const engine::Collision& c) {
    const auto& tag = c.collider().tag();
    if (tag == tags::Ground) {
        isGround = false;
        ShowWaterEffect(false);
    } else if (tag == tags::Box) {
        isGround = false;
    } else if (tag == tags::Water) {
        ShowWaterEffect(false);
    } else if (tag == tags::Bridge) {
        // Stepped off while losing balance: the bridge is behind, so the runner runs on. A fall
        // under way (the run has ended) goes on to its end; so do contacts ended by the scene's
        // teardown, after the play controller has gone.
        const GameManager* gm = GameManager::Instance.get();
        if (checkBridge && gm && !gm->isEnd && engine::Engine::Current().scheduler().IsRunning(checkBridge)) {
            StopCoroutine(checkBridge);
            ResetStateAnim();
        }
    } else if (tag == tags::Stair || tag == tags::FrontCar) {
        // Leaving a car front as a stair: left set, the flags kept a big runner climbing into the sky.
        isOnStair = false;
        isGround = false;
    } else if (tag == tags::UpperCar) {
        isGround = false;
    }
}

// Called on touching a bridge and on each step of contact. A runner over size 6 stops and starts
// losing its balance; one that has shrunk to 6 or less in time has the countdown stopped and runs
// on.
void PlayerController::BridgeRule(bool begin) {
    if (size() > 6) {
        // While balance is being lost run is false, so the repeated contact calls leave the
        // countdown alone instead of restarting it each step.
        if (!run) return;
        if (checkBridge) {
            if (begin) engine::Log::Debug("StopBridge");
            StopCoroutine(checkBridge);
            // The stopped countdown may have left this set, and the new one plays the balance loss
            // only when it finds it clear.
            isChangeState = false;
            checkBridge.reset();
        }
        if (begin) engine::Log::Debug("CheckBridge");
        checkBridge = StartCoroutine(CheckBridge());
        _rigid->velocity({0, 0, 0});
        run = false;
    } else if (!run) {
        if (checkBridge) {
            StopCoroutine(checkBridge);
            ResetStateAnim();
        }
        run = true;
    }
}

// Counts contact time in fixed steps and drops the runner after 4 seconds, about 200 steps of
// 0.02. Being stopped from outside is how the runner is saved.
engine::Coroutine PlayerController::CheckBridge() {
    temp = 0;
    while (gameObject().activeSelf()) {
        if (Game().isEnd) co_return;  // the bot won meanwhile: the run has its end already
        if (!isChangeState) {
            isChangeState = true;
            anim->speed(1);
            AnimState(RunnerMove::LoseBalance);
            RunLog::Emit(RunLog::kBridgeBalanceLost);
        }
        if (temp >= 4) {
            _rigid->velocity({0, 0, 0});
            Fall();
            co_await engine::Wait(1.5f);
            // As a trigger the capsule no longer rests on anything, so the body sinks through the
            // deck once the fall animation has had its 1.5 seconds.
            cap->isTrigger(true);
            if (bridge_)
                if (auto* collapse = bridge_->GetComponent<BridgeCollapse>()) collapse->GiveWay(transform().position());
            const glm::vec3 p = transform().position();
            // Normalizing leaves only the direction, so the nudge is about 0.09 sideways and 0.045
            // forward. It lasts because FixedUpdate no longer recentres x after the end.
            const glm::vec3 target = p + glm::vec3(1, 0, 0.5f);
            transform().position(p + glm::normalize(target - p) * 0.1f);  // 0.1 toward the point
            co_return;
        }
        temp += engine::Time::fixedDeltaTime();
        co_await engine::NextFixedStep();
    }
}

// The run ends as a death: the fall's animation and event, then the lose panel.
void PlayerController::Fall() {
    // Resizing leaves the playback rate tied to the slider, so it is set back to normal before the
    // fall plays.
    anim->speed(1);
    AnimState(RunnerMove::Fall);
    RunLog::Emit(RunLog::kFall);
    Game().isEnd = true;
    Game().EndLevel(false, true);
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    const auto& tag = other.tag();
    if (tag == tags::JumpZone) {
        // Cleared before the impulse: a grounded step would overwrite the velocity and cancel the
        // jump.
        isGround = false;
        isJumpZone = true;
        _rigid->AddForce({0, jumpingPower, 0}, engine::ForceMode::Impulse);
        RunLog::Emit(RunLog::kJump);
    } else if (tag == tags::Gem) {
        AddSaturated(DataUseInGame::gameData.userDiamond, 10);
        DataUseInGame::SaveData();
        if (screens.balancesChanged) screens.balancesChanged();
        // Hiding the pickup keeps it from being collected twice.
        other.gameObject().SetActive(false);
        RunLog::Emit(RunLog::kGem);
    } else if (tag == tags::SpeedBoost) {
        isUnstop = true;
        StartCoroutine(SpeedUp());
        other.gameObject().SetActive(false);
        RunLog::Emit(RunLog::kSpeedBoost);
    } else if (tag == tags::Treasure) {
        // If the run is already decided, by a fall or by the bot, the chest must not end it a
        // second time.
        if (Game().isEnd) return;
        speed = 0;
        AnimState(RunnerMove::Win);
        Game().isEnd = true;
        RunLog::Emit(RunLog::kChest);
        Game().EndLevel(true, false);
    }
}

void PlayerController::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(tags::JumpZone)) isJumpZone = false;
}

// Holds speed at an eighth of normal for about 3 seconds while isUnstop lets the runner fling what
// it hits. Each pickup runs its own copy, and boosts counts them.
engine::Coroutine PlayerController::SpeedUp() {
    // Overlapping boosts share one normal speed, restored when the last of them ends.
    if (boosts++ == 0) normalSpeed = speed;
    float time = 3;
    const float frailSpeed = normalSpeed * 0.125f;
    do {
        time -= engine::Time::fixedDeltaTime();
        speed = frailSpeed;
        co_await engine::NextFixedStep();
    } while (time > 0);
    // An earlier boost leaves quietly while another is running, so isUnstop and the lowered speed
    // last until the final one ends.
    if (--boosts > 0) co_return;
    isUnstop = false;
    // Reverses the factor of 0.125: a normal speed of 40 is held at 5 and comes back as 40.
    speed = speed * 8;
}

// Shakes the camera for a big runner on the ground; the handle is kept so that a later call, with
// the runner small or airborne, can stop the shake.
void PlayerController::CheckCam() {
    if (size() > 6 && isGround) {
        checkCam = StartCoroutine(CameraController::Instance->Shake(0.1f, 0.5f));
    } else if (checkCam) {
        StopCoroutine(checkCam);
    }
}

}  // namespace gulliver
