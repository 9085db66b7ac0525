// Every shipped level file parses, has what the builder needs and places everything on the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "tests/game/levels_shipped/LevelLayout.h"
#include "tests/game/levels_shipped/ShippedLevels.h"

namespace gulliver::levels_test {
namespace {

using E = LevelEntry;

// What each placed object covers along the road, from its z.
struct Placed {
    // The entry that lists the z values of this kind of object; from and to are added to each of
    // them.
    LevelEntry entry;
    const char* name;
    float from, to;
};
// Spinners, barriers and speed boosts reach to both sides of their z, the others only forward: a
// stair at 40 covers 40 to 55, a barrier at 40 covers 39 to 41.
constexpr Placed kPlaced[] = {
    {E::Walls, "wall", 0, 1.5f},                     {E::BigCars, "big car", 0, 14},  // ramp, then the body
    {E::MiniCars, "mini car", 0, 5},                 {E::BotHolders, "bot holder", 0, 14},  // zone, then the crowd
    {E::JumpZones, "jump zone", 0, 3},               {E::CircleSpinners, "circle spinner", -4, 4},
    {E::TripleSpinners, "triple spinner", -4, 4},    {E::Barriers, "barrier", -1, 1},
    {E::Stairs, "stair", 0, 15},                     {E::SpeedBoosts, "speed boost", -1, 1},
};
// Nothing stands in the first stretch, so the first drag has road to play out on.
constexpr float kClearStart = 14;
// The key floats up to 45 before the chest; the player must be allowed to be big there.
constexpr float kKeyReach = 50;

// One object in road coordinates, with the offsets of its kind already added. The name points to a
// string literal in kPlaced, so nothing has to be freed.
struct Obstacle {
    const char* name;
    float begin, end;
};

// Returns a reference into f.list, so f must outlive it. The list may be empty; callers that take
// element 0 rely on an entry that a parsed file must fill.
const std::vector<int>& At(const LevelFile& f, LevelEntry e) { return EntryOf(f.list, e).obstruct; }

// Loads the file whose number is the test parameter and works out its layout and obstacles once
// for each test.
class ShippedLevel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        file = LoadShipped(GetParam());
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can read the
        // entries without checking the file again.
        ASSERT_TRUE(file.ok()) << file.error;
        layout = LayOut(file.list);
        chest = static_cast<float>(At(file, E::Chest)[0]);
        for (const Placed& p : kPlaced)
            for (int z : At(file, p.entry))
                obstacles.push_back({p.name, z + p.from, z + p.to});
        // Sorted by where they begin, so the overlap test only has to compare neighbours.
        std::sort(obstacles.begin(), obstacles.end(), [](auto& a, auto& b) { return a.begin < b.begin; });
    }
    LevelFile file;
    LevelLayout layout;
    float chest = 0;
    std::vector<Obstacle> obstacles;
};

TEST(LevelLayoutRule, SectionsPushTheTilesOnAsTheBuilderLaysThem) {
    // Entries 5 and 9 stay empty here; the list goes straight to LayOut and is never parsed, so
    // the rules for a file do not apply.
    auto level = [](int tiles, std::vector<int> bridges, std::vector<int> curves) {
        std::vector<Road> e(17);
        e[0].obstruct = {tiles};
        e[14].obstruct = std::move(bridges);
        e[16].obstruct = std::move(curves);
        return LayOut(e);
    };
    // A bridge at tile 0 is laid at -10 and the first tile then sits at 20.
    const LevelLayout a = level(2, {0}, {});
    // One bridge and two tiles. The bridge covers -10 to 20, so the tiles cover 20 to 26 and 26 to
    // 32.
    ASSERT_EQ(a.pieces.size(), 3u);
    EXPECT_EQ(a.pieces[0].kind, PieceKind::Bridge);
    EXPECT_FLOAT_EQ(a.pieces[1].begin, 20);
    EXPECT_FLOAT_EQ(a.roadEnd, 32);
    // Two curves before tile 1 move it on by 96; a tile number past the road lays nothing.
    const LevelLayout b = level(2, {5}, {1, 1});
    // Tile 0, two curves and tile 1 make four pieces. Tile 1 covers 92 to 98, and the bridge
    // before tile 5 is missing because the road has only tiles 0 and 1.
    EXPECT_FLOAT_EQ(b.pieces.back().begin, -4 + 96);
    EXPECT_EQ(b.pieces.size(), 4u);
    EXPECT_FALSE(b.OnTiles(-5, 0));     // runs into the first curve
    EXPECT_TRUE(b.OnTiles(-10, -4));
    EXPECT_FALSE(b.OnTiles(-11, -4));   // before the road
    EXPECT_FALSE(b.OnTiles(90, 100));   // past the end
}

