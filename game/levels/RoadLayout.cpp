/*
 * Walks the tiles with a running z, so each piece begins exactly where the one before it ended;
 * RoadEnd lays the same road and reads its last piece.
 */
#include "game/levels/RoadLayout.h"

#include <tuple>

namespace gulliver {

std::vector<RoadPiece> LayRoad(const std::vector<Road>& list) {
    std::vector<RoadPiece> out;
    // Throws when the entry has no first value, so the list must be sound.
    const int tiles = EntryOf(list, LevelEntry::RoadTiles).obstruct.at(0);
    float z = kRoadStart;
    auto lay = [&](PieceKind kind, int t, float length) {
        out.push_back({kind, t, z, z + length});
        z += length;
    };
    // Two tiles with a bridge listed for tile 1 cover -10..-4, -4..26 and 26..32.
    for (int t = 0; t < tiles; ++t) {
        for (auto [entry, kind, length] : {std::tuple{LevelEntry::Bridges, PieceKind::Bridge, kBridgeLength},
                                           {LevelEntry::WaterSections, PieceKind::Water, kWaterLength},
                                           {LevelEntry::CurvedSections, PieceKind::Curve, kCurveLength}})
            for (int v : EntryOf(list, entry).obstruct)
                if (v == t) lay(kind, t, length);
        lay(PieceKind::Tile, t, kTileLength);
    }
    return out;
}

float RoadEnd(const std::vector<Road>& list) {
    const std::vector<RoadPiece> road = LayRoad(list);
    return road.empty() ? kRoadStart : road.back().z1;
}

}  // namespace gulliver
