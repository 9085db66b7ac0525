// The loading doors at several window sizes: at rest both stand outside the screen; closed they
// cover it edge to edge, each half; the next scene comes in behind them and they open there.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/host/Host.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/gameplay/CanvasBuilder.h"
#include "game/scenes/gameplay/SystemPanelBuilder.h"
#include "game/screens/SystemPanel.h"

namespace gulliver {
namespace {

void BuildDoorsScene(engine::Scene&) { BuildSystemPanel(BuildCanvas(nullptr).root); }

class LoadingDoors : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        engine::Screen::Set(GetParam().x, GetParam().y);
        SystemPanel::openOnStart = false;
        e.RegisterScene("Doors", BuildDoorsScene);
        e.RegisterScene("Next", BuildDoorsScene);
        e.LoadSceneNow("Doors");
        Frame();
    }
    void TearDown() override { engine::Screen::Set(1080, 1920); }
    void Frame() { e.Step(1.0 / 60); }
    void For(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) Frame();
    }
    // The door's rectangle on the screen, in pixels, as the UI lays it out.
    engine::Rect Door(bool left) {
        engine::UiSystem::Current()->Layout();
        SystemPanel& p = *SystemPanel::instance;
        return (left ? p.doorLeft : p.doorRight)->screenRect();
    }
    // Within `slack` pixels of closed.
    void ExpectClosed(const std::string& when, float slack = 1) {
        const float w = static_cast<float>(GetParam().x), h = static_cast<float>(GetParam().y);
        for (bool left : {true, false}) {
            const engine::Rect r = Door(left);
            EXPECT_NEAR(r.x, left ? 0 : w / 2, slack) << when;
            EXPECT_NEAR(r.x + r.width, left ? w / 2 : w, slack) << when;
            EXPECT_NEAR(r.y, 0, 1) << when;
            EXPECT_NEAR(r.y + r.height, h, 1) << when;
        }
    }
    void ExpectOpen(const std::string& when) {
        EXPECT_LE(Door(true).x + Door(true).width, 0) << when;
        EXPECT_GE(Door(false).x, static_cast<float>(GetParam().x)) << when;
    }

    engine::Host host;
    engine::Engine& e = host.engine();
};

TEST_P(LoadingDoors, CoverTheScreenEdgeToEdgeWhenClosedAndLeaveItWhenOpen) {
    ExpectOpen("at rest");
    SystemPanel& panel = *SystemPanel::instance;
    EXPECT_FALSE(panel.loadingScreen->activeSelf());
    panel.ShowLoading("Next");
    EXPECT_TRUE(panel.loadingScreen->activeSelf());
    For(0.5);
    EXPECT_FALSE(panel.txtLoading->gameObject().activeSelf()) << "moving";
    For(0.55);
    ExpectClosed("closed");
    EXPECT_TRUE(panel.txtLoading->gameObject().activeSelf());
    EXPECT_EQ(panel.sceneName, "Next");
    // The doors load the next scene behind them, 2 s after they began to close; its own doors
    // stand closed at its first frame and open.
    For(0.9);
    EXPECT_EQ(e.activeScene().name(), "Doors");
    for (int i = 0; i < 10 && e.activeScene().name() == "Doors"; ++i) Frame();
    ASSERT_EQ(e.activeScene().name(), "Next");
    Frame();
    EXPECT_TRUE(SystemPanel::instance->loadingScreen->activeSelf());
    // One frame of their one-second way out: a sixtieth of two and a half door widths.
    ExpectClosed("the next scene's first frame", static_cast<float>(GetParam().x) * 0.5f * 2.5f / 60 + 1);
    For(1.05);
    ExpectOpen("opened in the next scene");
    EXPECT_FALSE(SystemPanel::instance->loadingScreen->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LoadingDoors,
                         ::testing::Values(glm::ivec2{540, 960}, glm::ivec2{1080, 1920}, glm::ivec2{1080, 2340},
                                           glm::ivec2{720, 1280}, glm::ivec2{1280, 720}, glm::ivec2{2560, 1080}),
                         [](const auto& p) {
                             return std::to_string(p.param.x) + "x" + std::to_string(p.param.y);
                         });

// On a screen 1080 pixels wide the doors are 540 wide, rest at -1080 and +1080 and close at 270
// and -270, from the canvas's left and right edges.
TEST(LoadingDoorsAt1080, StandAndCloseWhereTheirWidthSays) {
    engine::Screen::Set(1080, 1920);
    engine::Host host;
    engine::Engine& e = host.engine();
    e.RegisterScene("Doors", BuildDoorsScene);
    e.LoadSceneNow("Doors");
    e.Step(1.0 / 60);
    SystemPanel& p = *SystemPanel::instance;
    EXPECT_EQ(p.doorWidth, 540);
    EXPECT_EQ(p.doorLeft->sizeDelta.x, 540);
    EXPECT_EQ(p.doorLeft->anchoredPosition.x, -1080);
    EXPECT_EQ(p.doorRight->anchoredPosition.x, 1080);
    p.ShowLoading("");
    for (int i = 0; i < 62; ++i) e.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(p.doorLeft->anchoredPosition.x, 270);
    EXPECT_FLOAT_EQ(p.doorRight->anchoredPosition.x, -270);
    // No scene was ever named: the doors open again on the same scene.
    for (int i = 0; i < 62; ++i) e.Step(1.0 / 60);
    EXPECT_EQ(e.activeScene().name(), "Doors");
    EXPECT_EQ(SystemPanel::instance.get(), &p);
    for (int i = 0; i < 62; ++i) e.Step(1.0 / 60);
    EXPECT_FALSE(p.loadingScreen->activeSelf());
}

}  // namespace
}  // namespace gulliver
