#pragma once
// A bridge that gives way: when a runner too big for it drops through, its planks come loose
// and fall, those under the runner first and the rest in a wave along the bridge.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace gulliver {

class BridgeCollapse final : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> deck;                 // what the runners walk on, gone once it gives way
    std::vector<engine::Ref<engine::GameObject>> planks;   // drawn planks, each loosed as one piece
    float plankMass = 0.5f;
    float waveSpeed = 40;     // units a second the break runs along the bridge from the runner
    float fallSeconds = 3;    // a loose plank is gone this long after it came loose

    // The runner standing at `at` drops through: the deck goes and the planks follow.
    void GiveWay(const glm::vec3& at);
    bool givenWay() const { return since_ >= 0; }

    void FixedUpdate() override;

private:
    void Loosen(engine::GameObject& plank, int index);

    glm::vec3 at_{0.f};
    float since_ = -1;            // seconds since it gave way; below 0 while it holds
    std::vector<float> looseAt_;  // per plank: when it came loose, below 0 until then
};

}  // namespace gulliver
