#pragma once
// The zone that holds a crowd of small bots; the crowd lunges when the player comes in.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gulliver {

class Bot;

class BotHolder : public engine::Component {
public:
    std::vector<engine::Ref<Bot>> listBot;  // the small bots of this zone

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace gulliver
