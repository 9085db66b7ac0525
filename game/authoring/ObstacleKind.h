#pragma once
// The kinds of the authoring scene's palette: everything the level builder places, by the
// level-file entry that holds it.
#include <array>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "game/levels/Road.h"

namespace gulliver {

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

struct ObstacleKindInfo {
    ObstacleKind kind;
    std::string_view code;   // in object names: "kindBigCar"
    std::string_view name;   // in messages: "the big car"
    std::string_view label;  // on the palette and the map
    LevelEntry entry;        // the entry its values go in
    glm::vec4 color;
};

const ObstacleKindInfo& InfoOf(ObstacleKind k);
const std::array<ObstacleKindInfo, kObstacleKindCount>& AllObstacleKinds();
// The kind of a palette id (1 ..); none for 0 or an unknown id.
std::optional<ObstacleKind> KindOfId(int id);

// Placed by a z along the road (objects), by a tile number (sections) or as coin groups.
bool IsSection(ObstacleKind k);
bool IsCoinGroup(ObstacleKind k);
int CoinPattern(ObstacleKind k);  // 1, 2 or 3 for the coin kinds

}  // namespace gulliver
