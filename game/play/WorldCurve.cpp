#include "game/play/WorldCurve.h"

#include <algorithm>
#include <cmath>

namespace gulliver {

namespace {

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace

float CurveBendAt(const std::vector<RoadPiece>& road, float z, const CurveBendTuning& t) {
    // The nearest section not yet run through has the turn; the next ones take what it leaves,
    // so two close sections hand over smoothly instead of cancelling.
    float bend = 0, left = 1;
    int curve = 0;
    for (const RoadPiece& p : road) {
        if (p.kind != PieceKind::Curve) continue;
        const float ahead = p.z0 - z;  // to the section's start; negative once the runner is on it
        const float in = 1 - Smooth(t.full, t.reach, ahead);
        const float out = Smooth(p.z0 - p.z1, 0.f, ahead);  // gone by the section's end
        const float side = curve++ % 2 == 0 ? 1.f : -1.f;
        const float w = in * out;
        bend += side * w * left;
        left *= 1 - w;
    }
    return std::clamp(bend, -1.f, 1.f) * t.curvature;
}

}  // namespace gulliver
