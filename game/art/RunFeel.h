#pragma once
// The weight of the runner's changes, drawn only: a burst of sparks and a flash of light when it
// grows, a kick of the lens on a big change of size, a shake when a wall breaks or a car is
// thrown (with brick chips flying both ways and forward), and the ground shaking under a
// giant's steps. It hears the run's events and moves the drawn view (RenderSettings'
// viewOffset and fieldOfViewOffset), never the camera or anything that plays; the reduced-motion
// setting stills the shakes and kicks (the bursts are thinned by the particles' own density).
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace gulliver {

class RunFeel final : public engine::Component {
public:
    static constexpr float kGiant = 7.f;        // from this size each step shakes the ground
    static constexpr float kBigChange = 1.5f;   // a change of size at least this kicks the lens

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // What the events and the runner ask for this frame (dt: game seconds); public for the tests.
    void Hear(std::string_view what);
    void Advance(float dt, float size, bool running, const glm::vec3& runner);

    glm::vec3 offset() const { return offset_; }
    float lensKick() const { return fov_; }

private:
    engine::Ref<engine::ParticleSystem> sparks_, chips_;
    int listener_ = -1;
    bool grew_ = false, broke_ = false;  // heard since the last frame
    float shake_ = 0, shakeAmp_ = 0;   // seconds of shake left, its size
    float fov_ = 0, fovSpeed_ = 0;     // the lens kick, a damped spring
    float flash_ = 0;                  // the light's burst, 1 fading to 0
    float lastSize_ = -1;
    float clock_ = 0, stepPhase_ = 0;
    glm::vec3 offset_{0.f};
    glm::vec3 ambient_{0.f};  // the scene's own ambient light, under the flash
};

}  // namespace gulliver
