#include "game/scenes/GamePlayScene.h"

#include "game/play/Controls.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/OcclusionCuller.h"
#include "engine/render/Themes.h"
#include "game/authoring/LevelDesign.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataUseInGame.h"
#include "game/levels/ReadData.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/scenes/gameplay/CamerasBuilder.h"
#include "game/scenes/gameplay/DailyButtonBuilder.h"
#include "game/scenes/gameplay/GhostBuilder.h"
#include "game/scenes/gameplay/CanvasBuilder.h"
#include "game/scenes/gameplay/CheatPanelBuilder.h"
#include "game/scenes/gameplay/HomeBuilder.h"
#include "game/scenes/gameplay/HudBuilder.h"
#include "game/scenes/gameplay/LosePanelBuilder.h"
#include "game/scenes/gameplay/PausePanelBuilder.h"
#include "game/scenes/gameplay/PlayControllerBuilder.h"
#include "game/scenes/gameplay/RateUsPanelBuilder.h"
#include "game/scenes/gameplay/RunnersBuilder.h"
#include "game/scenes/gameplay/SettingPanelBuilder.h"
#include "game/scenes/gameplay/ShopPanelBuilder.h"
#include "game/scenes/gameplay/SunBuilder.h"
#include "game/scenes/gameplay/SystemPanelBuilder.h"
#include "game/scenes/gameplay/TreasureHuntBuilder.h"
#include "game/scenes/gameplay/WinPanelBuilder.h"
#include "game/scenes/gameplay/WorldBuilder.h"
#include "game/scenes/templates/CulledTemplates.h"
#include "game/scenes/templates/PlayTemplates.h"
#include "game/screens/LosePanel.h"
#include "game/screens/ProgressPanel.h"
#include "game/screens/SettingPanel.h"

namespace gulliver {

namespace {

// The parts in the order they are made: the order of their objects, and so of their Awake and
// Start calls and of the slider's listeners.
void BuildGamePlay(engine::Scene&) {
    ApplyInputMap();  // the keys and pads of assets/input.json
    const CharacterTuning ct = LoadCharacterTuning();
    const RoadMaterials roadMats = {engine::themes::Road(1), engine::themes::Road(2), engine::themes::Road(3)};
    PlayTemplates pt = MakePlayTemplates(roadMats);
    CharacterTemplates cht = MakeCharacterTemplates(ct);
    CullLevelPieces(pt, cht);

    // The record and the level files come first: both are loaded before the controller starts.
    engine::NewObject("DataUseInGame")->AddComponent<DataUseInGame>();
    engine::NewObject("ReadData")->AddComponent<ReadData>()->pieces = OverlapCheck(FootprintsFromTuning());

    ApplyMotionSetting();  // the scene's bursts follow the stored reduced-motion setting
    BuildSun();
    const PlayCameras cameras = BuildCameras();
    const PlayCanvas canvas = BuildCanvas(cameras.uiCam);
    const Hud hud = BuildHud(canvas.root, ct);
    RaceCard* race = BuildSizeGuide(hud, canvas.root, ct.scaleValue);
    const HomeDisplay home = BuildHome(canvas.root);
    engine::GameObject* rateUsPanel = BuildRateUsPanel(canvas.root);
    ProgressPanel* winPanel = BuildWinPanel(canvas.root, canvas.canvas, ct);
    LosePanel* losePanel = BuildLosePanel(canvas.root);
    BuildPopupClaim(canvas.root);
    SettingPanel* settingPanel = BuildSettingPanel(canvas.root);
    settingPanel->controlsPanel = BuildControlsPanel(canvas.root);
    CheatPanel* cheatPanel = BuildCheatPanel(canvas.root);
    ShopPanel* shop = BuildShopPanel(canvas.root, ct);
    TreasureHunt* hunt = BuildTreasureHunt(canvas.root, canvas.canvas, ct, shop);
    BuildSystemPanel(canvas.full);
    // Over the doors: a pause while they close must still take the press of its button.
    BackButton* back = BuildPausePanel(canvas.full);
    BuildSaveWarning(canvas.root);  // under the level display; the doors pass over it
    const Runners runners = BuildRunners(ct, hud.slider, cameras.cam_1);
    const CameraTargets cameraTargets = AimCameras(cameras, runners.player->transform());
    BuildPlayControllers({.playTemplates = pt,
                          .characterTemplates = cht,
                          .roadMats = roadMats,
                          .cameras = cameras,
                          .cameraTargets = cameraTargets,
                          .canvas = canvas,
                          .hud = hud,
                          .home = home,
                          .settingPanel = settingPanel,
                          .cheatPanel = cheatPanel,
                          .shop = shop,
                          .hunt = hunt,
                          .backButton = back,
                          .rateUsPanel = rateUsPanel,
                          .winPanel = winPanel,
                          .losePanel = losePanel,
                          .runners = runners});
    // After the level's builder: it lays the scenery once the road is known.
    BuildWorld(race, winPanel ? &winPanel->gameObject() : nullptr, losePanel ? &losePanel->gameObject() : nullptr);
    BuildGhost(canvas.root);  // after the runners: its recorder reads the run they make
    BuildDailyButton(canvas.root);
    // Made after the cameras: it tests the view once the camera brain has placed the camera.
    engine::NewObject("OcclusionCuller")->AddComponent<engine::OcclusionCuller>();
}

}  // namespace

int RegisterGamePlayScene() { return engine::SceneManager::Register(kGamePlayScene, BuildGamePlay); }

}  // namespace gulliver
