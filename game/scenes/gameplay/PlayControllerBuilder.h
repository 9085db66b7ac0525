#pragma once
// The controllers of the play scene, wired to the parts built before them: the home display's
// controller with its popups and the back button, the camera shake, and the play controller
// (GameManager) with its templates, skies, cameras, HUD and result panels.
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/scenes/gameplay/CamerasBuilder.h"
#include "game/scenes/gameplay/CanvasBuilder.h"
#include "game/scenes/gameplay/HomeBuilder.h"
#include "game/scenes/gameplay/HudBuilder.h"
#include "game/scenes/gameplay/RunnersBuilder.h"
#include "game/scenes/templates/PlayTemplates.h"

namespace engine {
class GameObject;
}

namespace gulliver {

class BackButton;
class CheatPanel;
class GameManager;
class LosePanel;
class ProgressPanel;
class SettingPanel;
class ShopPanel;
class TreasureHunt;

// Everything the controllers are given.
struct PlayParts {
    const PlayTemplates& playTemplates;
    const CharacterTemplates& characterTemplates;
    const RoadMaterials& roadMats;
    const PlayCameras& cameras;
    const CameraTargets& cameraTargets;
    const PlayCanvas& canvas;
    const Hud& hud;
    const HomeDisplay& home;
    SettingPanel* settingPanel;
    CheatPanel* cheatPanel;
    ShopPanel* shop;
    TreasureHunt* hunt;
    BackButton* backButton;
    engine::GameObject* rateUsPanel;  // its component is a RateUsPanel
    ProgressPanel* winPanel;
    LosePanel* losePanel;
    const Runners& runners;
};

GameManager* BuildPlayControllers(const PlayParts& parts);

// The level's templates into the play controller, as the level builder places them.
void WireTemplates(GameManager& gm, const PlayTemplates& pt, const CharacterTemplates& cht);

}  // namespace gulliver
