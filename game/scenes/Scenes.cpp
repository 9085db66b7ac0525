#include "game/scenes/Scenes.h"

#include "game/scenes/GamePlayScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/authoring/AuthoringScene.h"

namespace gulliver {

void RegisterScenes(engine::Engine&) {
    RegisterLoadingScene();  // build index 0: the game starts here
    RegisterGamePlayScene();
    RegisterAuthoringScene();  // opened only by --scene authoring or --edit
}

}  // namespace gulliver
