#pragma once
// The world around the level's road, made when the level is built: the theme's ground or sea far
// below (through the sky), the props that pass by at the sides, the clouds, and crowds on stands
// that cheer a runner and flee from a giant. Each frame it also sets the drawn world's bend for
// the curved sections ahead. Nothing here has a collider or touches the game's random numbers:
// its own generator, seeded by the level, places everything, so runs are as they were.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/levels/RoadLayout.h"

namespace gulliver {

// A small generator of its own (splitmix64), so the look never draws from the game's numbers.
class SceneryRandom {
public:
    explicit SceneryRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    float Range(float lo, float hi);  // lo .. hi
private:
    std::uint64_t state_;
};

class Scenery final : public engine::Component {
public:
    int props = 0;  // side props and clouds made
    int fans = 0;   // spectators on the stands

    void Start() override;
    void Update() override;

    // Lays the world for a road under `parent` (theme 1..3, race: the bot's lane to the left).
    void Lay(const std::vector<RoadPiece>& road, int theme, bool race, std::uint32_t seed);

private:
    struct Fan {
        engine::Ref<engine::GameObject> go;
        glm::vec3 home;     // its place on the stand
        float phase;        // of its cheering hops
        float away;         // +1 or -1: the way off the road
        float fled = 0;     // 0 cheering .. 1 run to the stand's far edge
    };
    void LayProps(float z0, float z1, int theme, bool race, SceneryRandom& rng);
    void LayStands(const std::vector<RoadPiece>& road, int theme, bool race, SceneryRandom& rng);
    void MoveFans(float dt);

    std::vector<RoadPiece> road_;
    std::vector<Fan> fans_;
    float clock_ = 0;  // its own seconds, for the crowds' hops
};

}  // namespace gulliver
