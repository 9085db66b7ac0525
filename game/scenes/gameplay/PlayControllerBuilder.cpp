/*
 * Creates the play scene's controllers and hands them the parts built earlier: first the
 * UIController, then the back button's callbacks, the camera controller, and last the GameManager
 * with its SizeInput. The back button's popup handlers are stacked, so the order in which they are
 * added decides who gets a press first. The callbacks hold Refs to controllers and panels, not the
 * PlayParts, which is a bundle of references and may be gone when they run. The GameManager
 * reaches the home display and the result panels through the three callbacks in its screens
 * member.
 */
#include "game/scenes/gameplay/PlayControllerBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/BotController.h"
#include "game/characters/PlayerController.h"
#include "game/data/Tuning.h"
#include "game/play/CameraController.h"
#include "game/play/GameManager.h"
#include "game/play/TouchController.h"
#include "game/scenes/gameplay/ShopPanelBuilder.h"
#include "game/scenes/gameplay/TreasureHuntBuilder.h"
#include "game/screens/BackButton.h"
#include "game/play/SizeInput.h"
#include "game/screens/ControlsPanel.h"
#include "game/screens/CheatPanel.h"
#include "game/screens/LosePanel.h"
#include "game/screens/PopupBack.h"
#include "game/screens/ProgressPanel.h"
#include "game/screens/RateUsPanel.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/UIController.h"
#include "game/shop/ShopPanel.h"
#include "game/treasure/TreasureHunt.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

// Reads the three colours under "play.skies.<theme>", so a new theme needs its top, horizon and
// bottom there. The result is shared and const: whoever holds it can read the sky but not change
// it.
std::shared_ptr<const engine::SkyMaterial> Sky(const std::string& theme) {
    auto s = std::make_shared<engine::SkyMaterial>();
    const std::string at = "play.skies." + theme;
    s->top = Tuning::Vec3(at + ".top");
    s->horizon = Tuning::Vec3(at + ".horizon");
    s->bottom = Tuning::Vec3(at + ".bottom");
    return s;
}

// Passes null through, so a panel that was not built leaves its field null instead of being
// dereferenced.
engine::GameObject* Of(engine::Component* c) { return c ? &c->gameObject() : nullptr; }

UIController* WireUiController(const PlayParts& p) {
    auto* ui = engine::NewObject("UIController")->AddComponent<UIController>();
    const HomeDisplay& h = p.panels.home;
    ui->canvas = p.canvas.canvas;
    ui->uiCam = p.cameras.uiCam;
    ui->btnSetting = h.btnSetting;
    ui->btnShop = h.btnShop;
    ui->btnCheat = h.btnCheat;
    ui->txtCoin = h.txtCoin;
    ui->txtTicket = h.txtTicket;
    ui->txtLevel = h.txtLevel;
    // One index walks four arrays, with the length taken from the home display's texts: its images
    // and both UIController arrays must hold at least as many entries.
    for (size_t i = 0; i < h.txtLevelProcess.size(); ++i) {
        ui->txtLevelProcess[i] = h.txtLevelProcess[i];
        ui->imgLevelProcess[i] = h.imgLevelProcess[i];
    }
    ui->imgCurrentLevel = h.imgCurrentLevel;
    ui->imgVsMap = h.imgVsMap;
    ui->imgGoldMap = h.imgGoldMap;
    ui->imgLevel = h.imgLevel;
    ui->topUI = h.topUI;
    ui->levelProcess = h.levelProcess;
    ui->settingPanel = Of(p.panels.settingPanel);
    ui->shopPanel = p.panels.shop;
    ui->treasureHunt = p.panels.hunt;
    ui->cheatPanel = Of(p.panels.cheatPanel);
    return ui;
}