TEST_P(ShippedLevel, HasWhatTheBuilderNeeds) {
    EXPECT_GE(file.list.size(), 17u);
    const int tiles = At(file, E::RoadTiles)[0];
    EXPECT_GT(tiles, 0);
    const Road& e9 = EntryOf(file.list, E::Kind);
    EXPECT_EQ(e9.index, 10) << "entry 9's index decides whether a race builds its bot";
    EXPECT_TRUE(e9.obstruct[0] == kOrdinaryLevel || e9.obstruct[0] == kRaceLevel || e9.obstruct[0] == kCoinLevel)
        << "kind " << e9.obstruct[0];
    for (LevelEntry e : {E::Bridges, E::WaterSections, E::CurvedSections})
        for (int t : At(file, e)) EXPECT_TRUE(t >= 0 && t < tiles) << "section before tile " << t << " is never laid";
}

TEST_P(ShippedLevel, ChestStandsOnTheLastTiles) {
    // The chest is taken to cover one tile length, half of it on each side of its z, and no
    // section may lie within that stretch.
    EXPECT_TRUE(layout.OnTiles(chest - kTileLength / 2, chest + kTileLength / 2)) << "chest at " << chest;
    EXPECT_LT(chest + kTileLength / 2, layout.roadEnd) << "no tile after the chest";
}

TEST_P(ShippedLevel, EveryObstacleStandsOnPlainTilesBeforeTheChestWithoutOverlapping) {
    for (const Obstacle& o : obstacles) {
        EXPECT_TRUE(layout.OnTiles(o.begin, o.end)) << o.name << " at " << o.begin << " is not on plain tiles";
        EXPECT_GE(o.begin, kClearStart) << o.name << " at " << o.begin << " stands in the start";
        EXPECT_LE(o.end, chest - kTileLength / 2) << o.name << " at " << o.begin << " is at or past the chest";
    }
    // In a list sorted by begin, it is enough that each obstacle ends no later than the next one
    // begins; then no two of them overlap. Touching is allowed: a wall at 40 ends at 41.5, so a
    // barrier at 43, which begins at 42, is fine, but one at 42 begins at 41 and fails.
    for (size_t i = 1; i < obstacles.size(); ++i)
        EXPECT_LE(obstacles[i - 1].end, obstacles[i].begin)
            << obstacles[i - 1].name << " and " << obstacles[i].name << " overlap near " << obstacles[i].begin;
}

TEST_P(ShippedLevel, CoinGroupsUseEveryPatternOnTheRoadAndOnlyInCoinLevels) {
    const std::vector<int>& coins = At(file, E::CoinGroups);
    if (At(file, E::Kind)[0] != kCoinLevel) {
        EXPECT_TRUE(coins.empty()) << "coin groups in a level that never places them";
        return;
    }
    // The list is flat, with a pattern followed by its z: 1, 40, 3, 70 means pattern 1 at 40 and
    // pattern 3 at 70. An odd count would shift the meaning of the values, so the test stops here.
    ASSERT_EQ(coins.size() % 2, 0u) << "a pattern without its z";
    std::set<int> patterns;
    for (size_t p = 0; p + 1 < coins.size(); p += 2) {
        const int pattern = coins[p];
        const float z0 = static_cast<float>(coins[p + 1]);
        patterns.insert(pattern);
        // Patterns other than 3 stretch 12 along the road, so pattern 1 at 40 reaches 52, while
        // pattern 3 stays at its z.
        const float last = pattern == 3 ? z0 : z0 + 12;
        EXPECT_TRUE(pattern >= 1 && pattern <= 3) << "pattern " << pattern;
        EXPECT_TRUE(layout.PieceAt(z0) && layout.PieceAt(last)) << "coins off the road at " << z0;
        EXPECT_LT(last, chest - kTileLength / 2) << "coins past the chest at " << z0;
        // Coins may lie over jump zones and speed boosts, so those two are left out of the check.
        for (const Obstacle& o : obstacles)
            if (std::string(o.name) != "jump zone" && std::string(o.name) != "speed boost") {
                // Two stretches overlap when each begins before the other ends. The coins get a
                // margin of 1 on both sides: a group from 40 to 52 clashes with anything that ends
                // after 39 and begins before 53.
                EXPECT_FALSE(z0 - 1 < o.end && o.begin < last + 1) << "coins at " << z0 << " inside a " << o.name;
            }
    }
    EXPECT_EQ(patterns, (std::set<int>{1, 2, 3}));
}

