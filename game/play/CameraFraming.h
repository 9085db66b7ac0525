#pragma once
// How a camera frames the runner as it grows: a table of sizes, each with the camera's place
// and the point it looks at, both relative to the runner's feet in world units. Between two
// sizes the framing is blended, beyond the ends it stays at the nearest.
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

}  // namespace gulliver
