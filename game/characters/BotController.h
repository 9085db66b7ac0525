#pragma once
// The bot racer: runs its own lane by the player's motion rule and changes size by fixed
// reactions to what it touches.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"
#include "game/characters/RunnerStates.h"
#include "game/data/Session.h"

namespace engine {
class Rigidbody;
class Animator;
}  // namespace engine

namespace gulliver {

class BotController : public engine::Component {
public:
    static inline engine::Ref<BotController>& Instance = Session::Current().bot;

    engine::Ref<engine::Rigidbody> rigid;  // the bot's body
    engine::Ref<engine::Animator> anim;    // same layers and states as the player's
    float speed = 0;                       // forward speed per unit of size; 0 at the chest
    float SpeedAnimValue = 1;              // declared, read by nothing
    float offsetSpeed = 0;                 // forward speed independent of size
    bool isRun = false;                    // driven forward only while true
    bool isStart = false;                  // has started running
    engine::CoroutineHandle scale;         // ScaleCharacter started by a wall, car front or barrier
    bool isChangeState = false;            // cleared on start and by ResetStateAnim only
    bool isThrow = false;                  // a car throw is playing
    bool isJumpZone = false;               // inside a jump zone
    bool isGround = false;                 // standing on something: driven forward
    bool isOnStair = false;                // touching a stair
    float jumpingPower = 0;                // upward impulse of a jump zone
    float smoothStep = 0;                  // extra upward velocity on stairs when big
    float fallDepth = 10;                  // this far below the road it has fallen off: out of the race
    float fallOutside = 100;               // this far beyond the road's ends, beside or above it: likewise

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionStay(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void AnimState(RunnerMove move);
    float size() const { return transform().localScale().x; }

private:
    engine::Coroutine ScaleCharacter(bool i, int value);
    void ResetStateAnim();
    void CheckCam() {}
    void CarRule(engine::Rigidbody* other);

    engine::CoroutineHandle growing;  // the latest growth, from a wall or a stair: one at a time
};

}  // namespace gulliver
