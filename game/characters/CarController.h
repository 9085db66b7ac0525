#pragma once
// A big car: any contact with the player shoves it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace gulliver {

class CarController : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> carRigid;  // the car's body
    int rg = 0;                               // constraint flags given to the body when pushed

    void OnCollisionEnter(const engine::Collision& c) override;
    void PushCar();
};

}  // namespace gulliver
