#pragma once
// The play scene's own templates: the road pieces and the obstacles and pickups that act only
// through their tags. Shapes and numbers come from assets/tuning.json ("play.").
#include <array>
#include <memory>

#include "engine/core/Template.h"

namespace engine {
struct Material;
}

namespace gulliver {

struct PlayTemplates {
    engine::TemplateRef road;         // tile, 6 long, tag "Ground"; top face at the tile's y + 0.6
    engine::TemplateRef bridge;       // 30 long, tag "Bridge"
    engine::TemplateRef curveRoad;    // 48 long, tag "Ground"
    engine::TemplateRef chest;        // tag "Treasure": a solid chest and a trigger before it
    engine::TemplateRef jumpZone;     // trigger "JumpZone"
    engine::TemplateRef barrier;      // a bar overhead, tag "Barrier": shrink to pass under it
    engine::TemplateRef circleSpin;   // one long arm sweeping the lane
    engine::TemplateRef trippleSpin;  // three arms
    engine::TemplateRef stair;        // steps up to a landing, tag "Stair"
    engine::TemplateRef speedBoost;   // trigger "SpeedBoost"
    engine::TemplateRef coin;         // trigger "Gem"
};

// The road materials of the three themes, shared by every road piece.
using RoadMaterials = std::array<std::shared_ptr<engine::Material>, 3>;

PlayTemplates MakePlayTemplates(const RoadMaterials& roadMats);

}  // namespace gulliver
