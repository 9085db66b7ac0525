#pragma once
// The scene's sky, fog and ambient light. Reset to these defaults whenever a scene is built, so
// each scene's builder states its own.
#include <memory>

#include <glm/glm.hpp>

namespace engine {

// A gradient sky, by the height of the view direction above the horizon.
struct SkyMaterial {
    glm::vec3 top{0.33f, 0.62f, 0.98f};       // at and above topElevation
    glm::vec3 horizon{0.80f, 0.92f, 1.f};
    glm::vec3 bottom{0.62f, 0.75f, 0.88f};    // at and below -bottomElevation
    float topElevation = 35.f;                // degrees
    float bottomElevation = 15.f;             // degrees

    glm::vec3 ColorAt(const glm::vec3& direction) const;  // the same gradient the shaders draw
    static float ElevationSine(float degrees);             // the gradient runs over the sine
};
using SkyPtr = std::shared_ptr<const SkyMaterial>;

struct RenderSettings {
    static inline SkyPtr skybox;  // null: the camera's background colour fills the view
    // Linear distance fog towards the sky's colour behind the object, so far things melt into it.
    static inline bool fog = true;
    static inline float fogStartDistance = 60.f;
    static inline float fogEndDistance = 160.f;
    static inline glm::vec3 ambientLight{0.5f, 0.53f, 0.6f};

    static void Reset();
};

}  // namespace engine
