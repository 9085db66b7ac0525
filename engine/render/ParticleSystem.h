#pragma once
// Camera-facing particles: bursts and streams of small dots or flakes that fly, fall and fade.
// Simulated on game time in Update (so headless runs see the same counts), drawn by the renderer.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Registry.h"

namespace engine {

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec4 color;
    float size;
    float age;
    float lifetime;
    float angle;  // degrees, about the view axis
    float spin;   // degrees per second
};

class ParticleSystem final : public Component {
public:
    ~ParticleSystem() override { Registry<ParticleSystem>::Remove(this); }

    // Emission
    float duration = 1.f;         // seconds of emission per play
    bool loop = false;            // emission restarts after each duration until Stop
    bool playOnAwake = false;
    int burstCount = 10;          // emitted at once when playing starts
    float rateOverTime = 0.f;     // particles per second while emitting
    int maxParticles = 200;       // alive at once; more are not emitted
    // Each new particle
    float startLifetime = 1.f;    // seconds, jittered by lifetimeJitter (fraction)
    float lifetimeJitter = 0.3f;
    float startSpeed = 4.f;       // units per second, jittered by speedJitter (fraction)
    float speedJitter = 0.5f;
    float startSize = 0.3f;
    float endSizeFactor = 1.f;    // size at the end of life, as a factor of the start size
    float coneAngle = 30.f;       // degrees around the object's up axis; 180 sends them every way
    float emitRadius = 0.f;       // particles start inside this sphere around the object
    float gravityModifier = 0.f;  // times 9.81 down
    float drag = 0.f;             // fraction of speed lost per second
    float spinSpeed = 0.f;        // degrees per second, random sign and amount up to this
    std::vector<glm::vec4> colors{glm::vec4(1.f)};  // each particle picks one
    bool fadeOut = true;          // alpha falls to zero over the life
    bool square = false;          // flakes (confetti) instead of soft round dots

    // Fraction of every burst and stream emitted, for all systems (a reduced-motion setting lowers it).
    inline static float density = 1.f;

    void Play();   // restarts emission (and the burst)
    void Stop();   // stops emitting; live particles finish their lives
    void Clear();  // removes the live particles
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void OnEnable() override { Registry<ParticleSystem>::Add(this); }
    void OnDisable() override { Registry<ParticleSystem>::Remove(this); }
    void Update() override;

private:
    friend class Registry<ParticleSystem>;
    float Random01();
    int Dense(int count) const;
    void Advance(float dt);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float emitClock_ = 0.f;   // seconds into the current duration
    float emitCarry_ = 0.f;   // fraction of a particle owed by the rate
    std::uint32_t rng_ = 0;
    int registryIndex_ = -1;
};

// The game's effects, set on a fresh system.
namespace particles {
void Splash(ParticleSystem& ps);    // water drops thrown up, falling back
void Dust(ParticleSystem& ps);      // a low puff of dust at the feet
void Confetti(ParticleSystem& ps);  // colourful flakes over the chest
void Puff(ParticleSystem& ps);      // a small bot's death cloud
}  // namespace particles

}  // namespace engine
