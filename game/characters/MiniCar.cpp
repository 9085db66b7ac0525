#include "game/characters/MiniCar.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/BotController.h"
#include "game/characters/Layers.h"
#include "game/characters/PlayerController.h"
#include "game/play/RunLog.h"
#include "game/util/Tags.h"

namespace gulliver {

void MiniCar::Start() { isAnimPlay = true; }

void MiniCar::OnCollisionEnter(const engine::Collision& c) {
    if (!c.collider().CompareTag(tags::Player)) return;
    PlayerController& player = *PlayerController::Instance;
    if (player.size() > 6 && !player.isChangeState) StartThrow(false);
}

void MiniCar::OnCollisionStay(const engine::Collision& c) {
    if (c.collider().CompareTag(tags::Player)) {
        if (PlayerController::Instance->size() > 6) StartThrow(false);
    } else if (c.collider().CompareTag(tags::Bot)) {
        if (BotController::Instance->size() > 6) StartThrow(true);
    }
}

void MiniCar::OnCollisionExit(const engine::Collision& c) {
    if (c.collider().CompareTag(tags::Player)) playerThrowAsked = false;
    else if (c.collider().CompareTag(tags::Bot)) botThrowAsked = false;
}

void MiniCar::StartThrow(bool byBot) {
    if (isAnimPlay) {
        if (byBot) {
            BotController::Instance->isRun = false;
            BotController::Instance->AnimState(RunnerMove::ThrowCar);
        } else if (!PlayerController::Instance->isUnstop) {
            // A boosted player flings the car anyway and keeps running.
            PlayerController::Instance->run = false;
            PlayerController::Instance->AnimState(RunnerMove::ThrowCar);
        }
        isAnimPlay = false;
    }
    bool& asked = byBot ? botThrowAsked : playerThrowAsked;
    if (asked) return;
    asked = true;
    Invoke(&MiniCar::ThrowCar, 0.55f);
}

void MiniCar::ThrowCar() {
    // The bot's car rule may have freed the body already: the first throw is what counts.
    if (!thrown) {
        thrown = true;
        RunLog::Emit(RunLog::kCarThrown);
        // Flung over the runner's head, it must not lift the runner nor, fallen ahead, hold it.
        layers::MakeDebris(gameObject());
    }
    rg->isKinematic(false);
    rg->AddForce({0, 1000, 0}, engine::ForceMode::Force);
}

}  // namespace gulliver
