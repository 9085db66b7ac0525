/*
 * Describes the placeable kinds in one fixed table and answers questions about a kind from it. A
 * palette id enters through KindOfId, which turns away bad numbers, and the kind it gives can then
 * be handed to InfoOf for names, level-file entry and colour.
 */
#include "game/authoring/ObstacleKind.h"

namespace gulliver {

namespace {

using K = ObstacleKind;
using E = LevelEntry;

// The rows stand in enum order, because InfoOf goes by position and does not look at the kind
// field. A row out of place gives its neighbours the wrong names and entries.
constexpr std::array<ObstacleKindInfo, kObstacleKindCount> kKinds = {{
    {K::Wall, "Wall", "wall", "WALL", E::Walls, {0.93f, 0.45f, 0.30f, 1}},
    {K::BigCar, "BigCar", "big car", "BIG CAR", E::BigCars, {0.30f, 0.50f, 0.95f, 1}},
    {K::MiniCar, "MiniCar", "mini car", "MINI CAR", E::MiniCars, {0.45f, 0.75f, 1.00f, 1}},
    {K::BotHolder, "BotHolder", "bot crowd", "BOTS", E::BotHolders, {0.65f, 0.45f, 0.85f, 1}},
    {K::JumpZone, "JumpZone", "jump zone", "JUMP", E::JumpZones, {0.35f, 0.85f, 0.45f, 1}},
    {K::CircleSpin, "CircleSpin", "circle spinner", "SPIN 1", E::CircleSpinners, {0.95f, 0.35f, 0.55f, 1}},
    {K::TripleSpin, "TripleSpin", "triple spinner", "SPIN 3", E::TripleSpinners, {0.85f, 0.25f, 0.40f, 1}},
    {K::Barrier, "Barrier", "barrier", "BAR", E::Barriers, {0.95f, 0.80f, 0.20f, 1}},
    {K::Stair, "Stair", "stair", "STAIR", E::Stairs, {0.70f, 0.55f, 0.40f, 1}},
    {K::SpeedBoost, "SpeedBoost", "speed boost", "BOOST", E::SpeedBoosts, {0.20f, 0.90f, 0.85f, 1}},
    {K::CoinRow, "CoinRow", "coin row", "COINS -", E::CoinGroups, {1.00f, 0.85f, 0.25f, 1}},
    {K::CoinRise, "CoinRise", "rising coins", "COINS /", E::CoinGroups, {1.00f, 0.78f, 0.20f, 1}},
    {K::CoinColumn, "CoinColumn", "coin column", "COINS |", E::CoinGroups, {1.00f, 0.70f, 0.15f, 1}},
    {K::Bridge, "Bridge", "bridge", "BRIDGE", E::Bridges, {0.62f, 0.42f, 0.25f, 1}},
    {K::Water, "Water", "water", "WATER", E::WaterSections, {0.25f, 0.55f, 0.90f, 1}},
    {K::Curve, "Curve", "curve", "CURVE", E::CurvedSections, {0.60f, 0.62f, 0.68f, 1}},
    {K::Chest, "Chest", "chest", "CHEST", E::Chest, {1.00f, 0.65f, 0.10f, 1}},
}};

}  // namespace

const std::array<ObstacleKindInfo, kObstacleKindCount>& AllObstacleKinds() { return kKinds; }

// The enum starts at 1 and the table at 0: Wall reads row 0 and Chest, 17, row 16. The range is
// not checked here, so a raw id goes through KindOfId first.
const ObstacleKindInfo& InfoOf(ObstacleKind k) { return kKinds[static_cast<size_t>(k) - 1]; }

std::optional<ObstacleKind> KindOfId(int id) {
    if (id < 1 || id > kObstacleKindCount) return std::nullopt;
    return static_cast<ObstacleKind>(id);
}

bool IsSection(ObstacleKind k) { return k == K::Bridge || k == K::Water || k == K::Curve; }

bool IsCoinGroup(ObstacleKind k) { return k == K::CoinRow || k == K::CoinRise || k == K::CoinColumn; }

// CoinRow is 11, so CoinColumn gives 13 - 11 + 1 = 3. The three coin kinds must stay consecutive,
// and the result means nothing for other kinds.
int CoinPattern(ObstacleKind k) { return static_cast<int>(k) - static_cast<int>(K::CoinRow) + 1; }

}  // namespace gulliver
