/*
 * Turns run events and jumps in the runner's size into short-lived view offsets, a light flash and
 * particle bursts. Hear only raises flags; LateUpdate calls Advance, which spends the flags, steps
 * the decays and leaves the results in members, and LateUpdate then copies them to the global
 * RenderSettings. Start has to store the ambient light before the first LateUpdate, since the
 * flash is added to that stored value and so never builds up from frame to frame.
 */
#include "game/art/RunFeel.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/characters/PlayerController.h"
#include "game/data/Config.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"

namespace gulliver {

namespace {

constexpr float kShakeTime = 0.35f;
constexpr float kFlashTime = 0.3f;

engine::ParticleSystem* Burst(engine::GameObject& parent, const char* name) {
    engine::GameObject* go = engine::NewObject(name);
    go->transform().SetParent(&parent.transform(), false);
    return go->AddComponent<engine::ParticleSystem>();
}

}  // namespace

void RunFeel::Awake() {
    sparks_ = Burst(gameObject(), "GrowSparks");
    engine::ParticleSystem& s = *sparks_;
    s.duration = 0.1f;
    s.burstCount = 40;
    s.maxParticles = 160;
    s.startLifetime = 0.6f;
    s.endSizeFactor = 0.3f;
    s.coneAngle = 180.f;
    s.drag = 3.f;
    s.square = true;
    s.spinSpeed = 300.f;
    s.colors = {{1.f, 0.84f, 0.2f, 1.f}, {1.f, 1.f, 0.85f, 1.f}, {1.f, 0.55f, 0.25f, 1.f}, {0.45f, 0.9f, 1.f, 1.f}};
    chips_ = Burst(gameObject(), "WallChips");
    engine::ParticleSystem& c = *chips_;
    c.duration = 0.1f;
    c.burstCount = 26;
    c.maxParticles = 120;
    c.startLifetime = 1.1f;
    c.startSize = 0.45f;
    c.coneAngle = 75.f;  // around forward and up: both sides and ahead
    c.gravityModifier = 1.6f;
    c.spinSpeed = 400.f;
    c.square = true;
    c.fadeOut = false;
    c.colors = {{1.f, 0.74f, 0.38f, 1.f}, {1.f, 0.84f, 0.52f, 1.f}, {0.86f, 0.52f, 0.30f, 1.f}};
    // Around a tilt from up towards forward: the chips go ahead of the runner as well as to each side.
    c.transform().localRotation(engine::Euler(35, 0, 0));
    // The callback holds a Ref instead of a bare this, so an event arriving after the component is
    // gone is dropped.
    engine::Ref<RunFeel> self(this);
    listener_ = RunLog::AddListener([self](double, std::string_view what) {
        if (self) self->Hear(what);
    });
}

void RunFeel::Start() { ambient_ = engine::RenderSettings::ambientLight; }

void RunFeel::OnDestroy() {
    if (listener_ >= 0) RunLog::RemoveListener(listener_);
    listener_ = -1;
    // These offsets are global: a shake or kick cut short would stay in the view if they were not
    // zeroed here.
    engine::RenderSettings::viewOffset = glm::vec3(0.f);
    engine::RenderSettings::fieldOfViewOffset = 0.f;
}

void RunFeel::Hear(std::string_view what) {
    // A flag, not a count: two growths heard before the next frame give one burst.
    if (what == RunLog::kGrow) grew_ = true;
    if (what == RunLog::kWallBroken || what == RunLog::kCarThrown) broke_ = true;
}

void RunFeel::LateUpdate() {
    const PlayerController* p = PlayerController::Instance.get();
    const GameManager* gm = GameManager::Instance.get();
    const bool running = p && p->run && gm && gm->isStart && !gm->isEnd;
    Advance(engine::Time::deltaTime(), p ? p->size() : 1.f, running, p ? p->transform().position() : glm::vec3(0.f));
    engine::RenderSettings::viewOffset = offset_;
    engine::RenderSettings::fieldOfViewOffset = fov_;
    engine::RenderSettings::ambientLight = ambient_ + glm::vec3(0.35f, 0.32f, 0.22f) * flash_;
}

void RunFeel::Advance(float dt, float size, bool running, const glm::vec3& runner) {
    const bool still = Config::GetReducedMotion();
    clock_ += dt;
    if (grew_) {
        flash_ = 1;
        if (sparks_) {
            sparks_->transform().position(runner + glm::vec3(0, size, 0));
            sparks_->startSpeed = 6.f + 2.2f * size;
            sparks_->startSize = 0.25f + 0.09f * size;
            sparks_->emitRadius = 0.4f * size;
            sparks_->Play();
        }
    }
    if (broke_) {
        // Set, not added, so breaks in quick succession restart the shake without piling it up. At
        // size 5 the amplitude is 0.35.
        shake_ = kShakeTime;
        shakeAmp_ = 0.15f + 0.04f * size;
        if (chips_) {
            chips_->transform().position(runner + glm::vec3(0, 0.6f * size, 0.6f * size));
            chips_->startSpeed = 5.f + 0.9f * size;
            chips_->startSize = 0.2f + 0.07f * size;
            chips_->Play();
        }
    }
    grew_ = broke_ = false;
    // The first call has lastSize_ at -1, so the starting size is no change. Later the difference
    // is per call: growth of 0.5 a frame never kicks, a jump of 2 takes 44 off the speed, and
    // jumps beyond 6 stop at 132.
    if (lastSize_ >= 0 && std::abs(size - lastSize_) >= kBigChange && !still)
        fovSpeed_ -= 22.f * std::min(std::abs(size - lastSize_), 6.f);  // a punch in, springing back
    lastSize_ = size;

    // The lens: a stiff damped spring back to rest.
    fovSpeed_ += (-260.f * fov_ - 22.f * fovSpeed_) * dt;
    // Moves by the speed just updated. With a kick of 44 and dt 0.02 the speed is damped to -24.64
    // and the offset becomes about -0.49.
    fov_ += fovSpeed_ * dt;
    // Both must be small, because the spring overshoots and crosses zero while still moving.
    if (std::abs(fov_) < 1e-3f && std::abs(fovSpeed_) < 1e-2f) fov_ = fovSpeed_ = 0;
    flash_ = std::max(0.f, flash_ - dt / kFlashTime);
    shake_ = std::max(0.f, shake_ - dt);

    offset_ = glm::vec3(0.f);
    // Returning only here lets the bursts, the flash and the shake's countdown go on under reduced
    // motion. Clearing the spring leaves no old kick to play when the setting is switched off.
    if (still) {
        fov_ = fovSpeed_ = 0;
        stepPhase_ = 0;
        return;
    }
    if (shake_ > 0) {
        // Squared below, so halfway through the shake a quarter of the amplitude is left.
        const float k = shake_ / kShakeTime;
        offset_ += shakeAmp_ * k * k * glm::vec3(std::sin(clock_ * 71.f), std::sin(clock_ * 53.f + 1.3f), 0.f);
    }
    if (running && size >= kGiant) {
        // Two steps a second, each a sharp thump that dies away.
        stepPhase_ += dt * 2.f;
        const float beat = std::pow(std::max(0.f, std::cos(glm::pi<float>() * stepPhase_)), 12.f);
        offset_.y -= beat * 0.03f * size;
    }
}

}  // namespace gulliver
