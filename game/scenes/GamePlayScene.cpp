#include "game/scenes/GamePlayScene.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Light.h"
#include "engine/render/Themes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/BotController.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataUseInGame.h"
#include "game/levels/ReadData.h"
#include "game/play/CameraController.h"
#include "game/play/GameManager.h"
#include "game/play/TouchController.h"
#include "game/scenes/PlayTemplates.h"
#include "game/scenes/Tuning.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/screens/LosePanel.h"
#include "game/screens/ProgressPanel.h"
#include "game/screens/SystemPanel.h"
#include "game/screens/UIController.h"
#include "game/screens/widgets/JustButton.h"

namespace gulliver {

namespace {

using engine::GameObject;
using engine::RectTransform;

RectTransform* Ui(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                  glm::vec2 size) {
    RectTransform* r = engine::NewUiObject(name, parent);
    r->anchorMin = r->anchorMax = anchor;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return r;
}

RectTransform* Stretch(const std::string& name, engine::Transform* parent) {
    RectTransform* r = engine::NewUiObject(name, parent);
    r->SetAnchors({0, 0}, {1, 1});
    r->sizeDelta = {0, 0};
    return r;
}

engine::Image* AddImage(RectTransform* r, glm::vec4 color, bool raycast = false) {
    auto* img = r->gameObject().AddComponent<engine::Image>();
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

engine::Text* AddText(RectTransform* r, std::string text, int size) {
    auto* t = r->gameObject().AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->raycastTarget = false;
    return t;
}

// A pill or a rounded card: the look of every bar and button on screen.
engine::Image* AddRounded(RectTransform* r, glm::vec4 color, float radius, bool raycast = false) {
    engine::Image* img = AddImage(r, color, raycast);
    img->sprite = engine::Sprites::RoundedRect(static_cast<int>(radius * 2 + 4), static_cast<int>(radius * 2 + 4), radius);
    img->type = engine::ImageType::Sliced;
    return img;
}

engine::Image* AddSpriteImage(RectTransform* r, engine::SpritePtr sprite, glm::vec4 color) {
    engine::Image* img = AddImage(r, color);
    img->sprite = std::move(sprite);
    return img;
}

JustButton* AddButton(RectTransform* r, glm::vec4 color) {
    AddRounded(r, color, 40, true);
    return r->gameObject().AddComponent<JustButton>();
}

// A button with a white label centred on it.
JustButton* AddLabelledButton(RectTransform* r, glm::vec4 color, const std::string& label) {
    JustButton* b = AddButton(r, color);
    engine::Text* t = AddText(Stretch("Label", &r->transform()), label, 54);
    t->fontStyle = engine::FontStyle::Bold;
    return b;
}

engine::VirtualCamera* VCam(const std::string& name, const glm::vec3& offset, float fov, bool active) {
    GameObject* go = engine::NewObject(name);
    auto* cam = go->AddComponent<engine::VirtualCamera>();
    cam->followOffset(offset);
    cam->fieldOfView(fov);
    go->SetActive(active);
    return cam;
}

std::shared_ptr<const engine::SkyMaterial> Sky(glm::vec3 top, glm::vec3 horizon, glm::vec3 bottom) {
    auto s = std::make_shared<engine::SkyMaterial>();
    s->top = top;
    s->horizon = horizon;
    s->bottom = bottom;
    return s;
}

void BuildGamePlay(engine::Scene&) {
    const CharacterTuning ct = LoadCharacterTuning();
    const RoadMaterials roadMats = {engine::themes::Road(1), engine::themes::Road(2), engine::themes::Road(3)};
    const PlayTemplates pt = MakePlayTemplates(roadMats);
    const CharacterTemplates cht = MakeCharacterTemplates(ct);

    // The record and the level files come first: both are loaded before the controller starts.
    engine::NewObject("DataUseInGame")->AddComponent<DataUseInGame>();
    engine::NewObject("ReadData")->AddComponent<ReadData>();

    // The sun: from above and behind the runner's left shoulder, so faces towards the camera are lit.
    GameObject* sun = engine::NewObject("Directional Light");
    sun->transform().rotation(engine::Euler(Tuning::Vec3("play.light.euler")));
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = Tuning::Float("play.light.intensity");

    // Cameras: the brain shows the live virtual camera.
    GameObject* mainCamGo = engine::NewObject("Main Camera");
    auto* mainCam = mainCamGo->AddComponent<engine::Camera>();
    mainCamGo->AddComponent<engine::CameraBrain>()->defaultBlend = 1;
    const float fov = Tuning::Float("play.cameras.fieldOfView");
    engine::VirtualCamera* cam1 = VCam("CM vcam1", Tuning::Vec3("play.cameras.runOffset"), fov, true);
    // The race camera keeps its own wide lens: it shows both lanes whatever the size.
    engine::VirtualCamera* cam2 = VCam("CM vcam2", Tuning::Vec3("play.cameras.raceOffset"),
                                       Tuning::Float("play.cameras.raceFieldOfView"), false);
    engine::VirtualCamera* cam3 = VCam("CM vcam3", Tuning::Vec3("play.cameras.endOffset"), fov, false);
    GameObject* uiCamGo = engine::NewObject("UI Camera");
    auto* uiCam = uiCamGo->AddComponent<engine::Camera>();
    uiCamGo->SetActive(false);

    // The screen.
    RectTransform* canvasRect = engine::NewUiObject("Canvas");
    auto* canvas = canvasRect->gameObject().AddComponent<engine::Canvas>();
    canvas->worldCamera = uiCam;
    engine::Transform* root = &canvasRect->transform();

    RectTransform* touchRect = Stretch("TouchArea", root);
    AddImage(touchRect, {1, 1, 1, 0}, true);
    auto* touch = touchRect->gameObject().AddComponent<TouchController>();
    RectTransform* touchBg = Ui("TouchBG", &touchRect->transform(), {0.5f, 0.5f}, {0, -2000}, {160, 160});
    AddImage(touchBg, {1, 1, 1, 0.25f});
    touch->rectBG = touchBg;

    RectTransform* sliderRect = Ui("Slider", root, {0.5f, 0}, {0, 260}, {800, 44});
    // The slider only shows the size: a press on it must reach the drag area underneath.
    AddRounded(sliderRect, {0.1f, 0.12f, 0.2f, 0.45f}, 22);
    RectTransform* fill = Stretch("Fill", &sliderRect->transform());
    AddRounded(fill, {1, 0.72f, 0.15f, 1}, 22);
    // Small and big runner marks at the two ends say which way grows.
    AddSpriteImage(Ui("Small", &sliderRect->transform(), {0, 0.5f}, {-70, 0}, {44, 44}), engine::Sprites::Circle(64),
                   {1, 1, 1, 0.9f});
    AddSpriteImage(Ui("Big", &sliderRect->transform(), {1, 0.5f}, {80, 0}, {80, 80}), engine::Sprites::Circle(96),
                   {1, 1, 1, 0.9f});
    RectTransform* handle = Ui("Handle", &sliderRect->transform(), {0, 0.5f}, {0, 0}, {96, 96});
    AddSpriteImage(handle, engine::Sprites::Circle(128), {0.1f, 0.12f, 0.2f, 0.35f});
    AddSpriteImage(Ui("Knob", &handle->transform(), {0.5f, 0.5f}, {0, 4}, {84, 84}), engine::Sprites::Circle(128),
                   {1, 1, 1, 1});
    auto* slider = sliderRect->gameObject().AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->minValue(Tuning::Float("play.slider.minValue"));
    slider->maxValue(Tuning::Float("play.slider.maxValue"));
    slider->SetValueWithoutNotify(SliderValueForSize(ct, ct.playerStartSize));

    RectTransform* process = Ui("ProcessRoad", root, {0.5f, 1}, {0, -260}, {700, 36});
    AddRounded(process, {1, 1, 1, 0.85f}, 18);
    RectTransform* fogRect = Stretch("Fog", &process->transform());
    auto* imgFog = AddImage(fogRect, {0.15f, 0.2f, 0.3f, 0.8f});
    imgFog->type = engine::ImageType::Filled;
    imgFog->fillMethod = engine::FillMethod::Horizontal;
    imgFog->fillOrigin = 1;  // the fog is the road still ahead, on the chest's side
    auto* imgIconPlayer = AddSpriteImage(Ui("IconPlayer", &process->transform(), {0, 0.5f}, {13, 0}, {64, 64}),
                                         engine::Sprites::Circle(96), {1, 0.35f, 0.35f, 1});  // the runner's first colour
    auto* imgIconBot = AddSpriteImage(Ui("IconBot", &process->transform(), {0, 0.5f}, {13, 0}, {64, 64}),
                                      engine::Sprites::Circle(96), {0.38f, 0.40f, 0.56f, 1});  // the bot racer's slate
    process->gameObject().SetActive(false);

    RectTransform* topUI = Stretch("TopUI", root);
    RectTransform* coinPill = Ui("CoinPill", &topUI->transform(), {1, 1}, {-200, -90}, {300, 84});
    AddRounded(coinPill, {0.1f, 0.12f, 0.2f, 0.4f}, 42);
    AddSpriteImage(Ui("CoinIcon", &coinPill->transform(), {0, 0.5f}, {42, 0}, {64, 64}),
                   engine::Sprites::Icon(engine::IconShape::Gem, 64), {1, 0.8f, 0.2f, 1});
    auto* txtCoin = AddText(Ui("TxtCoin", &coinPill->transform(), {0.5f, 0.5f}, {30, 0}, {200, 70}), "0", 48);
    txtCoin->fontStyle = engine::FontStyle::Bold;
    RectTransform* ticketPill = Ui("TicketPill", &topUI->transform(), {1, 1}, {-200, -190}, {300, 72});
    AddRounded(ticketPill, {0.1f, 0.12f, 0.2f, 0.3f}, 36);
    AddSpriteImage(Ui("TicketIcon", &ticketPill->transform(), {0, 0.5f}, {40, 0}, {52, 52}),
                   engine::Sprites::Icon(engine::IconShape::Star, 64), {0.6f, 0.85f, 1, 1});
    auto* txtTicket = AddText(Ui("TxtTicket", &ticketPill->transform(), {0.5f, 0.5f}, {30, 0}, {200, 60}), "0", 40);
    RectTransform* levelProcess = Ui("LevelProcess", &topUI->transform(), {0.5f, 1}, {0, -400}, {700, 90});
    for (int i = 0; i < 5; ++i)
        AddSpriteImage(Ui("Level_" + std::to_string(i + 1), &levelProcess->transform(), {0.5f, 0.5f},
                          {-280.f + 140.f * static_cast<float>(i), 0}, {90, 90}),
                       engine::Sprites::Circle(128), {1, 1, 1, 0.9f});
    auto* btnShop = AddButton(Ui("BtnShop", &topUI->transform(), {1, 0.5f}, {-125, 0}, {180, 180}), {0.3f, 0.8f, 0.4f, 1});
    AddSpriteImage(Ui("Icon", &btnShop->transform(), {0.5f, 0.5f}, {0, 0}, {110, 110}),
                   engine::Sprites::Icon(engine::IconShape::Heart, 128), {1, 1, 1, 1});
    auto* btnCheat = AddButton(Ui("BtnCheat", &topUI->transform(), {0, 0.5f}, {125, 0}, {180, 180}), {0.55f, 0.6f, 0.7f, 1});
    AddSpriteImage(Ui("Icon", &btnCheat->transform(), {0.5f, 0.5f}, {0, 0}, {110, 110}),
                   engine::Sprites::Icon(engine::IconShape::Gear, 128), {1, 1, 1, 1});

    // The first level's hint: a pill with arrows both ways over the slider.
    RectTransform* hand = Ui("HandIcon", root, {0.5f, 0}, {0, 420}, {460, 130});
    AddRounded(hand, {0.1f, 0.12f, 0.2f, 0.55f}, 60);
    AddSpriteImage(Ui("Left", &hand->transform(), {0, 0.5f}, {70, 0}, {90, 90}),
                   engine::Sprites::Icon(engine::IconShape::ArrowLeft, 128), {1, 1, 1, 1});
    AddSpriteImage(Ui("Right", &hand->transform(), {1, 0.5f}, {-70, 0}, {90, 90}),
                   engine::Sprites::Icon(engine::IconShape::ArrowRight, 128), {1, 1, 1, 1});
    engine::Text* dragText = AddText(Stretch("Label", &hand->transform()), "DRAG", 56);
    dragText->fontStyle = engine::FontStyle::Bold;
    hand->gameObject().SetActive(false);
    RectTransform* rateUs = Stretch("RateUsPanel", root);
    AddImage(rateUs, {0, 0, 0, 0.6f}, true);
    rateUs->gameObject().SetActive(false);

    RectTransform* winRect = Stretch("WinPanel", root);
    AddImage(winRect, {0, 0, 0, 0.5f}, true);
    auto* win = winRect->gameObject().AddComponent<ProgressPanel>();
    RectTransform* mainContent = Stretch("MainContent", &winRect->transform());
    win->canvas = canvas;
    win->mainContent = &mainContent->gameObject();
    RectTransform* itemRect = Ui("ImgNewItem", &mainContent->transform(), {0.5f, 0.5f}, {0, 300}, {360, 360});
    win->imgBlackCover = AddImage(Ui("ImgBlackCover", &mainContent->transform(), {0.5f, 0.5f}, {0, 300}, {360, 360}),
                                  {0, 0, 0, 0.6f});
    win->imgNewItem = AddImage(itemRect, {1, 1, 1, 1});
    win->imgNewItem->type = engine::ImageType::Filled;
    win->imgNewItem->fillMethod = engine::FillMethod::Vertical;
    win->txtPercent = AddText(Ui("TxtPercent", &mainContent->transform(), {0.5f, 0.5f}, {0, 60}, {300, 80}), "0%", 56);
    win->txtDiamond = AddText(Ui("TxtDiamond", &mainContent->transform(), {0.5f, 0.5f}, {0, -80}, {300, 80}), "+100", 56);
    const engine::SpritePtr itemPicture = engine::Sprites::Circle(64);
    win->listSpriteItem.assign(static_cast<size_t>(ct.bodyColorCount), itemPicture);
    for (auto [name, label, y, slot] : {std::tuple{"BtnNoThank", "NO THANKS", -500.f, &win->btnNoThank},
                                        std::tuple{"BtnClaim", "CLAIM", -300.f, &win->btnClaim},
                                        std::tuple{"BtnNoClaim", "NO, THANKS", -500.f, &win->btnNoClaim}}) {
        JustButton* b = AddLabelledButton(Ui(name, &winRect->transform(), {0.5f, 0.5f}, {0, y}, {420, 140}),
                                          {0.25f, 0.75f, 0.35f, 1}, label);
        b->gameObject().SetActive(false);
        *slot = b;
    }
    winRect->gameObject().SetActive(false);

    RectTransform* loseRect = Stretch("LosePanel", root);
    AddImage(loseRect, {0, 0, 0, 0.5f}, true);
    auto* lose = loseRect->gameObject().AddComponent<LosePanel>();
    loseRect->gameObject().SetActive(false);

    RectTransform* systemRect = Stretch("SystemPanel", root);
    auto* system = systemRect->gameObject().AddComponent<SystemPanel>();
    RectTransform* loading = Stretch("LoadingScreen", &systemRect->transform());
    system->loadingScreen = &loading->gameObject();
    RectTransform* doorLeft = engine::NewUiObject("DoorLeft", &loading->transform());
    doorLeft->SetAnchors({0.5f, 0}, {0.5f, 1});
    doorLeft->pivot = {1, 0.5f};
    AddImage(doorLeft, {0.95f, 0.75f, 0.3f, 1}, true);
    RectTransform* doorRight = engine::NewUiObject("DoorRight", &loading->transform());
    doorRight->SetAnchors({0.5f, 0}, {0.5f, 1});
    doorRight->pivot = {0, 0.5f};
    AddImage(doorRight, {0.95f, 0.75f, 0.3f, 1}, true);
    system->doorLeft = doorLeft;
    system->doorRight = doorRight;
    system->txtLoading = AddText(Ui("TxtLoading", &loading->transform(), {0.5f, 0.5f}, {0, 0}, {600, 100}),
                                 "Loading...", 64);
    system->txtLoading->gameObject().SetActive(false);
    loading->gameObject().SetActive(false);

    // The two runners; the player's listener on the slider comes before the controller's.
    PlayerController* player = BuildPlayer(ct, Tuning::Vec3("play.start.player"), {slider, cam1});
    BotController* bot = BuildBot(ct, Tuning::Vec3("play.start.bot"));
    for (auto* cam : {cam1, cam2, cam3}) cam->Follow(&player->transform());
    // The run cameras look a little ahead of the runner; being its child, the point moves further
    // ahead as it grows, so a big runner sees more of the road.
    GameObject* camTarget = engine::NewObject("CameraTarget", &player->transform());
    camTarget->transform().localPosition(Tuning::Vec3("play.cameras.lookAhead"));
    for (auto* cam : {cam1, cam2}) cam->LookAt(&camTarget->transform());
    // The end camera faces the runner turned back at the finish; its lens widens with the size, and
    // it looks at the middle of the body, which rises as the runner grows.
    GameObject* bodyTarget = engine::NewObject("BodyTarget", &player->transform());
    bodyTarget->transform().localPosition({0, 1, 0});
    cam3->LookAt(&bodyTarget->transform());

    auto* ui = engine::NewObject("UIController")->AddComponent<UIController>();
    ui->canvas = canvas;
    ui->uiCam = uiCam;
    ui->btnShop = btnShop;
    ui->btnCheat = btnCheat;
    ui->txtCoin = txtCoin;
    ui->txtTicket = txtTicket;
    ui->topUI = &topUI->gameObject();
    ui->levelProcess = &levelProcess->gameObject();

    auto* camCtl = engine::NewObject("CameraController")->AddComponent<CameraController>();
    camCtl->camPos = cam1;

    GameObject* roadParent1 = engine::NewObject("RoadParent_1");
    GameObject* roadParent2 = engine::NewObject("RoadParent_2");

    auto* gm = engine::NewObject("GameManager")->AddComponent<GameManager>();
    gm->Road = pt.road;
    gm->bridge = pt.bridge;
    gm->water = cht.water;
    gm->curveRoad = pt.curveRoad;
    gm->wall = cht.wall;
    gm->bigCar = cht.bigCar;
    gm->miniCar = cht.miniCar;
    gm->botHolder = cht.botHolder;
    gm->chest = pt.chest;
    gm->key = cht.key;
    gm->jumpZone = pt.jumpZone;
    gm->barrier = pt.barrier;
    gm->circleSpin = pt.circleSpin;
    gm->trippleSpin = pt.trippleSpin;
    gm->stair = pt.stair;
    gm->speedBoost = pt.speedBoost;
    gm->coin = pt.coin;
    gm->roadParent_1 = roadParent1;
    gm->roadParent_2 = roadParent2;
    gm->sBoxMat_1 = Sky({0.33f, 0.62f, 0.98f}, {0.80f, 0.92f, 1.f}, {0.62f, 0.75f, 0.88f});
    gm->sBoxMat_2 = Sky({0.98f, 0.55f, 0.35f}, {1.f, 0.85f, 0.65f}, {0.80f, 0.62f, 0.55f});
    gm->sBoxMat_3 = Sky({0.45f, 0.35f, 0.85f}, {0.85f, 0.75f, 0.98f}, {0.55f, 0.50f, 0.75f});
    gm->bot = bot;
    gm->imgFog = imgFog;
    gm->imgIconPlayer = imgIconPlayer;
    gm->imgIconBot = imgIconBot;
    gm->rateUsPanel = &rateUs->gameObject();
    gm->handIcon = &hand->gameObject();
    gm->mainCam = mainCam;
    gm->roadMat_1 = roadMats[0];
    gm->roadMat_2 = roadMats[1];
    gm->roadMat_3 = roadMats[2];
    gm->cam_1 = cam1;
    gm->cam_2 = cam2;
    gm->cam_3 = cam3;
    gm->slider = slider;
    gm->touch = touch;
    gm->touchRange = Tuning::Float("play.touchRange");
    gm->processRoad = &process->gameObject();
    gm->winPanel = win;
    gm->losePanel = lose;
}

}  // namespace

int RegisterGamePlayScene() { return engine::SceneManager::Register(kGamePlayScene, BuildGamePlay); }

}  // namespace gulliver
