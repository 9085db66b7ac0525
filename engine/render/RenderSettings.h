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

    // Ground or water far below, drawn by the sky's own pass: groundBelow right under the eye,
    // groundColor groundNear away, fading from there into the bottom colour by groundFade.
    bool ground = false;
    float groundHeight = -40.f;
    glm::vec3 groundBelow{0.65f, 0.85f, 0.5f};
    glm::vec3 groundColor{0.55f, 0.8f, 0.45f};
    float groundNear = 60.f;
    float groundFade = 420.f;

    glm::vec3 ColorAt(const glm::vec3& direction) const;  // the same gradient the shaders draw
    static float ElevationSine(float degrees);             // the gradient runs over the sine
};
using SkyPtr = std::shared_ptr<const SkyMaterial>;

// Drawn only, never simulated: the world bends sideways and down with the square of its
// distance past fromZ along +z (curvatures per unit squared), so the road ahead seems to turn.
struct WorldBend {
    float fromZ = 0.f, sideways = 0.f, down = 0.f;
    glm::vec3 Apply(const glm::vec3& p) const {
        const float d = p.z > fromZ ? p.z - fromZ : 0.f;
        return {p.x + sideways * d * d, p.y - down * d * d, p.z};
    }
};

struct RenderSettings {
    static inline SkyPtr skybox;  // null: the camera's background colour fills the view
    // Linear distance fog towards the sky's colour behind the object, so far things melt into it.
    static inline bool fog = true;
    static inline float fogStartDistance = 60.f;
    static inline float fogEndDistance = 160.f;
    static inline glm::vec3 ambientLight{0.5f, 0.53f, 0.6f};
    static inline WorldBend bend;
    // Added to the main camera's place and field of view when the frame is drawn: shakes and kicks
    // that leave the camera itself, and so anything that reads it, untouched.
    static inline glm::vec3 viewOffset{0.f};
    static inline float fieldOfViewOffset = 0.f;

    static void Reset();
};

}  // namespace engine
