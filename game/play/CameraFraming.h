#pragma once
// How a camera frames the runner as it grows: a table of sizes, each with the camera's place
// and the point it looks at, both relative to the runner's feet in world units. Between two
// sizes the framing is blended, beyond the ends it stays at the nearest.
//
// And how far a camera has to step back along its line of sight to keep boxes (the runners)
// whole inside a rectangle of the screen, beyond its near plane.
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace gulliver {

struct CameraFraming {
    float size = 1;
    glm::vec3 offset{0.f};  // where the camera stands
    glm::vec3 look{0.f};    // what it looks at
};

// The framing at that size; the table is sorted by size and not empty.
CameraFraming FramingAt(const std::vector<CameraFraming>& table, float size);

// A box in the world, axis aligned.
struct WorldBox {
    glm::vec3 lo{0.f}, hi{0.f};
};

// A runner's room at its size: the figure (2 tall, feet at the origin) with its arms out and its
// hands over its head, so that no pose leaves it.
WorldBox RunnerRoom(const glm::vec3& feet, float size);

// The view a framing has to fit in: the drawn camera's lens on the current screen, and the
// part of the screen to keep clear of the HUD, in normalised screen units (-1 .. 1, y up;
// the rectangle holds the centre).
struct FramingLens {
    float fieldOfView = 60;  // vertical, degrees, for the portrait reference framing
    float aspect = 9.f / 16.f;
    float nearClip = 0.3f;
    glm::vec2 lo{-1.f}, hi{1.f};
};

// How far a camera at `eye` looking at `look` (world up) must step back, away from `look`, so
// that every box lies whole inside the lens's rectangle and at least `clearance` beyond its near
// plane. 0 when they already do.
float StepBackToFrame(const FramingLens& lens, const glm::vec3& eye, const glm::vec3& look,
                      std::span<const WorldBox> boxes, float clearance);

// Whether the box lies whole inside the lens's rectangle beyond the near plane, for a camera at
// `eye` looking at `look`; and whether any of it shows on the screen at all.
bool WholeInView(const FramingLens& lens, const glm::vec3& eye, const glm::vec3& look, const WorldBox& box);
bool PartlyInView(const FramingLens& lens, const glm::vec3& eye, const glm::vec3& look, const WorldBox& box);

}  // namespace gulliver
