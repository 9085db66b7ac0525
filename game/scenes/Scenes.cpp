#include "game/scenes/Scenes.h"

#include "game/scenes/GamePlayScene.h"
#include "game/scenes/LoadingScene.h"

namespace gulliver {

void RegisterScenes(engine::Engine&) {
    RegisterLoadingScene();  // build index 0: the game starts here
    RegisterGamePlayScene();
}

}  // namespace gulliver
