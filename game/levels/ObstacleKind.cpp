/*
 * Keeps one constant row per placeable kind and answers lookups from it: by kind, by palette id or
 * in build order. The lookups by kind index with the kind's value, so the rows must follow the
 * enum, which a compile-time check enforces. The footprints are functions rather than numbers, so
 * the table can be constexpr while the tuning is asked for only when a caller wants a reach.
 */
#include "game/levels/ObstacleKind.h"

#include <algorithm>
#include <cmath>

#include "game/data/Tuning.h"

namespace gulliver {

namespace {

using K = ObstacleKind;
using E = LevelEntry;

float Num(const char* path) { return Tuning::Float(path); }
// The z of a size is its extent along the run.
float Depth(const char* path) { return Tuning::Vec3(path).z; }

// One row per kind, in palette order (the palette ids are the kinds' values).
constexpr std::array<ObstacleKindInfo, kObstacleKindCount> kKinds = {{
    {.kind = K::Wall, .code = "Wall", .name = "wall", .label = "WALL", .entry = E::Walls,
     .color = {0.93f, 0.45f, 0.30f, 1}, .laid = Laid::ByZ, .buildStep = 1, .turned = true, .mapHalfWidth = 0,
     // The blocking shape is a little proud of the bricks.
     .footprint = [] { return Footprint{0, Depth("characters.wall.piece") + 0.1f}; }},
    {.kind = K::BigCar, .code = "BigCar", .name = "big car", .label = "BIG CAR", .entry = E::BigCars,
     .color = {0.30f, 0.50f, 0.95f, 1}, .laid = Laid::ByZ, .buildStep = 2,
     .footprint = [] {
         // Ramp and body stand end to end along the run, so the reach is their sum: a ramp of 3
         // and a body of 5 give 0 to 8.
         const float body = Depth("characters.bigCar.body");
         return Footprint{0, Num("characters.bigCar.rampLength") + body};
     }},
    {.kind = K::MiniCar, .code = "MiniCar", .name = "mini car", .label = "MINI CAR", .entry = E::MiniCars,
     .color = {0.45f, 0.75f, 1.00f, 1}, .laid = Laid::ByZ, .buildStep = 3,
     .footprint = [] { return Footprint{0, Depth("characters.miniCar.size")}; }},
    {.kind = K::BotHolder, .code = "BotHolder", .name = "bot crowd", .label = "BOTS", .entry = E::BotHolders,
     .color = {0.65f, 0.45f, 0.85f, 1}, .laid = Laid::ByZ, .buildStep = 5, .keepY = true,
     // The crowd waits in rows of three just past the zone.
     .footprint = [] {
         const float zone = Depth("characters.botHolder.zone");
         // Dividing by 3.f keeps the fraction for ceil, so a part-filled last row counts: 7 bots
         // make 3 rows. The last row then stands 1 + 1.8 * 2 = 4.6 past the zone's depth, and the
         // scaled capsule radius added below covers the far side of its bots.
         const float rows = std::ceil(Num("characters.smallBot.count") / 3.f);
         return Footprint{0, zone + 1.f + 1.8f * (rows - 1) +
                                 Num("characters.smallBot.size") * Num("characters.player.capsuleRadius")};
     }},
    {.kind = K::JumpZone, .code = "JumpZone", .name = "jump zone", .label = "JUMP", .entry = E::JumpZones,
     .color = {0.35f, 0.85f, 0.45f, 1}, .laid = Laid::ByZ, .buildStep = 10, .y = 0.2f, .turned = true,
     .footprint = [] { return Footprint{0, Depth("play.jumpZone.size")}; }},
    {.kind = K::CircleSpin, .code = "CircleSpin", .name = "circle spinner", .label = "SPIN 1",
     .entry = E::CircleSpinners, .color = {0.95f, 0.35f, 0.55f, 1}, .laid = Laid::ByZ, .buildStep = 7,
     .keepY = true, .botX = -11, .mapOffLane = true,
     .footprint = [] { return Footprint{-Num("play.circleSpin.armLength") / 2, Num("play.circleSpin.armLength") / 2}; }},
    {.kind = K::TripleSpin, .code = "TripleSpin", .name = "triple spinner", .label = "SPIN 3",
     .entry = E::TripleSpinners, .color = {0.85f, 0.25f, 0.40f, 1}, .laid = Laid::ByZ, .buildStep = 8,
     .keepY = true, .botX = -11, .mapOffLane = true,
     .footprint = [] { return Footprint{-Num("play.trippleSpin.armLength"), Num("play.trippleSpin.armLength")}; }},
    {.kind = K::Barrier, .code = "Barrier", .name = "barrier", .label = "BAR", .entry = E::Barriers,
     .color = {0.95f, 0.80f, 0.20f, 1}, .laid = Laid::ByZ, .buildStep = 6, .mapHalfWidth = 0,
     // The posts are half a unit thick.
     .footprint = [] {
         // Half the bar's depth plus half a post, taken both ways because the barrier is centred
         // on its z: a bar 0.5 deep reaches 0.25 + 0.25 = 0.5 to each side.
         const float bar = Depth("play.barrier.barSize") / 2 + 0.25f;
         return Footprint{-bar, bar};
     }},
    {.kind = K::Stair, .code = "Stair", .name = "stair", .label = "STAIR", .entry = E::Stairs,
     .color = {0.70f, 0.55f, 0.40f, 1}, .laid = Laid::ByZ, .buildStep = 9, .keepY = true, .turned = true,
     .turn = {0, 90, 0},
     .footprint = [] { return Footprint{0, Num("play.stair.steps") * Num("play.stair.run") + Num("play.stair.top")}; }},
    {.kind = K::SpeedBoost, .code = "SpeedBoost", .name = "speed boost", .label = "BOOST", .entry = E::SpeedBoosts,
     .color = {0.20f, 0.90f, 0.85f, 1}, .laid = Laid::ByZ, .buildStep = 11, .keepY = true,
     .footprint = [] {
         // Centred on its z, so half the depth lies on each side: a size 4 deep gives -2 to 2.
         const float boost = Depth("play.speedBoost.size") / 2;
         return Footprint{-boost, boost};
     }},
    // Five coins three apart, or five one above the other. Groups may meet end to end.
    {.kind = K::CoinRow, .code = "CoinRow", .name = "coin row", .label = "COINS -", .entry = E::CoinGroups,
     .color = {1.00f, 0.85f, 0.25f, 1}, .laid = Laid::CoinGroup, .footprint = [] { return Footprint{0, 12}; }},
    {.kind = K::CoinRise, .code = "CoinRise", .name = "rising coins", .label = "COINS /", .entry = E::CoinGroups,
     .color = {1.00f, 0.78f, 0.20f, 1}, .laid = Laid::CoinGroup, .footprint = [] { return Footprint{0, 12}; }},
    {.kind = K::CoinColumn, .code = "CoinColumn", .name = "coin column", .label = "COINS |", .entry = E::CoinGroups,
     .color = {1.00f, 0.70f, 0.15f, 1}, .laid = Laid::CoinGroup, .footprint = [] { return Footprint{0, 0}; }},
    {.kind = K::Bridge, .code = "Bridge", .name = "bridge", .label = "BRIDGE", .entry = E::Bridges,
     .color = {0.62f, 0.42f, 0.25f, 1}, .laid = Laid::Section},
    {.kind = K::Water, .code = "Water", .name = "water", .label = "WATER", .entry = E::WaterSections,
     .color = {0.25f, 0.55f, 0.90f, 1}, .laid = Laid::Section},
    {.kind = K::Curve, .code = "Curve", .name = "curve", .label = "CURVE", .entry = E::CurvedSections,
     .color = {0.60f, 0.62f, 0.68f, 1}, .laid = Laid::Section},
    {.kind = K::Chest, .code = "Chest", .name = "chest", .label = "CHEST", .entry = E::Chest,
     .color = {1.00f, 0.65f, 0.10f, 1}, .laid = Laid::Chest, .buildStep = 4, .mapHalfWidth = 2,
     .footprint = [] { return Footprint{-Depth("play.chest.triggerSize"), Depth("play.chest.size")}; }},
}};

// Row k - 1 is kind k: the palette ids, InfoOf and the level files rely on it.
constexpr bool RowsInKindOrder() {
    // Kinds count from 1 and rows from 0, so row 0 must hold kind 1. A row left out at the end of
    // the list would have kind 0 and fail here too.
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (static_cast<size_t>(kKinds[i].kind) != i + 1) return false;
    return true;
}
// Stops the build when a row is added or moved without the enum to match.
static_assert(RowsInKindOrder(), "the rows of kKinds are in the order of ObstacleKind");

}  // namespace

// Sections have a null footprint in these rows, so a caller tests the pointer before calling it.
const std::array<ObstacleKindInfo, kObstacleKindCount>& AllObstacleKinds() { return kKinds; }

// k must be one of the listed kinds: nothing is checked here, and 0 would wrap to a huge index.
// Raw ids go through KindOfId first.
const ObstacleKindInfo& InfoOf(ObstacleKind k) { return kKinds[static_cast<size_t>(k) - 1]; }

const std::vector<const ObstacleKindInfo*>& KindsInBuildOrder() {
    // Built on the first call and kept. The pointers stay good because kKinds lives as long as the
    // program.
    static const std::vector<const ObstacleKindInfo*> order = [] {
        std::vector<const ObstacleKindInfo*> v;
        // Coin groups and sections have step 0 and drop out, which leaves 11 kinds. The chest,
        // last in the table, comes fourth here.
        for (const ObstacleKindInfo& k : kKinds)
            if (k.buildStep > 0) v.push_back(&k);
        // The steps are distinct, so any sort gives the one order (the browser's libc++ 13 has no ranges::sort).
        std::sort(v.begin(), v.end(), [](const ObstacleKindInfo* a, const ObstacleKindInfo* b) { return a->buildStep < b->buildStep; });
        return v;
    }();
    return order;
}

std::optional<ObstacleKind> KindOfId(int id) {
    // A kind returned from here can index the rows: id 17 is the chest, the last one, and 18 gives
    // nothing.
    if (id < 1 || id > kObstacleKindCount) return std::nullopt;
    return static_cast<ObstacleKind>(id);
}

bool IsSection(ObstacleKind k) { return InfoOf(k).laid == Laid::Section; }

bool IsCoinGroup(ObstacleKind k) { return InfoOf(k).laid == Laid::CoinGroup; }

// Counts from the first coin kind, so the three must stay neighbours in the enum: CoinRise is 12
// and CoinRow 11, and 12 - 11 + 1 = 2. For other kinds the result means nothing, so test
// IsCoinGroup first.
int CoinPattern(ObstacleKind k) { return static_cast<int>(k) - static_cast<int>(K::CoinRow) + 1; }

}  // namespace gulliver
