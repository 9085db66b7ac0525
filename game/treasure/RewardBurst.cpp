/*
 * Throws a pool of UI images out from one anchor point and lets them fall, spin and fade. Play
 * fills the pool, gives the pieces fresh random motion and sets age_ to zero, which is what wakes
 * Update. Update then moves them on game time until age_ reaches lifetime, and the hidden images
 * wait in the pool for the next burst.
 */
#include "game/treasure/RewardBurst.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace gulliver {

void RewardBurst::Play() {
    // Reduced motion: half the pieces (the spares stay hidden).
    const int shown = engine::ParticleSystem::density < 1.f
                          ? std::max(1, static_cast<int>(static_cast<float>(count) * engine::ParticleSystem::density))
                          : count;
    // The pool only grows, so a later burst creates images only if count was raised.
    while (static_cast<int>(pieces_.size()) < count) {
        engine::RectTransform* r = engine::NewUiObject("piece" + std::to_string(pieces_.size()), &transform());
        r->sizeDelta = {72, 72};
        auto* img = r->gameObject().AddComponent<engine::Image>();
        img->raycastTarget = false;
        pieces_.push_back({img, r, {}, 0});
    }
    for (size_t i = 0; i < pieces_.size(); ++i) {
        Piece& p = pieces_[i];
        if (!p.image || !p.rect) continue;
        const float a = engine::Random::Range(0.f, glm::two_pi<float>());
        const float v = speed * engine::Random::Range(0.35f, 1.f);
        // The extra 0.35 of speed lifts the whole spray: at speed 1400 the vertical starts lie
        // between -910 and 1890.
        p.velocity = {std::cos(a) * v, std::sin(a) * v + speed * 0.35f};
        p.spin = engine::Random::Range(-360.f, 360.f);
        if (!sprites.empty()) p.image->sprite = sprites[i % sprites.size()];
        // Also restores the alpha that the last burst faded out. colors must hold at least one
        // entry, since the index is taken modulo its size.
        p.image->color = colors[i % colors.size()];
        p.rect->anchoredPosition = {0, 0};
        // Drawn for every piece all the same: the game's random draws do not depend on the setting.
        p.image->gameObject().SetActive(static_cast<int>(i) < shown);
    }
    age_ = 0;
}

void RewardBurst::Update() {
    if (age_ >= lifetime) return;
    const float dt = engine::Time::deltaTime();
    age_ += dt;
    const float fade = std::max(0.f, 1.f - age_ / lifetime);
    for (Piece& p : pieces_) {
        if (!p.image || !p.rect) continue;
        // The frame that reaches lifetime hides the pieces; later frames return at the top.
        if (age_ >= lifetime) {
            p.image->gameObject().SetActive(false);
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.rect->anchoredPosition += p.velocity * dt;
        p.image->transform().localRotation(engine::Euler(0, 0, p.spin * age_));
        p.image->color.a = fade;
    }
}

}  // namespace gulliver
