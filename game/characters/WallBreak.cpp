/*
 * Turns a touch by a runner larger than 6, a boosted player or a car into a broken wall, with the
 * box's enabled flag marking whether that has already happened.
 */
#include "game/characters/WallBreak.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Layers.h"
#include "game/characters/PlayerController.h"
#include "game/play/RunLog.h"
#include "game/util/Tags.h"

namespace gulliver {

void WallBreak::TryBreak(const engine::Collision& c) {
    const float size = c.gameObject().transform().localScale().x;
    const auto& tag = c.collider().tag();
    if (tag == tags::Player && (size > 6 || PlayerController::Instance->isUnstop)) Break();
    if (tag == tags::Bot && size > 6) Break();
    if (tag == tags::Car) Break();
}

void WallBreak::Break() {
    // Read before the box goes off: contacts can repeat, and only the break that finds it on logs
    // the event and schedules LoosenPieces.
    const bool standing = box->enabled();
    for (auto& piece : boxRigid) piece->isKinematic(false);
    box->enabled(false);
    if (!standing) return;
    RunLog::Emit(RunLog::kWallBroken);
    Invoke(&WallBreak::LoosenPieces, layers::kLooseAfter);
}

void WallBreak::LoosenPieces() {
    for (auto& piece : boxRigid)
        if (piece) layers::MakeDebris(piece->gameObject());
}

}  // namespace gulliver
