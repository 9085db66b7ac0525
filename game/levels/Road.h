#pragma once
// One entry of a level file: its meaning is fixed by its position in the file.
#include <cstddef>
#include <vector>

namespace gulliver {

struct Road {
    int index = 0;
    std::vector<int> obstruct;  // absent in the file counts as no values

    bool operator==(const Road&) const = default;
};

// The positions of a level file's entries. Z values are along the run; tile numbers count the
// road tiles from 0 in the order they are laid.
enum class LevelEntry : std::size_t {
    RoadTiles = 0,   // first value: the number of road tiles
    Walls,           // z of each wall
    BigCars,         // z of each big car
    MiniCars,        // z of each mini car
    BotHolders,      // z of each bot holder
    Chest,           // first value: z of the treasure chest, also the race's finish distance
    JumpZones,       // z of each jump zone
    CircleSpinners,  // z of each circle spinner
    TripleSpinners,  // z of each triple spinner
    Kind,            // first value: the kind of level (LevelKind)
    Barriers,        // z of each barrier
    CoinGroups,      // pairs (pattern 1..3, z where the group begins); coin levels only
    Stairs,          // z of each stair
    SpeedBoosts,     // z of each speed boost
    Bridges,         // tile numbers before which a bridge is laid
    WaterSections,   // tile numbers before which a water section is laid
    CurvedSections,  // tile numbers before which a curved section is laid
    Count,           // a level file holds at least this many entries
};

// The kinds of piece the entries place, in the editor's palette order (its ids are the values);
// each has its row in ObstacleKind.cpp.
enum class ObstacleKind : int {
    Wall = 1,
    BigCar,
    MiniCar,
    BotHolder,
    JumpZone,
    CircleSpin,
    TripleSpin,
    Barrier,
    Stair,
    SpeedBoost,
    CoinRow,     // coin pattern 1
    CoinRise,    // coin pattern 2
    CoinColumn,  // coin pattern 3
    Bridge,
    Water,
    Curve,
    Chest,
};
inline constexpr int kObstacleKindCount = 17;

// The entries that need a first value.
inline constexpr LevelEntry kEntriesWithFirstValue[] = {LevelEntry::RoadTiles, LevelEntry::Chest, LevelEntry::Kind};

// The first value of the Kind entry. A race also needs the Kind entry's index to be kRaceIndex;
// any other combination plays as an ordinary level.
enum LevelKind : int { kOrdinaryLevel = 1, kRaceLevel = 2, kCoinLevel = 3 };
inline constexpr int kRaceIndex = 10;

// What the entry at a position holds, for messages: "walls", "the chest"; "unused" past the last.
constexpr const char* EntryMeaning(std::size_t position) {
    constexpr const char* kNames[] = {"road tiles",      "walls",          "big cars",     "mini cars",
                                      "bot holders",     "the chest",      "jump zones",   "circle spinners",
                                      "triple spinners", "the kind",       "barriers",     "coin groups",
                                      "stairs",          "speed boosts",   "bridges",      "water sections",
                                      "curved sections"};
    return position < static_cast<std::size_t>(LevelEntry::Count) ? kNames[position] : "unused";
}

inline const Road& EntryOf(const std::vector<Road>& list, LevelEntry e) { return list[static_cast<std::size_t>(e)]; }
inline Road& EntryOf(std::vector<Road>& list, LevelEntry e) { return list[static_cast<std::size_t>(e)]; }

}  // namespace gulliver
