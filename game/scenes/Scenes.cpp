#include "game/scenes/Scenes.h"

#include "game/scenes/GamePlayScene.h"

namespace gulliver {

void RegisterScenes(engine::Engine&) { RegisterGamePlayScene(); }

}  // namespace gulliver
