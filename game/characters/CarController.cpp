#include "game/characters/CarController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/RunLog.h"
#include "game/util/Tags.h"

namespace gulliver {

void CarController::OnCollisionEnter(const engine::Collision& c) {
    if (c.collider().CompareTag(tags::Player)) PushCar();
}

void CarController::PushCar() {
    carRigid->mass = 1;
    carRigid->constraints(rg);
    carRigid->isKinematic(false);
    carRigid->AddForce({0, 2000, 200}, engine::ForceMode::Force);
    if (!pushed) RunLog::Emit(RunLog::kCarPushed);
    pushed = true;
}

}  // namespace gulliver
