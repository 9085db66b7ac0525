#pragma once
// The play scene's own templates: the road pieces and the obstacles and pickups that act only
// through their tags. Shapes and numbers come from assets/tuning.json ("play.").
#include <array>
#include <memory>

#include "engine/core/Template.h"
#include "game/play/KindTemplates.h"

namespace engine {
struct Material;
}

namespace gulliver {

struct PlayTemplates {
    engine::TemplateRef road;         // tile, 6 long, tag "Ground"; top face at the tile's y + 0.6
    engine::TemplateRef bridge;       // 30 long, tag "Bridge"
    engine::TemplateRef curveRoad;    // 48 long, tag "Ground"
    engine::TemplateRef chest;        // tag "Treasure": a solid chest and a trigger before it
    engine::TemplateRef coin;         // trigger "Gem"
    // The kinds laid by z that act only through their tags: the jump zone (trigger "JumpZone"),
    // the barrier (a bar overhead, tag "Barrier": shrink to pass under it), the circle spinner
    // (one long arm sweeping the lane), the triple spinner (three arms), the stair (steps up to a
    // landing, tag "Stair") and the speed boost (trigger "SpeedBoost").
    KindTemplates laid;
};

// The road materials of the three themes, shared by every road piece.
using RoadMaterials = std::array<std::shared_ptr<engine::Material>, 3>;

PlayTemplates MakePlayTemplates(const RoadMaterials& roadMats);

}  // namespace gulliver
