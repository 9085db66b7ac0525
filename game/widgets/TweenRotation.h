#pragma once
// Swings a UI object about its own z axis between two angles and back, for as long as it is
// enabled: the win panel's multiplier arrow. Switched off, the object stays where it is.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/sched/Ease.h"

namespace gulliver {

class TweenRotation : public engine::Component {
public:
    float fromDeg = -80;  // counter-clockwise from the rest orientation
    float toDeg = 80;
    float duration = 1.2f;  // one way, seconds of game time
    engine::Ease ease = engine::Ease::InOutSine;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t tween_ = 0;
};

}  // namespace gulliver
