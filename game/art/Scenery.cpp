/*
 * Fills the sides of a level's road with scenery once, then animates the crowds and the world's
 * bend each frame. Start takes the theme, the road and the level number from the game's globals,
 * swaps in a sky with ground and hands the rest to Lay, which keeps the road and runs the props
 * pass before the stands pass. Both passes draw from one generator, so adding, dropping or
 * reordering a draw shifts everything placed after it. Update reads back what Lay left behind: the
 * road for the bend and the fan list for cheering and fleeing.
 */
#include "game/art/Scenery.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "game/art/SceneryModels.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataUseInGame.h"
#include "game/levels/ReadData.h"
#include "game/play/GameManager.h"
#include "game/play/WorldCurve.h"

namespace gulliver {

namespace {

constexpr float kRoadHalf = 4.f;      // the road's half width
constexpr float kBotLaneLeft = -17.f;  // the bot's lane's far edge in a race
constexpr float kGiant = 6.f;          // the size the crowds run from (it breaks walls)

// Position, yaw in degrees and scale are all relative to the parent, so a fan placed under a stand
// is given in the stand's own coordinates.
engine::GameObject& Placed(engine::GameObject& parent, const char* name, const glm::vec3& at, float yaw, float scale) {
    engine::GameObject* go = engine::NewObject(name);
    go->transform().SetParent(&parent.transform(), false);
    go->transform().localPosition(at);
    go->transform().localRotation(engine::Euler(0, yaw, 0));
    go->transform().localScale(glm::vec3(scale));
    return *go;
}

}  // namespace

// The state moves on by a fixed step and the result is a scramble of it, so equal seeds give equal
// sequences. The arithmetic is unsigned and relies on wrapping at 64 bits.
std::uint64_t SceneryRandom::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Shifting by 40 keeps the top 24 bits, as many as a float holds exactly, and dividing by 2^24
// makes a share from 0 to just under 1. For Range(11, 18), a middle draw of 2^23 gives 11 + 7 *
// 0.5 = 14.5.
float SceneryRandom::Range(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

void Scenery::Start() {
    const ReadData* rd = ReadData::Instance;
    const GameManager* gm = GameManager::Instance.get();
    const int theme = DataUseInGame::gameData.material;
    // The sky is checked here because the next line dereferences it. After this return the road
    // and fan lists stay empty, and Update still runs.
    if (!rd || !gm || theme < 1 || theme > 3 || !engine::RenderSettings::skybox) return;  // no level was built
    engine::RenderSettings::skybox = art::WithGround(*engine::RenderSettings::skybox, theme);
    Lay(LayRoad(rd->listRoad), theme, gm->haveBot, static_cast<std::uint32_t>(DataUseInGame::gameData.userLevel));
}

// Objects, counters and fans are added to what is already there, so a second call would lay a
// second set over the first.
void Scenery::Lay(const std::vector<RoadPiece>& road, int theme, bool race, std::uint32_t seed) {
    road_ = road;
    // The same level number always starts the same sequence. The added one keeps level 0 from
    // multiplying the constant down to zero.
    SceneryRandom rng(0x5CE7E11ull * (seed + 1));
    const float end = road.empty() ? kRoadStart : road.back().z1;
    LayProps(kRoadStart - 80.f, end + 220.f, theme, race, rng);
    LayStands(road, theme, race, rng);
}

void Scenery::LayProps(float z0, float z1, int theme, bool race, SceneryRandom& rng) {
    engine::GameObject& root = gameObject();
    const float y = art::kGroundHeight;
    for (int side : {1, -1}) {
        // The inner edge for props: 12 on the right, -12 on the left, or -24 on the left in a race
        // to clear the bot's lane. Offsets are multiplied by side, so they lead away from the
        // road.
        const float near = side > 0 ? kRoadHalf + 8.f : (race ? kBotLaneLeft - 7.f : -kRoadHalf - 8.f);
        for (float z = z0 + rng.Range(0, 8); z < z1; z += rng.Range(11.f, 18.f)) {
            const bool big = rng.Range(0, 1) < 0.4f;
            // Big props start 6 units further out than small ones: on the right they stand at x 18
            // to 38, the small ones at 12 to 24.
            const float x = near + static_cast<float>(side) * (big ? rng.Range(6.f, 26.f) : rng.Range(0.f, 12.f));
            auto& p = Placed(root, "SceneryProp", {x, y, z}, rng.Range(0, 360), rng.Range(0.8f, 1.2f) * (big ? 1.15f : 1.f));
            art::BuildProp(p, theme, big ? art::Prop::Big : art::Prop::Small, static_cast<std::uint32_t>(rng.Next() >> 33));
            ++props;
        }
        // The far distance: bigger landmarks, fewer.
        for (float z = z0 + rng.Range(0, 30); z < z1 + 150.f; z += rng.Range(26.f, 44.f)) {
            const float x = near + static_cast<float>(side) * rng.Range(40.f, 85.f);
            auto& p = Placed(root, "SceneryFar", {x, y, z}, rng.Range(0, 360), rng.Range(1.3f, 2.f));
            art::BuildProp(p, theme, art::Prop::Far, static_cast<std::uint32_t>(rng.Next() >> 33));
            ++props;
        }
    }
    for (float z = z0 + rng.Range(0, 30); z < z1 + 200.f; z += rng.Range(60.f, 100.f)) {
        const float side = rng.Range(0, 1) < 0.5f ? -1.f : 1.f;
        const glm::vec3 at{side * rng.Range(40.f, 110.f), rng.Range(30.f, 60.f), z};
        auto& c = Placed(root, "SceneryCloud", at, rng.Range(-20, 20), rng.Range(1.f, 2.2f));
        art::BuildCloud(c, static_cast<std::uint32_t>(rng.Next() >> 33));
        ++props;
    }
}

void Scenery::LayStands(const std::vector<RoadPiece>& road, int theme, bool race, SceneryRandom& rng) {
    if (road.empty()) return;
    engine::GameObject& root = gameObject();
    const float end = road.back().z1;
    // At the start, then every 80 units or so; the bot's lane keeps the left side in a race.
    for (float z = kRoadStart + 8.f; z < end - 10.f; z += rng.Range(110.f, 150.f)) {
        // The condition groups as (race or draw) ? right : left. In a race the draw is skipped, so
        // the same seed gives different numbers from here on than without a race.
        const float side = race || rng.Range(0, 1) < 0.5f ? 1.f : -1.f;
        const float length = 14.f;
        const glm::vec3 at{side * (kRoadHalf + 3.6f), 0.f, z + length / 2};
        // The stand keeps yaw 0 and scale 1, so the fans' local x runs along the world's. MoveFans
        // needs that for its outward direction.
        auto& stand = Placed(root, "SceneryStand", at, 0, 1);
        art::BuildStand(stand, theme, length);
        for (int k = 0; k < 7; ++k) {
            const glm::vec3 home{rng.Range(-1.6f, 1.6f), 0.f, rng.Range(-length / 2 + 1, length / 2 - 1)};
            auto& fan = Placed(stand, "SceneryFan", home, side > 0 ? -90.f : 90.f, rng.Range(0.9f, 1.15f));
            art::BuildFan(fan, static_cast<std::uint32_t>(rng.Next() >> 33));
            fans_.push_back({engine::Ref<engine::GameObject>(&fan), home, rng.Range(0, glm::two_pi<float>()), side});
            ++fans;
        }
    }
}

void Scenery::Update() {
    const float dt = engine::Time::deltaTime();
    clock_ += dt;
    const PlayerController* player = PlayerController::Instance.get();
    const float z = player ? player->transform().position().z : kRoadStart;
    const CurveBendTuning t;
    // Set anew each frame because the bend depends on where the player is; without a player it is
    // taken at the road's start.
    engine::RenderSettings::bend = {z + 2.f, CurveBendAt(road_, z, t), t.down};
    MoveFans(dt);
}

void Scenery::MoveFans(float dt) {
    const PlayerController* player = PlayerController::Instance.get();
    const glm::vec3 runner = player ? player->transform().position() : glm::vec3(0, 0, kRoadStart);
    const float size = player ? player->size() : 1.f;
    for (Fan& f : fans_) {
        engine::GameObject* go = f.go.get();
        if (!go) continue;
        const float dz = std::abs(go->transform().position().z - runner.z);
        // Skipped fans keep their last pose and their fled value until the runner is near again.
        if (dz > 120.f) continue;  // too far to be seen hopping
        // The reach grows with the runner: 28 units at size 6, 40 at size 10.
        const bool scared = size >= kGiant && dz < 10.f + 3.f * size;
        // Fleeing takes a third of a second, coming back about 1.7 seconds. The clamp keeps the
        // blends below between their two ends.
        f.fled = std::clamp(f.fled + (scared ? 3.f : -0.6f) * dt, 0.f, 1.f);
        // Cheering: quick hops, arms up; fleeing: a dash to the stand's far edge, low and fast.
        const float hop = std::max(0.f, std::sin(clock_ * 9.f + f.phase)) * (0.45f * (1 - f.fled) + 0.12f * f.fled);
        // In the stand's coordinates: the slab reaches 2.5 to each side, so the fan stops 0.3
        // short of the edge.
        const float edge = 2.2f * f.away;
        go->transform().localPosition({f.home.x + f.fled * (edge - f.home.x), f.home.y + hop, f.home.z});
        // The same yaw LayStands gave the fan. Change both together, or the fans will snap round
        // on their first update.
        const float facing = f.away > 0 ? -90.f : 90.f;
        go->transform().localRotation(engine::Euler(0, facing + 180.f * f.fled, 0));
    }
}

}  // namespace gulliver
