#pragma once
// The moving parts of the pickups and the chest: things that turn and bob in the air, and the
// lid that opens when the chest's animator is switched on by a win.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace gulliver::art {

// Spins its object about the vertical and bobs it, on game time.
class Hover final : public engine::Component {
public:
    float degreesPerSecond = 90;
    float bobHeight = 0.15f;  // up and down from where it was placed
    float bobSeconds = 1.6f;  // one full bob
    float phase = 0;          // seconds, so neighbours do not move in step

    void Start() override;
    void Update() override;

private:
    glm::vec3 base_{0.f};
};

class ChestLid final : public engine::Component {
public:
    engine::Ref<engine::Animator> chestAnim;        // switched on when the chest is won
    engine::Ref<engine::GameObject> hinge;          // the lid turns about its x axis
    engine::Ref<engine::ParticleSystem> confetti;   // bursts as it opens
    float openDegrees = 110;
    float openSeconds = 0.6f;

    void Update() override;
    bool opening() const { return progress_ > 0; }

private:
    float progress_ = 0;  // 0 shut ... 1 open
};

}  // namespace gulliver::art
