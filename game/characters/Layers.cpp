#include "game/characters/Layers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/OutOfPlay.h"

namespace gulliver::layers {

namespace {
void OnDebrisLayer(engine::GameObject& go) {
    go.layer(Debris);
    for (engine::Transform* child : go.transform().children()) OnDebrisLayer(child->gameObject());
}
}  // namespace

void MakeDebris(engine::GameObject& go) {
    // The world's layer matrix outlives scene loads; setting it again changes nothing.
    engine::Physics::IgnoreLayerCollision(Debris, Runner);
    OnDebrisLayer(go);
    if (!go.GetComponent<OutOfPlay>()) go.AddComponent<OutOfPlay>();
}

}  // namespace gulliver::layers
