// The screens drawn offscreen by the GL renderer at 540 x 960, checked at their key pixels: the
// home display's badges, buttons and balances, the win panel's dial and card, the lose panel's
// badge and buttons. With GV_LOOK_SHOTS set to a folder the frames are
// also written there as PNG files (the pictures in docs/ come from here).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "game/characters/PlayerController.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/play/GameManager.h"
#include "game/screens/LosePanel.h"
#include "game/screens/ProgressPanel.h"
#include "game/screens/UIController.h"
#include "game/services/Services.h"
#include "game/services/StorePage.h"
#include "game/widgets/JustButton.h"
#include "tests/game/scenes/PlaySceneFixture.h"
#include "tests/support/OffscreenFrame.h"

namespace gulliver {
namespace {

class ScreensOnScreen : public gvtest::OffscreenFrame {
protected:
    engine::Engine& Load(const GameData& record) { return play.Load(testing::ModelLevel({}), record, gl); }
    void For(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) play.engine().Step(1.0 / 60);
    }

    testing::PlaySceneHarness play;
};

TEST_F(ScreensOnScreen, TheHomeDisplayShowsItsBadgesButtonsAndBalances) {
    GameData record;
    record.userLevel = 7;
    record.userDiamond = 1250;
    Load(record);
    For(1.4);  // the shop button has slid in
    Grab("home");
    ASSERT_EQ(width, kW);
    // Level 7 is the second slot of the strip (6 to 10): the orange current badge; its neighbours
    // are white with their numbers in black.
    ExpectNear(At(390, 340 + 40), {1, 0.58f, 0.16f}, "the current level's badge");
    ExpectNear(At(240 - 30, 340), {1, 1, 1}, "the level before");
    EXPECT_GT(Count(240, 340, 24, {0, 0, 0}, 0.3f), 20) << "its number in black";
    EXPECT_GT(Count(390, 340, 24, {1, 1, 1}, 0.2f), 20) << "the current level's number in white";
    // The shop button, green, at the right edge once it has slid in.
    ExpectNear(At(1080 - 125, 960 - 120 + 75), {0.3f, 0.8f, 0.4f}, "the shop button");
    // The coin pill's diamond, and the settings button's gear in white on its dark pill.
    ExpectNear(At(880 - 150 + 44, 90 + 8), {0.3f, 0.86f, 1}, "the coin diamond", 0.25f);
    ExpectNear(At(110, 110 - 34), {1, 1, 1}, "the gear", 0.2f);
    EXPECT_LT(glm::length(At(110, 110 + 58)), glm::length(At(110, 250)) - 0.3f) << "the settings pill, darker than the sky";
}

TEST_F(ScreensOnScreen, TheWinPanelShowsItsTitleCardAndDial) {
    GameData record;
    record.userLevel = 2;
    record.userDiamond = 300;
    record.newItemProgress = 25;
    record.currentNewItemID = 4;
    Load(record);
    For(0.1);
    UIController::instance->TurnOffTopUI();
    DataUseInGame::gameData.userLevel = 3;
    ProgressPanel& win = *GameManager::Instance->winPanel;
    win.gameObject().SetActive(true);
    win.SetInfo();
    For(1.3);
    Grab("win");
    // The dial's top: the green 5X zone; the card: white; the title: gold.
    ExpectNear(At(540, 960 + 390 - 312), {0, 216 / 255.f, 133 / 255.f}, "the 5X zone", 0.15f);
    ExpectNear(At(540 - 190, 750), {1, 1, 1}, "the item card", 0.1f);
    EXPECT_GT(Count(540, 430, 60, {1, 0.84f, 0.3f}, 0.2f), 100) << "COMPLETE! in gold";
    // The runner's feet filled in the colour being unlocked, its head still dark.
    const glm::vec3 colour4(PlayerController::Instance->colorMat[4]->color);
    EXPECT_GT(Count(540, 750 + 110, 40, colour4, 0.2f), 20) << "the legs in colour 4";
    EXPECT_EQ(Count(540, 750 - 95, 30, colour4, 0.2f), 0) << "the head not yet";
}

// The result panel's pictures are painted on a worker in the two seconds before it shows where
// frames are drawn, and left unpainted by a run that draws none (the null renderer).
TEST_F(ScreensOnScreen, TheResultPanelsPicturesArePaintedAheadOnlyWhereFramesAreDrawn) {
    struct Case {
        bool drawn, win;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.drawn ? "GL" : "null renderer") + (c.win ? ", a win" : ", a loss"));
        play.Load(testing::ModelLevel({}), {}, c.drawn ? gl : nullptr);
        For(0.1);
        GameManager& gm = *GameManager::Instance;
        engine::Component& panel = c.win ? static_cast<engine::Component&>(*gm.winPanel) : *gm.losePanel;
        // A picture of its own on the panel (the panel's own are shared with earlier tests).
        engine::GameObject* holder = engine::NewObject("Picture", &panel.transform());
        auto* image = holder->AddComponent<engine::Image>();
        image->sprite = engine::MakeSprite(engine::NewLazyUiImage(4, 4, [](std::vector<std::uint8_t>& rgba) { rgba.assign(64, 200); }), "test");
        gm.EndLevel(c.win, false);
        EXPECT_EQ(!image->sprite->texture->paint, c.drawn) << "painting ahead when the run ends";
        For(2.2);
        EXPECT_TRUE(panel.gameObject().activeSelf()) << "the panel shows";
        EXPECT_EQ(image->sprite->texture->pixels(), std::vector<std::uint8_t>(64, 200));
    }
}

