// Where the builder lays the road: the tiles and the sections before them.
#include <gtest/gtest.h>

#include <vector>

#include "game/levels/RoadLayout.h"

namespace gulliver {
namespace {

// Makes the smallest list that LayRoad can be given here: 17 entries, so that index 16 exists.
// Entry 0 is the tile count, and entries 14, 15 and 16 hold the tile numbers before which a
// bridge, water or a curve is laid.
std::vector<Road> Level(int tiles, std::vector<int> bridges = {}, std::vector<int> water = {},
                        std::vector<int> curves = {}) {
    std::vector<Road> l(17);
    l[0].obstruct = {tiles};
    l[5].obstruct = {40};
    l[9].obstruct = {1};
    l[14].obstruct = std::move(bridges);
    l[15].obstruct = std::move(water);
    l[16].obstruct = std::move(curves);
    return l;
}

TEST(RoadLayout, TilesFollowEachOtherSixApartFromMinusTen) {
    const auto road = LayRoad(Level(3));
    ASSERT_EQ(road.size(), 3u);
    EXPECT_EQ(road[0], (RoadPiece{PieceKind::Tile, 0, -10, -4}));
    EXPECT_EQ(road[2], (RoadPiece{PieceKind::Tile, 2, 2, 8}));
    EXPECT_FLOAT_EQ(RoadEnd(Level(3)), 8);
}

TEST(RoadLayout, SectionsComeBeforeTheirTileBridgeThenWaterThenCurve) {
    // Tile 0 ends at -4. The bridge and the water add 30 each, to 26 and 56, the two curves 48
    // each, to 104 and 152, and only then does tile 1 start.
    const auto road = LayRoad(Level(2, {1}, {1}, {1, 1}));
    const std::vector<RoadPiece> want = {
        {PieceKind::Tile, 0, -10, -4},   {PieceKind::Bridge, 1, -4, 26}, {PieceKind::Water, 1, 26, 56},
        {PieceKind::Curve, 1, 56, 104},  {PieceKind::Curve, 1, 104, 152}, {PieceKind::Tile, 1, 152, 158},
    };
    EXPECT_EQ(road, want) << "two curves for one tile advance the road by 96";
}

TEST(RoadLayout, ABridgeBeforeTileZeroLiesAtMinusTenAndTheFirstTileAtTwenty) {
    const auto road = LayRoad(Level(1, {0}));
    ASSERT_EQ(road.size(), 2u);
    EXPECT_EQ(road[0], (RoadPiece{PieceKind::Bridge, 0, -10, 20}));
    EXPECT_EQ(road[1], (RoadPiece{PieceKind::Tile, 0, 20, 26}));
}

TEST(RoadLayout, TileNumbersOutsideTheRoadAndNonPositiveLengthsLayNothing) {
    // A road of two tiles has numbers 0 and 1, so sections before 2, -1 and 7 are dropped. With no
    // tiles, even a bridge before tile 0 is not laid.
    EXPECT_EQ(LayRoad(Level(2, {2, -1}, {7})).size(), 2u);
    EXPECT_TRUE(LayRoad(Level(0, {0})).empty());
    EXPECT_TRUE(LayRoad(Level(-4, {0})).empty());
    EXPECT_FLOAT_EQ(RoadEnd(Level(-4)), kRoadStart);
}

}  // namespace
}  // namespace gulliver
