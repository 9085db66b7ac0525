/*
 * Emits, moves and retires simple particles on the CPU. Play starts a run with a burst; each
 * Update then goes through Advance, which ages and moves the live particles before it emits new
 * ones by rate or by a looped burst. Emission and life end separately: emitting_ may drop while
 * particles live on, and playing_ drops in Advance once both are over. The presets at the end only
 * fill in settings.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// Xorshift: a state of zero would stay zero for good, so Emit seeds it before the first draw. The
// top 24 bits fit a float exactly, which keeps the result at or above 0 and below 1.
float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// At least one of a burst that had any, so a thinned effect is still seen.
int ParticleSystem::Dense(int count) const {
    if (count <= 0 || density >= 1.f) return count;
    // A burst of 12 at density 0.3 gives 3.6, cut to 3; at 0.05 it gives 0.6, cut to 0 and raised
    // to 1.
    return std::max(1, static_cast<int>(static_cast<float>(count) * std::max(density, 0.f)));
}

// Particles still alive from an earlier run stay and count towards maxParticles.
void ParticleSystem::Play() {
    playing_ = emitting_ = true;
    emitClock_ = emitCarry_ = 0.f;
    Emit(Dense(burstCount));
}

// Live particles play out their time.
void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // Own generator: effects must not shift the game's random draws.
    if (rng_ == 0) rng_ = static_cast<std::uint32_t>(instanceId() * 2654435761u) | 1u;
    if (particles_.capacity() < static_cast<size_t>(std::max(maxParticles, 0)))
        particles_.reserve(static_cast<size_t>(maxParticles));
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::quat rot = t.rotation();
    // The cosine bounds z: a cone of 35 degrees draws z between about 0.82 and 1, one of 180
    // degrees between -1 and 1, the whole sphere.
    const float cosCone = std::cos(glm::radians(std::clamp(coneAngle, 0.f, 180.f)));
    // Once maxParticles are alive the rest of the count is dropped, not kept for later.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        // A direction spread evenly over the cap of the cone around up.
        const float z = 1.f - Random01() * (1.f - cosCone);
        const float phi = Random01() * glm::two_pi<float>();
        // Rounding could take 1 - z * z just below zero, and the root would be NaN.
        const float r = std::sqrt(std::max(0.f, 1.f - z * z));
        const glm::vec3 dir = rot * glm::vec3(r * std::cos(phi), z, r * std::sin(phi));
        Particle p;
        p.position = origin + dir * (emitRadius * Random01());
        // A jitter of 0.2 scales the speed by 0.8 to 1.2.
        p.velocity = dir * startSpeed * (1.f + speedJitter * (Random01() * 2.f - 1.f));
        // With five colours a draw of 0.5 gives 2.5, so index 2; the min keeps the index inside
        // the list.
        p.color = colors.empty() ? glm::vec4(1.f)
                                 : colors[std::min(colors.size() - 1, static_cast<size_t>(Random01() * static_cast<float>(colors.size())))];
        p.size = startSize;
        p.age = 0.f;
        p.lifetime = std::max(0.05f, startLifetime * (1.f + lifetimeJitter * (Random01() * 2.f - 1.f)));
        p.angle = Random01() * 360.f;
        p.spin = spinSpeed * (Random01() * 2.f - 1.f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() { Advance(Time::deltaTime()); }

void ParticleSystem::Advance(float dt) {
    if (dt <= 0.f) return;
    const glm::vec3 gravity{0.f, -9.81f * gravityModifier, 0.f};
    // Clamped at zero: drag 3 over a step of 0.5 s would give -0.5 and throw the particles
    // backwards.
    const float keep = std::max(0.f, 1.f - drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal is cheap but order is not kept. i stays
            // put, as the one moved in has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        ++i;
    }

    if (emitting_) {
        emitClock_ += dt;
        if (rateOverTime > 0.f) {
            // The fraction carries over: a rate of 30 at 0.016 s adds 0.48 a step, so the third
            // step reaches 1.44, emits one and keeps 0.44. Unlike a burst, density 0 stops this
            // flow altogether.
            emitCarry_ += rateOverTime * std::clamp(density, 0.f, 1.f) * dt;
            const int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
        }
        if (emitClock_ >= duration) {
            if (loop) {
                emitClock_ = 0.f;
                Emit(Dense(burstCount));
            } else {
                emitting_ = false;
            }
        }
    }
    // Checked last, so a burst emitted in this same step keeps the system playing.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

namespace particles {

// Settings not listed here, such as drag and loop, keep the values they had.
void Splash(ParticleSystem& ps) {
    ps.duration = 0.2f;
    ps.burstCount = 24;
    ps.rateOverTime = 0.f;
    ps.startLifetime = 0.8f;
    ps.startSpeed = 6.f;
    ps.startSize = 0.35f;
    ps.endSizeFactor = 0.5f;
    ps.coneAngle = 35.f;
    ps.emitRadius = 0.6f;
    ps.gravityModifier = 1.5f;
    ps.colors = {{0.55f, 0.85f, 1.f, 0.95f}, {0.85f, 0.97f, 1.f, 0.95f}};
    ps.square = false;
}

void Dust(ParticleSystem& ps) {
    ps.duration = 0.3f;
    ps.burstCount = 12;
    ps.rateOverTime = 0.f;
    ps.startLifetime = 0.6f;
    ps.startSpeed = 1.8f;
    ps.startSize = 0.5f;
    ps.endSizeFactor = 2.2f;
    ps.coneAngle = 80.f;
    ps.emitRadius = 0.4f;
    ps.gravityModifier = 0.f;
    ps.drag = 2.f;
    ps.colors = {{0.93f, 0.88f, 0.80f, 0.7f}, {0.85f, 0.80f, 0.72f, 0.7f}};
    ps.square = false;
}

// At full density one run emits about 140: the burst of 80 plus 30 a second for 2 seconds, well
// under maxParticles.
void Confetti(ParticleSystem& ps) {
    ps.duration = 2.f;
    ps.loop = false;
    ps.burstCount = 80;
    ps.rateOverTime = 30.f;
    ps.maxParticles = 300;
    ps.startLifetime = 2.5f;
    ps.startSpeed = 9.f;
    ps.startSize = 0.35f;
    ps.endSizeFactor = 1.f;
    ps.coneAngle = 30.f;
    ps.emitRadius = 0.8f;
    ps.gravityModifier = 0.35f;
    ps.drag = 0.8f;
    ps.spinSpeed = 540.f;
    ps.colors = {{1.f, 0.27f, 0.38f, 1.f}, {1.f, 0.82f, 0.2f, 1.f}, {0.25f, 0.8f, 0.45f, 1.f},
                 {0.25f, 0.6f, 1.f, 1.f},  {0.8f, 0.4f, 1.f, 1.f}};
    ps.fadeOut = false;
    ps.square = true;
}

void Puff(ParticleSystem& ps) {
    ps.duration = 0.2f;
    ps.burstCount = 14;
    ps.rateOverTime = 0.f;
    ps.startLifetime = 0.5f;
    ps.startSpeed = 2.5f;
    ps.startSize = 0.45f;
    ps.endSizeFactor = 1.8f;
    ps.coneAngle = 180.f;
    ps.emitRadius = 0.3f;
    // Negative gravity makes the puff rise, at about 0.98 units per second squared before drag.
    ps.gravityModifier = -0.1f;
    ps.drag = 3.f;
    ps.colors = {{1.f, 1.f, 1.f, 0.9f}, {0.88f, 0.9f, 0.95f, 0.9f}};
    ps.square = false;
}

}  // namespace particles
}  // namespace engine
