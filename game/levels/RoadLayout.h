#pragma once
// Where the level builder lays the road of a level file: the tiles and the sections between
// them, in the order it lays them, each with the stretch of the run it covers.
#include <vector>

#include "game/levels/Road.h"

namespace gulliver {

enum class PieceKind { Tile, Bridge, Water, Curve };

struct RoadPiece {
    PieceKind kind = PieceKind::Tile;
    int tile = 0;     // the tile it is laid before (a section) or is (a tile)
    float z0 = 0;     // covers z0 .. z1 along the run
    float z1 = 0;
    bool operator==(const RoadPiece&) const = default;
};

inline constexpr float kRoadStart = -10;  // z of the first piece laid
inline constexpr float kTileLength = 6, kBridgeLength = 30, kWaterLength = 30, kCurveLength = 48;

// Entry 0's first value of tiles; before each tile t, every bridge, water and curved section
// listed for t (in that order of kinds, each as often as it is listed), then the tile itself.
std::vector<RoadPiece> LayRoad(const std::vector<Road>& list);

// Where the last piece ends (kRoadStart for a road of no tiles).
float RoadEnd(const std::vector<Road>& list);

}  // namespace gulliver
