#include "game/scenes/gameplay/WorldBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/art/RunFeel.h"
#include "game/art/Scenery.h"

namespace gulliver {

void BuildWorld() {
    engine::NewObject("Scenery")->AddComponent<Scenery>();
    engine::NewObject("RunFeel")->AddComponent<RunFeel>();
}

}  // namespace gulliver
