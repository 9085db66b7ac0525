/*
 * Steps an angle by rate times the fixed time step and asks physics to move the body there.
 */
#include "game/characters/Spin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace gulliver {

void Spin::FixedUpdate() {
    if (!body) return;
    angle_ += degreesPerSecond * engine::Time::fixedDeltaTime();
    const glm::quat base = transform().parent() ? transform().parent()->rotation() : glm::quat(1, 0, 0, 0);
    // Parent's rotation first, so the spin follows a tilted parent.
    body->MoveRotation(base * engine::Euler(0, angle_, 0));
}

}  // namespace gulliver
