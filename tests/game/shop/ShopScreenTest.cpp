// The shop drawn offscreen by the GL renderer. With GV_LOOK_SHOTS set to a folder, the frames are
// also written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/screens/UIController.h"
#include "game/shop/ShopPanel.h"
#include "game/screens/widgets/JustButton.h"
#include "game/treasure/TreasureHunt.h"
#include "game/treasure/TreasureItem.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver {
namespace {

constexpr int kW = 540, kH = 960;

class ShopOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.vsync = false;
        o.highDpi = false;
        std::string error;
        window = engine::CreateSdlWindow(o, &error).release();
        if (window) gl = engine::CreateGlRenderer(&error).release();
        if (!gl) skipReason = error;
    }
    static void TearDownTestSuite() {
        delete gl;
        delete window;
        gl = nullptr;
        window = nullptr;
    }
    void SetUp() override {
        if (!gl) GTEST_SKIP() << "no offscreen GL context: " << skipReason;
        const glm::ivec2 d = window->drawableSize();
        engine::Screen::Set(d.x, d.y);
        gl->SetUiSource(nullptr);
    }
    void Grab(const std::string& name) {
        ASSERT_TRUE(gl->ReadPixels(pixels, width, height));
        window->SwapBuffers();
        if (const char* dir = std::getenv("GV_LOOK_SHOTS")) {
            std::filesystem::create_directories(dir);
            engine::WritePng(std::filesystem::path(dir) / (name + ".png"), width, height, pixels);
        }
    }
    static inline engine::Window* window = nullptr;
    static inline engine::Renderer* gl = nullptr;
    static inline std::string skipReason;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(ShopOnScreen, Shows) {
    testing::PlaySceneHarness play;
    GameData record;
    record.userDiamond = 1500;
    record.havingColor = {0, 2, 4};
    record.selectedColorID = 2;
    record.havingHead = {1};
    record.selectedHeadID = 1;
    record.listAdItem = {"0/6/1"};
    engine::Engine& e = play.Load(testing::ModelLevel({}), record, gl);
    ShopPanel& shop = *engine::FindObjectOfType<ShopPanel>(true);
    UIController::instance->SetCam(true);
    shop.gameObject().SetActive(true);
    shop.SetInfo(0);
    shop.transform().localScale(glm::vec3(1));
    for (int i = 0; i < 30; ++i) e.Step(1.0 / 60);
    Grab("shop_colors");
    shop.SetInfo(1);
    for (int i = 0; i < 30; ++i) e.Step(1.0 / 60);
    Grab("shop_heads");
}

TEST_F(ShopOnScreen, Hunt) {
    testing::PlaySceneHarness play;
    GameData record;
    record.userDiamond = 300;
    record.currentKey = 3;
    record.userLevel = 12;
    engine::Engine& e = play.Load(testing::ModelLevel({}), record, gl);
    TreasureHunt& hunt = *engine::FindObjectOfType<TreasureHunt>(true);
    hunt.gameObject().SetActive(true);
    hunt.SetInfo(1);
    for (int i = 0; i < 40; ++i) e.Step(1.0 / 60);
    Grab("hunt_start");
    hunt.listItem[0]->btnChoose->Press();
    for (int i = 0; i < 50; ++i) e.Step(1.0 / 60);
    hunt.listItem[4]->btnChoose->Press();
    for (int i = 0; i < 10; ++i) e.Step(1.0 / 60);
    Grab("hunt_opening");
    for (int i = 0; i < 40; ++i) e.Step(1.0 / 60);
    hunt.listItem[8]->btnChoose->Press();
    for (int i = 0; i < 50; ++i) e.Step(1.0 / 60);
    Grab("hunt_opened");
    for (int i = 0; i < 150; ++i) e.Step(1.0 / 60);
    Grab("hunt_result");
}

}  // namespace
}  // namespace gulliver
