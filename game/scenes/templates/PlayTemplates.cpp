/*
 * Collects the play scene's templates by passing one PlayTemplates through three family builders,
 * then returns it.
 */
#include "game/scenes/templates/PlayTemplates.h"

#include "game/scenes/templates/PlayTemplateFamilies.h"

namespace gulliver {

PlayTemplates MakePlayTemplates(const RoadMaterials& mats) {
    PlayTemplates t;
    MakeRoadTemplates(t, mats);
    MakePickupTemplates(t);
    MakeObstacleTemplates(t);
    return t;
}

}  // namespace gulliver
