/*
 * Fills a table by kind from the rows' footprint functions; sections keep {0, 0}.
 */
#include "game/levels/Footprints.h"

namespace gulliver {

Footprints FootprintsFromTuning() {
    Footprints f;
    for (const ObstacleKindInfo& k : AllObstacleKinds())
        if (k.footprint) f.of[static_cast<int>(k.kind)] = k.footprint();
    return f;
}

}  // namespace gulliver