// Back closes the topmost popup (the one built last is drawn over the others), else presses the
// settings button where it is shown.
void WireBackButton(BackButton* back, const PlayParts& p, UIController* ui) {
    if (!back) return;
    engine::Ref<RateUsPanel> rateUs(p.panels.rateUsPanel ? p.panels.rateUsPanel->GetComponent<RateUsPanel>() : nullptr);
    // This plain assignment must stay ahead of the handlers below. CloseOnBack wraps whatever is
    // already set, so assigning here later would drop the popups added before it.
    back->closeTopmostPopup = [rateUs] { return rateUs && rateUs->Back(); };
    engine::Ref<SettingPanel> settings(p.panels.settingPanel);
    // Added after the rate-us popup, so the settings are asked before it. The lambda returns false
    // for a missing panel, which leaves the press to the next handler.
    AskFirstOnBack(*back, [settings] { return settings && settings->Back(); });
    // The Controls card lies over the settings: it is asked first.
    engine::Ref<ControlsPanel> controls(p.panels.settingPanel && p.panels.settingPanel->controlsPanel
                                            ? p.panels.settingPanel->controlsPanel->GetComponent<ControlsPanel>()
                                            : nullptr);
    AskFirstOnBack(*back, [controls] { return controls && controls->Back(); });
    engine::Ref<CheatPanel> cheat(p.panels.cheatPanel);
    AskFirstOnBack(*back, [cheat] { return cheat && cheat->Back(); });
    // The full screens over the home display take the back button first.
    if (p.panels.shop) CloseOnBack(*back, *p.panels.shop);
    // Added last, so the hunt is asked before the shop. The order of asking is the reverse of this
    // function: hunt, shop, cheats, controls, settings, rate-us.
    if (p.panels.hunt) CloseOnBack(*back, *p.panels.hunt);
    engine::Ref<UIController> home(ui);
    engine::Ref<BackButton> self(back);
    // The button is looked up on each call, since the home display can be hidden after the wiring.
    // With the button shown, back acts as a press on it; with it hidden or missing, the back
    // button pauses instead.
    back->openSettings = [home, self] {
        JustButton* b = home ? home->btnSetting.get() : nullptr;
        if (b && b->gameObject().activeInHierarchy()) b->Press();
        else if (self) self->Pause();
    };
    // The GameManager is created after this wiring, so it is fetched through Instance when asked.
    // True from isStart until isEnd; false before the start, after the end, or with no manager.
    back->midRun = [] {
        const GameManager* gm = GameManager::Instance.get();
        return gm && gm->isStart && !gm->isEnd;
    };
}

// Pairs each virtual camera with its own target and framing table: cam_1 with the run, cam_2 with
// the race, cam_3 with the end. Both runners must exist already, as their objects are taken
// without a null test.
void WireCameraController(const PlayParts& p) {
    auto* c = engine::NewObject("CameraController")->AddComponent<CameraController>();
    c->camPos = p.cameras.cam_1;
    c->runner = &p.runners.player->gameObject();
    c->run = {p.cameras.cam_1, p.cameraTargets.run, FramingTable("run")};
    c->race = {p.cameras.cam_2, p.cameraTargets.race, FramingTable("race")};
    c->end = {p.cameras.cam_3, p.cameraTargets.end, FramingTable("end")};
    c->rival = &p.runners.bot->gameObject();
    c->view = p.cameras.mainCam;
    c->raceReach = Tuning::Float("play.cameras.raceReach");
}

}  // namespace

void WireTemplates(GameManager& gm, const PlayTemplates& pt, const CharacterTemplates& cht) {
    gm.Road = pt.road;
    gm.bridge = pt.bridge;
    gm.water = cht.water;
    gm.curveRoad = pt.curveRoad;
    gm.chest = pt.chest;
    gm.key = cht.key;
    gm.coin = pt.coin;
    // The play scene's template wins for each laid kind, and the characters' one fills the gap: if
    // pt.laid.of[2] is empty, gm.laid.of[2] takes cht.laid.of[2]. Both sources need an entry for
    // each index of gm.laid.of.
    for (size_t k = 0; k < gm.laid.of.size(); ++k) gm.laid.of[k] = pt.laid.of[k] ? pt.laid.of[k] : cht.laid.of[k];
}

