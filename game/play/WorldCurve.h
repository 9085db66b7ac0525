#pragma once
// How much the drawn world bends sideways for a runner at z: each curved section of the road
// turns it, one way then the other, eased in as the section comes into sight ahead and out as
// the runner runs through it. Drawn only: the road under the runner stays straight.
#include <vector>

#include "game/levels/RoadLayout.h"

namespace gulliver {

struct CurveBendTuning {
    float curvature = 0.0011f;  // sideways, per unit squared, at a section's full turn
    float down = 0.00035f;      // the world's drop with distance, always there: a horizon that falls away
    float reach = 170.f;        // a section this far ahead starts to turn the world
    float full = 70.f;          // from this far ahead to its start the turn is full
};

// Sideways curvature (positive: to +x) with the runner at z; 0 on a road without curved sections.
float CurveBendAt(const std::vector<RoadPiece>& road, float z, const CurveBendTuning& t = {});

}  // namespace gulliver
