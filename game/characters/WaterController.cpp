/*
 * Swaps the first floor for the second once a player larger than 5 touches the section; the swap
 * goes one way and later contacts find it done.
 */
#include "game/characters/WaterController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/characters/Layers.h"
#include "game/characters/PlayerController.h"
#include "game/util/Tags.h"

namespace gulliver {

void WaterController::SwitchFloor(const engine::Collision& c) {
    // Exactly 5 still counts as small, and contacts by anything but the player leave the floors
    // alone.
    if (!c.collider().CompareTag(tags::Player) || PlayerController::Instance->size() <= 5) return;
    if (box1->enabled()) box1->enabled(false);
    if (!box2->enabled()) box2->enabled(true);
}

void WaterController::OnTriggerExit(engine::Collider& other) {
    // Back to the runners' own layer, the player's default.
    if (other.CompareTag(tags::Player)) other.gameObject().layer(layers::Runner);
}

}  // namespace gulliver
