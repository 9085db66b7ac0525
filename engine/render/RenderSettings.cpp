/*
 * Evaluates the sky gradient on the CPU and puts the scene-wide render settings back to their
 * starting values.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

float SkyMaterial::ElevationSine(float degrees) {
    // The clamp keeps the sine rising with the angle; the floor keeps smoothstep's two edges apart
    // when an elevation is 0.
    return std::max(std::sin(glm::radians(glm::clamp(degrees, 0.f, 90.f))), 1e-3f);
}

glm::vec3 SkyMaterial::ColorAt(const glm::vec3& direction) const {
    const float y = glm::normalize(direction).y;
    if (y >= 0.f) return glm::mix(horizon, top, glm::smoothstep(0.f, ElevationSine(topElevation), y));
    return glm::mix(horizon, bottom, glm::smoothstep(0.f, ElevationSine(bottomElevation), -y));
}

void RenderSettings::Reset() {
    skybox = nullptr;
    fog = true;
    fogStartDistance = 60.f;
    fogEndDistance = 160.f;
    ambientLight = {0.5f, 0.53f, 0.6f};
    bend = {};
    viewOffset = glm::vec3(0.f);
    fieldOfViewOffset = 0.f;
}

}  // namespace engine
