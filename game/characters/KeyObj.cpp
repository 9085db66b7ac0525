/*
 * A player's touch adds one key to the game data and deactivates the object, so the same pickup is
 * not counted again.
 */
#include "game/characters/KeyObj.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/data/DataUseInGame.h"
#include "game/data/Saturate.h"
#include "game/play/RunLog.h"
#include "game/util/Tags.h"

namespace gulliver {

void KeyObj::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(tags::Player)) return;
    AddSaturated(DataUseInGame::gameData.currentKey, 1);
    gameObject().SetActive(false);
    RunLog::Emit(RunLog::kKey);
}

}  // namespace gulliver
