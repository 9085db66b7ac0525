#pragma once
// Spins a UI object about its own z axis at a constant rate.
#include "engine/core/Component.h"

namespace gulliver {

class SelfRotateUI : public engine::Component {
public:
    float speed = 1;  // set in the scene

    void Update() override;

private:
    float degreesPerSecond = 30;
};

}  // namespace gulliver
