#pragma once
// A small car that a big character flings over its head.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace gulliver {

class MiniCar : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rg;  // the car's body; kinematic until thrown
    bool isAnimPlay = false;            // no character has started the throw for this car yet

    void Start() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionStay(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;

private:
    void StartThrow(bool byBot);
    void ThrowCar();

    // Each contact schedules one throw: one push per step of a long contact rockets the car.
    bool playerThrowAsked = false;
    bool botThrowAsked = false;
    bool thrown = false;  // the first throw has come
};

}  // namespace gulliver
