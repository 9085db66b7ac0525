#pragma once
// A wall of loose pieces: it stands until something big enough runs into it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class BoxCollider;
}  // namespace engine

namespace gulliver {

class WallBreak : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody>> boxRigid;  // the pieces; held until the wall breaks
    engine::Ref<engine::BoxCollider> box;                  // blocks the way while the wall stands

    void OnCollisionEnter(const engine::Collision& c) override { TryBreak(c); }
    void OnCollisionStay(const engine::Collision& c) override { TryBreak(c); }

private:
    void TryBreak(const engine::Collision& c);
    void Break();
    void LoosenPieces();  // a moment after the break: the pieces no longer touch the runners
};

}  // namespace gulliver
