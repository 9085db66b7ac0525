#pragma once
// A small bot of a holding zone: lunges at the player and dies under a big one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Rigidbody;
class Animator;
class CapsuleCollider;
}  // namespace engine

namespace gulliver {

class Bot : public engine::Component {
public:
    engine::TemplateRef deadParticle;         // played as a child on death
    engine::Ref<engine::Animator> anim;       // "run_lowerbody", "run_upperbody", "Die"
    engine::Ref<engine::Rigidbody> rigid;     // the small bot's body
    engine::Ref<engine::CapsuleCollider> box; // disabled on death

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& c) override;

private:
    void DeadState();
    void CheckCam() {}
};

}  // namespace gulliver
