#pragma once
// A small bot pushed off the road falls: nothing under it casts its shadow any more, and it
// takes the falling pose instead of running on in mid-air. (OutOfPlay removes it further down.)
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace gulliver {

class FallingOff final : public engine::Component {
public:
    // The road's top is at y = 0 and nothing a small bot stands on lies lower: this far below
    // it, its feet have left every floor.
    static constexpr float kBelowRoad = 0.5f;

    engine::Ref<engine::Animator> anim;       // takes "Fall"
    engine::Ref<engine::GameObject> shadow;   // the disc under its feet, hidden once it falls
    bool falling = false;                     // it has left the road for good

    void FixedUpdate() override;
};

}  // namespace gulliver
