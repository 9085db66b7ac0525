// The play scene as built: each controller holds the widget, camera and runner of its field's
// name, so a swapped or forgotten wire shows here rather than as a dead button.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Themes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/BotController.h"
#include "game/characters/PlayerController.h"
#include "game/play/CameraController.h"
#include "game/play/GameManager.h"
#include "game/play/TapPath.h"
#include "game/play/TouchController.h"
#include "game/screens/LosePanel.h"
#include "game/screens/ProgressPanel.h"
#include "game/screens/SystemPanel.h"
#include "game/screens/UIController.h"
#include "game/widgets/JustButton.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver {
namespace {

template <class T>
const engine::GameObject* Of(const engine::Ref<T>& r) {
    return r ? &r->gameObject() : nullptr;
}

TEST(GamePlayScene, EachControllerHoldsTheWidgetOfItsFieldsName) {
    testing::PlaySceneHarness play;
    play.Load(testing::ModelLevel({}));
    GameManager& gm = *GameManager::Instance;
    UIController& ui = *UIController::instance;
    ProgressPanel& win = *gm.winPanel;
    SystemPanel& system = *SystemPanel::instance;
    const std::vector<std::pair<std::string, const engine::GameObject*>> wires = {
        {"slider", Of(gm.slider)},          {"touchArea", Of(gm.touch)},
        {"rectBG", Of(gm.touch->rectBG)},   {"processRoad", gm.processRoad.get()},
        {"imgFog", Of(gm.imgFog)},          {"imgIconPlayer", Of(gm.imgIconPlayer)},
        {"imgIconBot", Of(gm.imgIconBot)},  {"handIcon", gm.handIcon.get()},
        {"RateUsPanel", gm.rateUsPanel.get()}, {"ProgressPanel", Of(gm.winPanel)},
        {"LosePanel", Of(gm.losePanel)},    {"btnShop", Of(ui.btnShop)},
        {"btnCheat", Of(ui.btnCheat)},      {"txtCoin", Of(ui.txtCoin)},
        {"txtTicket", Of(ui.txtTicket)},    {"topUI", ui.topUI.get()},
        {"levelProcess", ui.levelProcess.get()}, {"btnNoThank", Of(win.btnNoThank)},
        {"btnClaim", Of(win.btnClaim)},     {"btnNoClaim", Of(win.btnNoClaim)},
        {"txtPercent", Of(win.txtPercent)}, {"txtDiamond", Of(win.txtDiamond)},
        {"imgNewItem", Of(win.imgNewItem)}, {"imgBlackCover", Of(win.imgBlackCover)},
        {"mainContent", win.mainContent.get()}, {"loadingScreen", system.loadingScreen.get()},
        {"doorLeft", Of(system.doorLeft)},  {"doorRight", Of(system.doorRight)},
        {"txtLoading", Of(system.txtLoading)},
        {"CM vcam1", Of(gm.cam_1)},         {"CM vcam2", Of(gm.cam_2)},
        {"CM vcam3", Of(gm.cam_3)},         {"Main Camera", Of(CameraController::Instance->view)},
        {"UI Camera", Of(ui.uiCam)},        {"Bot", Of(gm.bot)},
    };
    for (const auto& [name, go] : wires) {
        ASSERT_NE(go, nullptr) << name;
        EXPECT_EQ(go->name(), name);
    }
    // The runner's own links, and the cameras on it.
    PlayerController& player = *PlayerController::Instance;
    EXPECT_EQ(player.slider.get(), gm.slider.get());
    EXPECT_EQ(player.virtualCam.get(), gm.cam_1.get());
    EXPECT_EQ(CameraController::Instance->camPos.get(), gm.cam_1.get());
    for (const auto& cam : {gm.cam_1, gm.cam_2, gm.cam_3}) {
        EXPECT_EQ(cam->Follow(), &player.transform());
        ASSERT_NE(cam->LookAt(), nullptr);
        EXPECT_TRUE(cam->LookAt()->IsChildOf(&player.transform()));
    }
    // What the run shows only later starts hidden (the first level shows its drag hint at once).
    const engine::GameObject* laterShown[] = {gm.processRoad.get(),      gm.rateUsPanel.get(), Of(gm.winPanel),
                                              Of(gm.losePanel),          system.loadingScreen.get(),
                                              Of(win.btnNoThank)};
    for (const engine::GameObject* hidden : laterShown) EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    EXPECT_TRUE(gm.slider->gameObject().activeInHierarchy());
}

// WCAG's relative luminance and contrast ratio of two opaque colours.
float Luminance(glm::vec3 c) {
    for (int i = 0; i < 3; ++i) c[i] = c[i] <= 0.03928f ? c[i] / 12.92f : std::pow((c[i] + 0.055f) / 1.055f, 2.4f);
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
float Contrast(const glm::vec3& a, const glm::vec3& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
glm::vec3 Over(const glm::vec4& top, const glm::vec3& under) { return glm::mix(under, glm::vec3(top), top.a); }

TEST(GamePlayScene, TheSlidersEndMarksReadOnEveryTheme) {
    testing::PlaySceneHarness play;
    play.Load(testing::ModelLevel({}));
    engine::GameObject& slider = GameManager::Instance->slider->gameObject();
    // What lies under the marks: the road's cream top, white, each theme's road edge and sky.
    std::vector<glm::vec3> grounds = {{0.99f, 0.96f, 0.89f}, {1, 1, 1}};
    for (int theme = 1; theme <= 3; ++theme) {
        grounds.push_back(glm::vec3(engine::themes::Road(theme)->color));
        const auto sky = engine::themes::Sky(theme);
        for (const glm::vec3& c : {sky->top, sky->horizon, sky->bottom}) grounds.push_back(c);
    }
    for (const char* mark : {"small", "big"}) {
        engine::GameObject* disc = testing::Find(slider, mark);
        engine::GameObject* dot = testing::Find(slider, std::string(mark) + "Dot");
        ASSERT_NE(disc, nullptr) << mark;
        ASSERT_NE(dot, nullptr) << mark;
        EXPECT_TRUE(dot->transform().IsChildOf(&disc->transform())) << mark;
        const auto* discImage = disc->GetComponent<engine::Image>();
        const auto* dotImage = dot->GetComponent<engine::Image>();
        ASSERT_TRUE(discImage && dotImage) << mark;
        const glm::vec4 discColor = discImage->color;
        const glm::vec4 dotColor = dotImage->color;
        for (const glm::vec3& ground : grounds) {
            const glm::vec3 d = Over(discColor, ground);
            // The disc stands out from the ground, or the dot does where the ground is dark,
            // and the dot always stands out from its disc.
            EXPECT_GE(std::max(Contrast(d, ground), Contrast(Over(dotColor, d), ground)), 3.f) << mark;
            EXPECT_GE(Contrast(Over(dotColor, d), d), 3.f) << mark;
        }
    }
}

}  // namespace
}  // namespace gulliver

namespace gulliver {
namespace {

// Escape during a run opens the settings popup (the screen has one), which holds the run; Escape
// again closes it and the run goes on. Where no settings button shows, Escape pauses on the
// pause panel until the resume button.
TEST(GamePlayScene, EscapeOpensTheSettingsDuringARunAndPausesWhereThereAreNone) {
    testing::PlaySceneHarness play;
    engine::Engine& e = play.Load(testing::ModelLevel({}));
    GameManager::Instance->slider->value(GameManager::Instance->slider->value() + 1);  // the run starts
    for (int i = 0; i < 60; ++i) e.Step(1.0 / 60);
    const PlayerController& player = *PlayerController::Instance;
    e.PushBack();
    for (int i = 0; i < 20; ++i) e.Step(1.0 / 60);  // the popup opens 0.2 s after the press
    ASSERT_NE(e.Find("SettingPanel"), nullptr) << "settings shown";
    EXPECT_EQ(e.timeScale(), 0);
    const float z = player.transform().position().z;
    for (int i = 0; i < 120; ++i) e.Step(1.0 / 60);
    EXPECT_EQ(player.transform().position().z, z) << "the run stands still";
    e.PushBack();
    for (int i = 0; i < 30; ++i) e.Step(1.0 / 60);
    EXPECT_EQ(e.Find("SettingPanel"), nullptr) << "closed";
    EXPECT_GT(player.transform().position().z, z + 1) << "running again";

    UIController::instance->TurnOffTopUI();  // as when a result shows
    e.PushBack();
    e.Step(1.0 / 60);
    const engine::GameObject* panel = e.Find("pausePanel");
    ASSERT_NE(panel, nullptr) << "paused";
    const float held = player.transform().position().z;
    for (int i = 0; i < 60; ++i) e.Step(1.0 / 60);
    EXPECT_EQ(player.transform().position().z, held);
    auto* resume = panel->transform().Find("card")->Find("btnResume")->gameObject().GetComponent<JustButton>();
    resume->Press();
    for (int i = 0; i < 30; ++i) e.Step(1.0 / 60);
    EXPECT_EQ(e.Find("pausePanel"), nullptr) << "hidden";
    EXPECT_GT(player.transform().position().z, held + 1) << "running again";
}

// The window coming back to the front: before the first drag the home screen is as it was; in
// the middle of a run the pause card holds the run until the player is back at it.
TEST(GamePlayScene, FocusComingBackMidRunShowsThePauseCard) {
    testing::PlaySceneHarness play;
    engine::Engine& e = play.Load(testing::ModelLevel({}));
    e.SendApplicationFocus(false);
    e.SendApplicationFocus(true);
    e.Step(1.0 / 60);
    EXPECT_EQ(e.Find("pausePanel"), nullptr) << "no run yet";
    EXPECT_EQ(e.timeScale(), 1);

    GameManager::Instance->slider->value(GameManager::Instance->slider->value() + 1);  // the run starts
    for (int i = 0; i < 60; ++i) e.Step(1.0 / 60);
    const PlayerController& player = *PlayerController::Instance;
    e.SendApplicationFocus(false);  // the loop steps nothing while the window is away
    e.SendApplicationFocus(true);
    e.Step(1.0 / 60);
    ASSERT_NE(e.Find("pausePanel"), nullptr) << "the pause card";
    const float held = player.transform().position().z;
    for (int i = 0; i < 60; ++i) e.Step(1.0 / 60);
    EXPECT_EQ(player.transform().position().z, held) << "the run waits";
    e.PushBack();
    for (int i = 0; i < 30; ++i) e.Step(1.0 / 60);
    EXPECT_EQ(e.Find("pausePanel"), nullptr);
    EXPECT_GT(player.transform().position().z, held + 1) << "running again";
}

}  // namespace
// Paused while the doors close (Escape right after a result panel's way out): the card's button
// takes the pointer's press, which the doors' loading screen under it would otherwise swallow.
TEST(GamePlayScene, ThePauseCardsButtonTakesAPressWhileTheDoorsClose) {
    testing::PlaySceneHarness play;
    engine::Engine& e = play.Load(testing::ModelLevel({}));
    UIController::instance->TurnOffTopUI();  // as when a result shows
    SystemPanel::instance->ShowLoading("");   // as NO THANKS leaves
    e.Step(1.0 / 60);
    e.PushBack();
    e.Step(1.0 / 60);
    ASSERT_NE(e.Find("pausePanel"), nullptr) << "paused";
    ASSERT_EQ(e.timeScale(), 0);
    std::string error;
    const auto path = ParseTapPath("btnResume", &error);
    ASSERT_TRUE(path) << error;
    const TapResult tap = Tap("btnResume", *path);
    EXPECT_EQ(tap.outcome, TapOutcome::Pressed) << tap.why;
    e.Step(1.0 / 60);
    EXPECT_EQ(e.Find("pausePanel"), nullptr) << "the card went";
    EXPECT_EQ(e.timeScale(), 1) << "the game goes on";
}

}  // namespace gulliver
