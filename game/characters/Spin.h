#pragma once
// Turns a kinematic body about its own up axis at a steady rate: the spinners' arms.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace gulliver {

class Spin final : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> body;
    float degreesPerSecond = 90;

    void FixedUpdate() override;

private:
    float angle_ = 0;
};

}  // namespace gulliver
