/*
 * Lays a road's tiles and sections end to end along z from the level's entry lists, then answers
 * from those spans which piece lies under a z and whether a stretch keeps to plain tiles.
 */
#include "tests/game/levels_shipped/LevelLayout.h"

namespace gulliver::levels_test {

LevelLayout LayOut(const std::vector<Road>& entries) {
    LevelLayout out;
    float z = -10;
    out.roadBegin = out.roadEnd = z;
    auto values = [&](size_t i) -> const std::vector<int>& {
        static const std::vector<int> none;
        return i < entries.size() ? entries[i].obstruct : none;
    };
    const int tiles = values(0).empty() ? 0 : values(0)[0];
    auto lay = [&](PieceKind k, float length) {
        out.pieces.push_back({k, z, z + length});
        z += length;
    };
    // Sections numbered t go in just before tile t; a number outside 0..tiles-1 lays nothing, a
    // repeated one lays twice. With 3 tiles and a bridge at 1: tile -10..-4, bridge -4..26, tiles
    // 26..32 and 32..38.
    for (int t = 0; t < tiles; ++t) {
        for (int v : values(14)) if (v == t) lay(PieceKind::Bridge, kBridgeLength);
        for (int v : values(15)) if (v == t) lay(PieceKind::Water, kWaterLength);
        for (int v : values(16)) if (v == t) lay(PieceKind::Curve, kCurveLength);
        lay(PieceKind::Tile, kTileLength);
    }
    if (!out.pieces.empty()) out.roadEnd = out.pieces.back().end;
    return out;
}

// Spans are half-open: a seam belongs to the later piece, and roadEnd itself to none.
std::optional<Piece> LevelLayout::PieceAt(float z) const {
    for (const Piece& p : pieces)
        if (z >= p.begin && z < p.end) return p;
    return std::nullopt;
}

// Strict comparisons let a stretch touch a section's edge without counting as on it.
bool LevelLayout::OnTiles(float begin, float end) const {
    if (begin < roadBegin || end > roadEnd) return false;
    for (const Piece& p : pieces)
        if (p.kind != PieceKind::Tile && p.begin < end && begin < p.end) return false;
    return true;
}

const char* KindName(PieceKind k) {
    switch (k) {
        case PieceKind::Tile: return "tile";
        case PieceKind::Bridge: return "bridge";
        case PieceKind::Water: return "water";
        case PieceKind::Curve: return "curve";
    }
    return "?";
}

}  // namespace gulliver::levels_test
