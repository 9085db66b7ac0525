#pragma once
// The player's character: runs by itself, and its size (the slider) decides how it fares.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"
#include "game/characters/RunnerStates.h"
#include "game/data/Session.h"

namespace engine {
class Rigidbody;
class CapsuleCollider;
class Animator;
class VirtualCamera;
class Slider;
class MeshRenderer;
struct Material;
}  // namespace engine

namespace gulliver {

class PlayerController : public engine::Component {
public:
    static inline engine::Ref<PlayerController>& Instance = Session::Current().player;

    // What the player asks of the home display above this layer; its builder wires them (an
    // unwired one is skipped).
    struct ScreenCalls {
        std::function<void()> runStarted;       // the first drag: the home buttons and the level strip go
        std::function<void()> balancesChanged;  // a gem taken: the coin count redrawn
    } screens;

    engine::Ref<engine::Rigidbody> _rigid;          // the character's body
    engine::Ref<engine::Slider> slider;             // the size slider; its changes call ScalePlayer
    float scaleValue = 1;                           // divisor from the slider's value to the size
    engine::Ref<engine::VirtualCamera> virtualCam;  // follows the player; zooms out with the size
    engine::Ref<engine::Animator> anim;             // layer 0 lower body, layer 1 upper body
    engine::Ref<engine::MeshRenderer> colorMesh;    // body mesh that shows the worn colour
    std::vector<std::shared_ptr<engine::Material>> colorMat;  // one per body colour ID
    engine::Ref<engine::CapsuleCollider> cap;       // turns into a trigger when falling off a bridge
    bool isGround = false;       // standing on something: the physics step drives it forward
    bool isJumpZone = false;     // inside a jump zone: landings do not ground it
    bool isOnStair = false;      // touching a stair or a car front
    bool isThrow = false;        // a car throw is playing
    float speed = 0;             // forward speed per unit of size
    float SpeedAnimValue = 1;    // base playback speed of the animator
    float offsetSpeed = 0;       // forward speed independent of size
    bool run = false;            // forward drive only while true
    bool isStart = false;        // the first change of size has started the level
    bool isChangeState = false;  // grow, shrink or losing-balance animation in progress
    bool isUnstop = false;       // speed boost: whatever it touches is flung away
    float smoothStep = 0;        // extra upward velocity on stairs when big
    engine::CoroutineHandle checkBridge;  // the running bridge collapse, or empty
    engine::CoroutineHandle checkCam;     // the running camera shake, or empty
    float currentScale = 1;               // size after the previous change
    engine::Ref<engine::GameObject> waterEffect;        // splash shown while touching water
    std::vector<engine::Ref<engine::GameObject>> head;  // one accessory per head ID
    float jumpingPower = 0;  // upward impulse of a jump zone
    RunnerMove currentIndex = RunnerMove::None;  // last AnimState request (None after ResetStateAnim)
    float fallDepth = 10;    // this far below the road the runner has fallen off: the run ends
    float fallOutside = 100; // this far beyond the road's ends, beside or above it: likewise

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionStay(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void SetInfo();
    void ScalePlayer(float value);
    void AnimState(RunnerMove move);
    float size() const { return transform().localScale().x; }
    // The car rule: a car front this runner touches does not move (7 or less, no boost).
    bool HoldsCarsStill() const { return size() <= 7 && !isUnstop; }

private:
    void ResetStateAnim();
    engine::Coroutine CheckBridge();
    engine::Coroutine SpeedUp();
    void CheckCam();
    void Fall();
    void BridgeRule(bool begin);
    void CarRule(engine::Rigidbody* other);
    void Fling(engine::Rigidbody* other);
    bool JumpingInZone() const;
    void SetGroundUnlessJumpZone();
    void ShowWaterEffect(bool on);

    static constexpr float kRising = 0.5f;  // upward speed of a runner still on its way up

    engine::Ref<engine::GameObject> bridge_;  // the bridge last stood on: it gives way under a fall
    float temp = 0;         // CheckBridge: seconds since the balance was lost
    int boosts = 0;         // SpeedUp sequences running
    float normalSpeed = 0;  // speed before the first of the running boosts
};

}  // namespace gulliver
