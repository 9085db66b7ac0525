/*
 * Runs a ping-pong tween from enable to disable, keeping its id so that it can be stopped.
 */
#include "game/widgets/TweenRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

namespace gulliver {

void TweenRotation::OnEnable() {
    engine::Transform& t = transform();
    t.localRotation(engine::Euler(0, 0, fromDeg));
    // The callback holds the transform by reference, so the tween must not outlive it.
    tween_ = engine::Tweens::Value(gameObject(), fromDeg, toDeg, duration,
                                   [&t](float deg) { t.localRotation(engine::Euler(0, 0, deg)); })
                 .setEase(ease)
                 .setLoop(engine::LoopType::PingPong)
                 .id();
}

void TweenRotation::OnDisable() {
    if (tween_) engine::Tweens::Kill(tween_);
    // Zero means no tween, so a second disable kills nothing.
    tween_ = 0;
}

}  // namespace gulliver
