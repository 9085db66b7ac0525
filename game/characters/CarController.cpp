#include "game/characters/CarController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Layers.h"
#include "game/characters/PlayerController.h"
#include "game/play/RunLog.h"
#include "game/util/Tags.h"

namespace gulliver {

void CarController::OnCollisionEnter(const engine::Collision& c) {
    if (c.collider().CompareTag(tags::Player)) PushCar();
}

void CarController::PushCar() {
    carRigid->mass = 1;
    carRigid->constraints(rg);
    if (!pushed) RunLog::Emit(RunLog::kCarPushed);
    pushed = true;
    // The player's car rule holds the car still under a small runner; freed for one step first,
    // the push would leave the car hanging in the air where it stopped.
    if (const PlayerController* p = PlayerController::Instance.get(); p && p->HoldsCarsStill()) return;
    carRigid->isKinematic(false);
    carRigid->AddForce({0, 2000, 200}, engine::ForceMode::Force);
    // Flung up from under the runner on its ramp: touching it, the car would launch the runner
    // too, and wherever it comes down (wedged under a barrier) it must not hold a runner.
    layers::MakeDebris(carRigid->gameObject());
}

}  // namespace gulliver
