#pragma once
// The play scene "GamePlay": everything a scene editor would hold for it, built in code by one
// builder per part (game/scenes/gameplay/), the screens laid out by assets/layout.json. The
// level itself is built at start by the play controller from the level file. A new panel is a
// section of layout.json, a builder that reads it through PanelLayout, and its row in
// game/scenes/gameplay/Panels.cpp.
#include "game/data/SceneNames.h"

namespace gulliver {

// Registers "GamePlay" with the current engine; returns its build index.
int RegisterGamePlayScene();

}  // namespace gulliver
