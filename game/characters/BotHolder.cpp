/*
 * Draws every listed bot toward the player with one push on entering the trigger, and disables
 * them all when the player leaves.
 */
#include "game/characters/BotHolder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Bot.h"
#include "game/util/Tags.h"

namespace gulliver {

void BotHolder::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(tags::Player)) return;
    const glm::vec3 player = other.transform().position();
    // The offset is not normalised, so distance sets the force: 4 units away gives 4.
    for (auto& bot : listBot)
        bot->rigid->AddForce(player - bot->transform().position(), engine::ForceMode::Force);
}

void BotHolder::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(tags::Player)) return;
    for (auto& bot : listBot) bot->enabled(false);
}

}  // namespace gulliver
