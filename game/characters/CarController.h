#pragma once
// A big car: any contact with the player shoves it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace gulliver {

class CarController : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> carRigid;  // the car's body
    engine::RigidbodyConstraints rg = engine::RigidbodyConstraints::None;  // given to the body when pushed

    void OnCollisionEnter(const engine::Collision& c) override;
    void PushCar();

private:
    bool pushed = false;  // the run's log names each car once
};

}  // namespace gulliver
