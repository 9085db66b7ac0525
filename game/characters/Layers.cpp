#include "game/characters/Layers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace gulliver::layers {

void MakeDebris(engine::GameObject& go) {
    // The world's layer matrix outlives scene loads; setting it again changes nothing.
    engine::Physics::IgnoreLayerCollision(Debris, Runner);
    go.layer(Debris);
    for (engine::Transform* child : go.transform().children()) MakeDebris(child->gameObject());
}

}  // namespace gulliver::layers