TEST_F(ScreensOnScreen, TheLosePanelShowsItsBadgeAndItsWaysOut) {
    GameData record;
    record.userLevel = 4;
    Load(record);
    For(0.1);
    UIController::instance->TurnOffTopUI();
    GameManager::Instance->losePanel->gameObject().SetActive(true);
    For(0.2);
    Grab("lose");
    ExpectNear(At(540, 960 - 430 + 115), {0.94f, 0.3f, 0.36f}, "the badge", 0.12f);
    ExpectNear(At(540 + 230, 960 + 120), {0.25f, 0.75f, 0.35f}, "revive", 0.1f);
    ExpectNear(At(540 + 230, 960 + 330), {0.25f, 0.55f, 0.95f}, "skip", 0.1f);
    EXPECT_GT(Count(540, 960 - 200, 70, {1, 1, 1}, 0.15f), 100) << "LEVEL FAILED";
}

// The settings popup over the dimmed home display, the music switched off: white with its grey
// icon, beside the sound switch still on in green; the music volume at 40 (green up to its handle,
// grey beyond), vsync on in green and reduced motion off in white, ghosts on in green; the language
// in blue, replay in orange, the close cross in red.
TEST_F(ScreensOnScreen, TheSettingsPopupShowsItsSwitchesAsTheyStand) {
    GameData record;
    record.userLevel = 5;
    engine::Engine& e = Load(record);
    For(0.3);
    Grab("settings-before");
    const glm::vec3 road = At(540, 1800);
    UIController::instance->btnSetting->Press();
    For(0.3);
    ASSERT_EQ(e.timeScale(), 0);
    e.Find("btnMusic")->GetComponent<JustButton>()->Press();
    e.Find("sldMusic")->GetComponent<engine::Slider>()->value(40);
    For(0.3);  // the card's pop-in, on real time
    Grab("settings");
    ExpectNear(At(220, 560), {1, 1, 1}, "the music switch, off");
    ExpectNear(At(272, 564), {0.55f, 0.58f, 0.66f}, "its icon, grey", 0.2f);
    ExpectNear(At(220, 790), {0.25f, 0.75f, 0.35f}, "the sound switch, on");
    ExpectNear(At(470, 600), {0.25f, 0.75f, 0.35f}, "the music volume, filled to 40");
    ExpectNear(At(820, 600), {0.84f, 0.86f, 0.92f}, "and empty beyond", 0.08f);
    ExpectNear(At(460, 830), {0.25f, 0.75f, 0.35f}, "the sound volume, full");
    ExpectNear(At(780, 830), {0.25f, 0.75f, 0.35f}, "to its end");
    ExpectNear(At(185, 1060), {0.25f, 0.75f, 0.35f}, "vsync, on");
    ExpectNear(At(445, 1060), {1, 1, 1}, "reduced motion, off");
    ExpectNear(At(715, 1060), {1, 1, 1}, "one button, off");
    ExpectNear(At(730, 1175), {0.25f, 0.75f, 0.35f}, "ghosts, on");
    ExpectNear(At(730, 1330), {0.3f, 0.55f, 0.95f}, "the language");
    ExpectNear(At(740, 1435), {1, 0.6f, 0.16f}, "replay");
    ExpectNear(At(930, 320), {0.94f, 0.3f, 0.36f}, "close");
    ExpectNear(At(200, 1590), {0.42f, 0.45f, 0.55f}, "quit");
    ExpectNear(At(580, 1590), {0.3f, 0.55f, 0.95f}, "controls");
    ExpectNear(At(540, 1690), {1, 1, 1}, "the card", 0.1f);
    EXPECT_LT(glm::length(At(540, 1800)), glm::length(road) - 0.2f) << "the road under the popup is dimmed";
    engine::Prefs::DeleteKey(Config::MUSIC);
    engine::Prefs::DeleteKey(Config::MUSIC_VOLUME);
}

