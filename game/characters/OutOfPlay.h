#pragma once
// A loose piece that has fallen well below the road leaves the simulation: nothing down there
// reaches the race, and a body falling for ever is integrated and swept every step.
#include "engine/core/Component.h"

namespace gulliver {

class OutOfPlay final : public engine::Component {
public:
    static constexpr float kDepth = 100;  // this far below the road (y = 0) it is gone for good

    void FixedUpdate() override;
};

}  // namespace gulliver
