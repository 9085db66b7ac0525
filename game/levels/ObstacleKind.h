#pragma once
// The kinds of piece a level places (ObstacleKind, beside the entries in Road.h), one row each
// (ObstacleKind.cpp): the level-file entry that holds it, its names, its colour on the editor's
// palette and map, how the play scene lays it and how far along the road it reaches. Everything
// that goes through the kinds reads them here; a new kind is a row, its template and model, and
// its behaviour.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/levels/Road.h"

namespace gulliver {

// How the values of a kind's entry place it.
enum class Laid {
    ByZ,        // one copy at each z (and one on the bot's lane in a race)
    Section,    // a road section before each tile number
    CoinGroup,  // pairs (pattern, z); coin levels only
    Chest,      // the one chest at the first value, with the key before it
};

// How far along the run a kind reaches from the z it is placed at.
struct Footprint {
    float from = 0, to = 0;  // relative to the placement's z
};

struct ObstacleKindInfo {
    ObstacleKind kind;
    std::string_view code;   // in object names: "kindBigCar"
    std::string_view name;   // in messages: "the big car"
    std::string_view label;  // on the palette and the map
    LevelEntry entry;        // the entry its values go in
    glm::vec4 color;         // on the palette and the map
    Laid laid;
    // The play scene builds the kinds laid by z and the chest one after another in this order
    // (0: built with the road or the coins); a copy made in another order would step in another.
    int buildStep = 0;
    // A copy laid by z stands at the template's own height (keepY) or at y, turned by turn
    // (Euler degrees) when turned, else as the template is; the bot's copy at x = botX.
    bool keepY = false;
    float y = 0;
    bool turned = false;
    glm::vec3 turn{0};
    float botX = -13;
    // On the editor's map: half the width of its box (0: the lane's), drawn off the lane by the
    // spinners' offset (their hub stands beside the road).
    float mapHalfWidth = 3;
    bool mapOffLane = false;
    // Its reach along the run as the templates build it, from assets/tuning.json and
    // assets/tuning_characters.json (sections have none: their length is the road's).
    Footprint (*footprint)() = nullptr;
};

const ObstacleKindInfo& InfoOf(ObstacleKind k);
const std::array<ObstacleKindInfo, kObstacleKindCount>& AllObstacleKinds();
// The kinds the play scene builds one after another (laid by z, and the chest), in build order.
const std::vector<const ObstacleKindInfo*>& KindsInBuildOrder();
// The kind of a palette id (1 ..); none for 0 or an unknown id.
std::optional<ObstacleKind> KindOfId(int id);

// Placed by a z along the road (objects), by a tile number (sections) or as coin groups.
bool IsSection(ObstacleKind k);
bool IsCoinGroup(ObstacleKind k);
int CoinPattern(ObstacleKind k);  // 1, 2 or 3 for the coin kinds

}  // namespace gulliver
