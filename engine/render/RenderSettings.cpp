#include "engine/render/RenderSettings.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

glm::vec3 SkyMaterial::ColorAt(const glm::vec3& direction) const {
    const float elevation = glm::degrees(std::asin(glm::clamp(glm::normalize(direction).y, -1.f, 1.f)));
    if (elevation >= 0.f)
        return glm::mix(horizon, top, glm::smoothstep(0.f, glm::max(topElevation, 1e-3f), elevation));
    return glm::mix(horizon, bottom, glm::smoothstep(0.f, glm::max(bottomElevation, 1e-3f), -elevation));
}

void RenderSettings::Reset() {
    skybox = nullptr;
    fog = true;
    fogStartDistance = 60.f;
    fogEndDistance = 160.f;
    ambientLight = {0.5f, 0.53f, 0.6f};
}

}  // namespace engine
