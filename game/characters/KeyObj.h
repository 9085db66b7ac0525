#pragma once
// A treasure-hunt key floating over the road; the player picks it up by touching it.
#include "engine/core/Component.h"

namespace gulliver {

class KeyObj : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace gulliver
