#pragma once
// Easing curves: progress in [0, 1] to eased progress (overshooting curves leave [0, 1]).

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    OutBounce,
    OutElastic,
    Punch,  // goes out and comes back to the start
};

float Evaluate(Ease e, float t);

}  // namespace engine
