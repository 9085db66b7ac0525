#pragma once
// What lies around the road, per theme: the ground or sea far below it (drawn by the sky's pass),
// the things beside it that pass by (trees and houses, rocks and mesas, islands and boats), the
// crowds on their stands, and the clouds. Low-poly meshes made once and shared, as the road's.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/RenderSettings.h"

namespace engine {
class GameObject;
}

namespace gulliver::art {

// How far below the road the ground lies, and so where the side props stand.
inline constexpr float kGroundHeight = -22.f;

enum class Prop { Big, Small, Far };  // a tall landmark, a low one, one for the far distance

// The theme's sky with its ground: a copy of `sky` (the theme's gradient) with the ground's
// colours, its bottom colour the ground's far haze so the fog melts things into the ground.
std::shared_ptr<engine::SkyMaterial> WithGround(const engine::SkyMaterial& sky, int theme);

// One side prop of the theme under parent (standing on its origin); variant picks among the
// theme's kinds and colours.
void BuildProp(engine::GameObject& parent, int theme, Prop kind, std::uint32_t variant);
// A stand beside the road for a crowd: its top at the parent's origin, `length` along z.
void BuildStand(engine::GameObject& parent, int theme, float length);
// One spectator (feet at the origin, about 1.5 tall) in one of a few shirt colours.
void BuildFan(engine::GameObject& parent, std::uint32_t variant);
// A puffy low-poly cloud about 12 units across.
void BuildCloud(engine::GameObject& parent, std::uint32_t variant);

}  // namespace gulliver::art
