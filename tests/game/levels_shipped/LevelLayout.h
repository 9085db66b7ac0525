#pragma once
// Where a level file's road lies: the z spans of its tiles and sections as the builder lays
// them from z = -10, so placement can be checked without building a scene.
#include <optional>
#include <string>
#include <vector>

#include "game/levels/Road.h"

namespace gulliver::levels_test {

enum class PieceKind { Tile, Bridge, Water, Curve };

struct Piece {
    PieceKind kind;
    float begin, end;  // along z; pieces are laid end to end
};

struct LevelLayout {
    std::vector<Piece> pieces;  // in the order laid
    float roadBegin = 0, roadEnd = 0;

    // The piece under z, or none off the road.
    std::optional<Piece> PieceAt(float z) const;
    // [begin, end] lies on plain tiles only (no section, not off the road).
    bool OnTiles(float begin, float end) const;
};

inline constexpr float kTileLength = 6, kBridgeLength = 30, kWaterLength = 30, kCurveLength = 48;

// Every piece runs forward from the z the builder lays it at, tiles and sections alike.
LevelLayout LayOut(const std::vector<Road>& entries);

const char* KindName(PieceKind k);

}  // namespace gulliver::levels_test
