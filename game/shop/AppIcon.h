#pragma once
// The game's icon, the one the desktop entry installs: the runner's model wearing the crown, on
// the road under the sky on a rounded tile, drawn through the pictures' rasteriser (no GL).
#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace gulliver::shop {

// The figure the icon draws, built in the current engine's scene.
engine::GameObject& BuildIconFigure();

// Straight RGBA, size x size, drawn at that size so small ones stay sharp.
std::vector<std::uint8_t> DrawAppIcon(engine::GameObject& figure, int size);

}  // namespace gulliver::shop
