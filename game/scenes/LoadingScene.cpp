/*
 * Builds the loading screen when its scene loads: input map and services first, then sky, light
 * and camera, the turning preview, and the canvas with its progress bar. BuildLoading reads the
 * saved record into DataUseInGame::gameData before the menu object from BuildPreview is asked to
 * dress the model, so that order must stay. After that the work passes to components: Turntable
 * turns the model, and LoadGamePlay is handed the bar's fill image.
 */
#include "game/scenes/LoadingScene.h"

#include "game/play/Controls.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/RunnerModel.h"
#include "game/art/RunnerPose.h"
#include "game/data/DataUseInGame.h"
#include "game/kit/WidgetKit.h"
#include "game/play/LoadGamePlay.h"
#include "game/play/MenuGameManager.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/scenes/characters/RunnerAnimations.h"
#include "game/screens/ServicesObject.h"
#include "game/services/AppOpenAdManager.h"

namespace gulliver {

namespace {

using engine::GameObject;
using engine::RectTransform;

// Turns the preview slowly on game time, so it stands still under an ad.
class Turntable final : public engine::Component {
public:
    // At 25 degrees a second a full turn takes 360 / 25 = 14.4 s of game time.
    float degreesPerSecond = 25;
    void Update() override {
        // The angle is summed here and the rotation set afresh from it, so rounding does not build
        // up in the quaternion. A frame of 0.02 s adds 25 * 0.02 = 0.5 degrees.
        angle_ += degreesPerSecond * engine::Time::deltaTime();
        transform().localRotation(engine::Euler(0, angle_, 0));
    }

private:
    float angle_ = 0;
};

// The preview wears what the saved record says; the play scene loads the record for real.
void ReadWornSkin() {
    const std::string text = engine::Prefs::GetString(DataUseInGame::GAMEDATA, "");
    RecordProblem problem;
    // Empty text gives a default GameData without parsing. What ParseGameData reports in problem
    // goes no further than this function.
    DataUseInGame::gameData = text.empty() ? GameData{} : ParseGameData(text, &problem);
}

// Fills the lists the preview is dressed from: listSkinBody in the order MakeBodyColorMaterials
// gives, listHead with accessory i at index i. Keep that order, or an index would pick another
// accessory.
MenuGameManager* BuildPreview(const CharacterTuning& ct) {
    GameObject* root = engine::NewObject("BigPlayer");
    root->transform().localScale(glm::vec3(1.2f));
    root->AddComponent<Turntable>();
    AddRunnerAnimator(*root);
    GameObject* body = engine::NewObject("ModelBody", &root->transform());
    auto* bodyMesh = body->AddComponent<engine::MeshRenderer>();
    auto* menu = engine::NewObject("MenuGameManager")->AddComponent<MenuGameManager>();
    menu->listSkinBody = MakeBodyColorMaterials(ct);
    // Set before BuildRunner, which is passed this material below; an empty list leaves it null.
    bodyMesh->material = menu->listSkinBody.empty() ? nullptr : menu->listSkinBody.front();
    art::RunnerPose* pose = art::BuildRunner(*root, bodyMesh, {true, bodyMesh->material, nullptr});
    for (int i = 0; i < ct.headCount; ++i) {
        GameObject* slot = engine::NewObject("Head_" + std::to_string(i), &pose->head->transform());
        slot->transform().localPosition({0, art::kHeadTop, 0});
        art::AddHeadAccessory(*slot, i);
        // Added hidden, so no accessory shows until one is switched on.
        slot->SetActive(false);
        menu->listHead.emplace_back(slot);
    }
    menu->bigMesh = bodyMesh;
    return menu;
}

void BuildLoading(engine::Scene&) {
    ApplyInputMap();  // the keys and pads of assets/input.json
    StartServicesObject();
    const CharacterTuning ct = LoadCharacterTuning();

    auto sky = std::make_shared<engine::SkyMaterial>();
    sky->top = {0.30f, 0.55f, 0.95f};
    sky->horizon = {0.85f, 0.92f, 1.f};
    sky->bottom = {0.55f, 0.70f, 0.90f};
    engine::RenderSettings::skybox = sky;
    engine::RenderSettings::fog = false;

    GameObject* sun = engine::NewObject("Directional Light");
    sun->transform().rotation(engine::Euler(40, 150, 0));  // from over the camera's shoulder, onto the face
    sun->AddComponent<engine::Light>()->intensity = 0.9f;
    GameObject* camGo = engine::NewObject("Main Camera");
    camGo->transform().position({0, 1.9f, 7.5f});
    // Stands 7.5 in front of the model, so it is turned half round to look back along -z.
    camGo->transform().rotation(engine::Euler(4, 180, 0));
    camGo->AddComponent<engine::Camera>()->fieldOfView = 40;

    ReadWornSkin();
    BuildPreview(ct)->SetBigMesh();

    RectTransform* canvasRect = engine::NewUiObject("Canvas");
    canvasRect->gameObject().AddComponent<engine::Canvas>();
    engine::Transform* root = &canvasRect->transform();
    engine::Text* title = kit::AddText(kit::Ui("TxtTitle", root, {0.5f, 1}, {0, -300}, {1000, 200}), "GULLIVER", 160, true);
    title->color = {1, 1, 1, 1};
    engine::Text* tagline =
        kit::AddText(kit::Ui("TxtTagline", root, {0.5f, 1}, {0, -440}, {1000, 80}), "Grow, shrink, reach the chest first", 52);
    tagline->color = {0.12f, 0.2f, 0.4f, 1};
    kit::AddText(kit::Ui("TxtLoading", root, {0.5f, 0}, {0, 330}, {700, 70}), "Loading...", 48)->color = {0.12f, 0.2f, 0.4f, 1};
    RectTransform* bar = kit::Ui("ProgressBar", root, {0.5f, 0}, {0, 245}, {760, 56});
    kit::AddRounded(bar, {0.1f, 0.12f, 0.2f, 0.35f}, 28);
    RectTransform* fillRect = kit::Stretch("Fill", &bar->transform());
    // The fill stretches with the bar, less 12 in width and height: 760 x 56 leaves 748 x 44, a
    // rim of 6 on each side.
    fillRect->sizeDelta = {-12, -12};
    engine::Image* fill = kit::AddImage(fillRect, {1, 0.72f, 0.15f, 1});
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount(0);

    // Made last, because the fill image it is given has to exist first.
    auto* loader = engine::NewObject("LoadGamePlay")->AddComponent<LoadGamePlay>();
    loader->imgProgress = fill;
}

}  // namespace

int RegisterLoadingScene() { return engine::SceneManager::Register(kLoadingScene, BuildLoading); }

}  // namespace gulliver