// The rate-us popup on a new day's level 10, once its close button has come and four stars are
// lit.
TEST_F(ScreensOnScreen, TheRateUsPopupShowsItsStarsAndItsCloseButton) {
    engine::Prefs::Bind(&play.store());
    const int today = engine::Clock::Get().DayOfYear();
    engine::Prefs::SetInt(Config::DAY_CHECK_ACTIVE, today == 1 ? 365 : today - 1);
    Config::ForgetNewDay();
    DataUseInGame::isRate = false;
    ServiceSet set;
    set.webPage = "https://page.test/gulliver";  // offered only where the game has a page
    Services::Install(set);
    store_page::SetOpener([](const std::string&) { return store_page::Answered(true); });  // no browser from a test
    struct Cleared {
        ~Cleared() {
            Services::Clear();
            store_page::SetOpener({});
        }
    } cleared;
    GameData record;
    record.userLevel = 10;
    engine::Engine& e = Load(record);
    ASSERT_NE(e.Find("RateUsPanel"), nullptr);
    For(1);
    e.Find("btnStar_4")->GetComponent<JustButton>()->Press();
    For(1.2);
    Grab("rate-us");
    for (int k = 0; k < 4; ++k) ExpectNear(At(220 + 160.f * k, 1080 + 10), {1, 0.78f, 0.2f}, "a lit star", 0.15f);
    ExpectNear(At(860, 1080 + 10), {0.95f, 0.96f, 0.99f}, "the fifth star, unlit", 0.08f);
    ExpectNear(At(540 - 180, 1280), {0.25f, 0.75f, 0.35f}, "the close button");
    ExpectNear(At(540, 960 - 300), {1, 0.76f, 0.2f}, "the star above the title", 0.2f);
    engine::Prefs::DeleteKey(Config::RATE);
    Config::ForgetNewDay();
    DataUseInGame::isRate = false;
}

// A finger pressed on the runner (the drag that starts the run) leaves no mark over it: the
// head under the finger looks as it did before the press.
TEST_F(ScreensOnScreen, AFingerOnTheRunnerLeavesNoMarkOverIt) {
    GameData record;
    record.userLevel = 2;
    Load(record);
    For(1.4);
    // The mean colour of the square around the screen's centre, where the head stands.
    auto centre = [this] {
        glm::vec3 sum(0.f);
        int n = 0;
        for (int y = kH / 2 - 40; y < kH / 2 + 40; ++y)
            for (int x = kW / 2 - 40; x < kW / 2 + 40; ++x, ++n) sum += Pixel(x, y);
        return sum / static_cast<float>(n);
    };
    Grab("finger-up");
    const glm::vec3 before = centre();
    ASSERT_GT(before.r - before.g, 0.2f) << "the red head under the centre";
    const glm::vec2 at(static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2);
    play.engine().PushInput({engine::PointerEvent::Type::Down, 1, at});
    For(1.0 / 60);
    For(1.0 / 60);
    Grab("finger-down");
    const glm::vec3 after = centre();
    EXPECT_LT(glm::length(after - before), 0.02f)
        << "before " << before.r << ", " << before.g << ", " << before.b << "; after " << after.r << ", " << after.g
        << ", " << after.b;
    play.engine().PushInput({engine::PointerEvent::Type::Up, 1, at});
    For(1.0 / 60);
}

}  // namespace
}  // namespace gulliver
