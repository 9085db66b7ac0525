#pragma once
// The scene's sun: a directional light shining along its object's forward (+z) axis. With
// several, the oldest enabled one shines; with none, only the ambient light is left.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Registry.h"

namespace engine {

class Light final : public Component {
public:
    ~Light() override { Registry<Light>::Remove(this); }

    glm::vec3 color{1.f, 0.97f, 0.92f};
    float intensity = 0.6f;

    void OnEnable() override { Registry<Light>::Add(this); }
    void OnDisable() override { Registry<Light>::Remove(this); }

    static Light* main();

private:
    friend class Registry<Light>;
    int registryIndex_ = -1;
};

}  // namespace engine
