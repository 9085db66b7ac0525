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
#include "game/scenes/gameplay/CanvasBuilder.h"
#include "game/scenes/gameplay/Panels.h"
#include "game/scenes/gameplay/PlayControllerBuilder.h"
#include "game/scenes/gameplay/RunnersBuilder.h"
#include "game/scenes/gameplay/SunBuilder.h"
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
    PanelsBuilt panels = BuildPanels(canvas, ct);
    const Runners runners = BuildRunners(ct, panels.hud.slider, cameras.cam_1);
    const CameraTargets cameraTargets = AimCameras(cameras, runners.player->transform());
    BuildPlayControllers({.playTemplates = pt,
                          .characterTemplates = cht,
                          .cameras = cameras,
                          .cameraTargets = cameraTargets,
                          .canvas = canvas,
                          .panels = panels,
                          .runners = runners});
    // After the level's builder: it lays the scenery once the road is known.
    BuildWorld(panels.race, panels.winPanel ? &panels.winPanel->gameObject() : nullptr,
               panels.losePanel ? &panels.losePanel->gameObject() : nullptr);
    BuildLatePanels(canvas, ct, panels);
    // Made after the cameras: it tests the view once the camera brain has placed the camera.
    engine::NewObject("OcclusionCuller")->AddComponent<engine::OcclusionCuller>();
}

}  // namespace

// Only stores the builder under the scene's name; the objects are made when the scene is loaded.
int RegisterGamePlayScene() { return engine::SceneManager::Register(kGamePlayScene, BuildGamePlay); }

}  // namespace gulliver
