#pragma once
// How far along the run each placed kind reaches from the z it is placed at, as the templates
// build it: what the level editor keeps clear of the road's sections, of the start and of the
// other pieces. Each kind's reach is its row's (ObstacleKind.cpp).
#include "game/levels/ObstacleKind.h"

namespace gulliver {

struct Footprints {
    Footprint of[kObstacleKindCount + 1];  // by kind; sections have none (their length is the road's)
    const Footprint& operator[](ObstacleKind k) const { return of[static_cast<int>(k)]; }
};

// From assets/tuning.json and assets/tuning_characters.json; throws TuningError as they do.
Footprints FootprintsFromTuning();

}  // namespace gulliver
