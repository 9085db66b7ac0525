#pragma once
// The controllers of the play scene, wired to the parts built before them: the home display's
// controller with its popups and the back button, the camera shake, and the play controller
// (GameManager) with its templates, skies, cameras, HUD and result panels.
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/scenes/gameplay/CamerasBuilder.h"
#include "game/scenes/gameplay/CanvasBuilder.h"
#include "game/scenes/gameplay/HomeBuilder.h"
#include "game/scenes/gameplay/HudBuilder.h"
#include "game/scenes/gameplay/Panels.h"
#include "game/scenes/gameplay/RunnersBuilder.h"
#include "game/scenes/templates/PlayTemplates.h"

namespace gulliver {

class GameManager;

// Everything the controllers are given.
struct PlayParts {
    const PlayTemplates& playTemplates;
    const CharacterTemplates& characterTemplates;
    const PlayCameras& cameras;
    const CameraTargets& cameraTargets;
    const PlayCanvas& canvas;
    const PanelsBuilt& panels;  // the rate-us panel's component is a RateUsPanel
    const Runners& runners;
};

GameManager* BuildPlayControllers(const PlayParts& parts);

// The level's templates into the play controller, as the level builder places them.
void WireTemplates(GameManager& gm, const PlayTemplates& pt, const CharacterTemplates& cht);

}  // namespace gulliver
