#pragma once
// A water section: a small player wades through it, a big one walks over its second floor.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
}

namespace gulliver {

class WaterController : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> box1;  // first floor, switched off under a big player
    engine::Ref<engine::BoxCollider> box2;  // second floor, switched on under a big player

    void OnCollisionEnter(const engine::Collision& c) override { SwitchFloor(c); }
    void OnCollisionStay(const engine::Collision& c) override { SwitchFloor(c); }
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SwitchFloor(const engine::Collision& c);
};

}  // namespace gulliver