// The UIController comes first because the back button's wiring needs it.
GameManager* BuildPlayControllers(const PlayParts& p) {
    UIController* ui = WireUiController(p);
    WireBackButton(p.panels.backButton, p, ui);
    WireCameraController(p);
    engine::GameObject* roadParent1 = engine::NewObject("RoadParent_1");
    engine::GameObject* roadParent2 = engine::NewObject("RoadParent_2");

    auto* gm = engine::NewObject("GameManager")->AddComponent<GameManager>();
    WireTemplates(*gm, p.playTemplates, p.characterTemplates);
    gm->roadParent_1 = roadParent1;
    gm->roadParent_2 = roadParent2;
    gm->sBoxMat_1 = Sky("theme1");
    gm->sBoxMat_2 = Sky("theme2");
    gm->sBoxMat_3 = Sky("theme3");
    gm->bot = p.runners.bot;
    gm->imgFog = p.panels.hud.imgFog;
    gm->imgIconPlayer = p.panels.hud.imgIconPlayer;
    gm->imgIconBot = p.panels.hud.imgIconBot;
    gm->rateUsPanel = p.panels.rateUsPanel;
    gm->handIcon = p.panels.hud.handIcon;
    gm->cam_1 = p.cameras.cam_1;
    gm->cam_2 = p.cameras.cam_2;
    gm->cam_3 = p.cameras.cam_3;
    gm->slider = p.panels.hud.slider;
    gm->touch = p.panels.hud.touch;
    gm->touchRange = Tuning::Float("play.touchRange");
    auto* size = engine::NewObject("SizeInput")->AddComponent<SizeInput>();
    size->slider = p.panels.hud.slider;
    size->touch = p.panels.hud.touch;
    // The rest value is whatever the slider shows at this moment, so the HUD must have set its
    // starting value before. Without a slider, SizeInput keeps its default.
    if (p.panels.hud.slider) size->restValue = p.panels.hud.slider->value();
    size->keyRate = Tuning::Float("play.input.keyRate");
    size->stickRate = Tuning::Float("play.input.stickRate");
    size->stickDeadZone = Tuning::Float("play.input.stickDeadZone");
    size->oneButtonGrowRate = Tuning::Float("play.input.oneButtonGrowRate");
    size->oneButtonShrinkRate = Tuning::Float("play.input.oneButtonShrinkRate");
    gm->processRoad = p.panels.hud.processRoad;
    gm->winPanel = p.panels.winPanel;
    gm->losePanel = p.panels.losePanel;
    const engine::Ref<GameManager> self(gm);
    // The panels are read through the manager at call time, so a panel assigned later is still
    // found. The cast gives both branches the common base type Component, which the conditional
    // needs because the two panel classes differ. Returns null when the wanted panel was not
    // built.
    gm->screens.resultPanel = [self](bool win) -> engine::GameObject* {
        engine::Component* panel = win ? static_cast<engine::Component*>(self->winPanel.get()) : self->losePanel.get();
        return panel ? &panel->gameObject() : nullptr;
    };
    gm->screens.hideHome = [] {
        if (UIController::instance) UIController::instance->TurnOffTopUI();
    };
    // Shows one result panel and hides the other. On a loss the lose panel turns on and the win
    // panel off; on a win it is the reverse, and SetInfo runs once the win panel is active. A
    // missing win panel ends the call only after the lose panel has been switched.
    gm->screens.showResult = [self](bool win) {
        LosePanel* lose = self->losePanel.get();
        ProgressPanel* won = self->winPanel.get();
        if (lose) lose->gameObject().SetActive(!win);
        if (!won) return;
        won->gameObject().SetActive(win);
        if (win) won->SetInfo();
    };
    return gm;
}

}  // namespace gulliver
