#pragma once
// The tutorial hand of the first level: while its object is shown, the hand picture slides from
// its starting x to the mirror of it and back, 1 s each way, on game time. Every showing starts
// the slide again from the start.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"

namespace engine {
class RectTransform;
}

namespace gulliver {

class TutControl final : public engine::Component {
public:
    engine::Ref<engine::RectTransform> imgHand;  // the hand picture
    float localPosHand = 0;                      // its starting local x (x0)

    void OnEnable() override;
    void OnDisable() override;

    static constexpr float kSlideSeconds = 1;

private:
    engine::Coroutine StartTut();
    void Slide(float x);

    engine::CoroutineHandle tut_;  // the running slide
    bool direction_ = false;       // false: towards |x0|; true: back to x0
    bool startRead_ = false;       // localPosHand holds x0
};

}  // namespace gulliver
