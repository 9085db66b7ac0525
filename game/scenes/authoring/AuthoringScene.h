#pragma once
// The authoring scene: the authoring tool (level buttons, the palette, road cells to mark, the
// marker's save) and the level editor on one screen, laid out by assets/authoring.json. No part
// of the game opens it; `gulliver --scene authoring` or `--edit FILE` starts in it.
#include "game/data/SceneNames.h"

namespace gulliver {

// Registers "Authoring" with the current engine; returns its build index.
int RegisterAuthoringScene();

}  // namespace gulliver