// Adds nothing to the fixture; a separate name lets its tests run on another list of levels.
class KeyLevel : public ShippedLevel {};

TEST_P(KeyLevel, KeyFloatsWhereThePlayerMayBeBig) {
    // With the chest at 200, a bridge that ends at 150 passes and one that ends at 151 fails.
    for (const Piece& p : layout.pieces)
        EXPECT_FALSE(p.kind == PieceKind::Bridge && p.end > chest - kKeyReach)
            << "a bridge at " << p.begin << " lies under the key's reach before the chest at " << chest;
}

// The end of Range is exclusive, hence the + 1. The lambda names each case after its file, so a
// failure shows which level to look at.
INSTANTIATE_TEST_SUITE_P(Files, ShippedLevel, ::testing::Range(1, kLevelFileCount + 1),
                         [](const auto& p) { return "Level_" + std::to_string(p.param); });
// Asks LevelHasKey for each file number, so the key tests follow that rule without a list of their
// own.
std::vector<int> KeyLevels() {
    std::vector<int> out;
    for (int n = 1; n <= kLevelFileCount; ++n)
        if (LevelHasKey(n)) out.push_back(n);
    return out;
}
INSTANTIATE_TEST_SUITE_P(Files, KeyLevel, ::testing::ValuesIn(KeyLevels()),
                         [](const auto& p) { return "Level_" + std::to_string(p.param); });

// The teaching order: each thing first appears on its own level, and the strip shows every icon.
TEST(Progression, EachThingIsIntroducedOnItsLevelAndEveryBlockHasARaceAndACoinLevel) {
    // All files are loaded first, and the test ends at the first that fails, so files[n - 1]
    // exists for every level number n used below.
    std::vector<LevelFile> files;
    for (int n = 1; n <= kLevelFileCount; ++n) {
        files.push_back(LoadShipped(n));
        ASSERT_TRUE(files.back().ok()) << files.back().error;
    }
    auto kind = [&](int n) { return At(files[n - 1], E::Kind)[0]; };
    // Returns the lowest level for which uses is true, or 0 if there is none. The expected levels
    // are all at least 1, so a thing that never appears fails as well.
    auto firstUse = [&](auto uses) {
        for (int n = 1; n <= kLevelFileCount; ++n)
            if (uses(files[n - 1], n)) return n;
        return 0;
    };
    // The returned predicate outlives this call, so e is captured by value; a reference to the
    // parameter would dangle.
    auto entry = [](LevelEntry e) { return [e](const LevelFile& f, int) { return !At(f, e).empty(); }; };
    const struct {
        const char* thing;
        int level;
        int first;
    } introduced[] = {
        {"gems", 1, firstUse([&](const LevelFile&, int n) { return kind(n) == kCoinLevel; })},
        {"walls", 2, firstUse(entry(E::Walls))},
        {"bridges", 4, firstUse(entry(E::Bridges))},
        {"jump zones", 5, firstUse(entry(E::JumpZones))},
        {"mini cars", 6, firstUse(entry(E::MiniCars))},
        {"big cars", 6, firstUse(entry(E::BigCars))},
        {"the race", 7, firstUse([&](const LevelFile&, int n) { return kind(n) == kRaceLevel; })},
        {"stairs", 7, firstUse(entry(E::Stairs))},
        {"water", 8, firstUse(entry(E::WaterSections))},
        {"small bots", 9, firstUse(entry(E::BotHolders))},
        {"speed boosts", 10, firstUse(entry(E::SpeedBoosts))},
        {"barriers", 11, firstUse(entry(E::Barriers))},
        {"spinners", 12, firstUse([](const LevelFile& f, int) {
             return !At(f, E::CircleSpinners).empty() || !At(f, E::TripleSpinners).empty(); })},
        {"curves", 14, firstUse(entry(E::CurvedSections))},
    };
    for (const auto& i : introduced) EXPECT_EQ(i.first, i.level) << i.thing;

    EXPECT_NE(kind(1), kRaceLevel) << "level 1 cannot be lost";
    EXPECT_TRUE(At(files[0], E::Bridges).empty()) << "level 1 cannot be lost";
    // The first five levels are exempt. The inner loop reads five levels from each start, so the
    // number of files has to be a multiple of five, or the last block would index past the end of
    // files.
    for (int block = 6; block <= kLevelFileCount; block += 5) {
        std::set<int> kinds;
        for (int n = block; n < block + 5; ++n) kinds.insert(kind(n));
        EXPECT_TRUE(kinds.count(kRaceLevel) && kinds.count(kCoinLevel)) << "levels " << block << " to " << block + 4;
    }
}

}  // namespace
}  // namespace gulliver::levels_test
