#pragma once
// The families of the play scene's own templates, one source file each; MakePlayTemplates
// gathers them.
#include "game/scenes/templates/PlayTemplates.h"

namespace gulliver {

// RoadTemplates.cpp: the road tile, the bridge and the curve.
void MakeRoadTemplates(PlayTemplates& t, const RoadMaterials& mats);
// ObstacleTemplates.cpp: the barrier, the two spinners and the stair.
void MakeObstacleTemplates(PlayTemplates& t);
// PickupTemplates.cpp: the chest, the jump zone, the speed boost and the gem.
void MakePickupTemplates(PlayTemplates& t);

}  // namespace gulliver
