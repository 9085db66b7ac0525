// Every screen of the play scene entered and left by keys alone and by a pad alone: the focus
// moved by Tab (keys) or the D-pad (pad) to the button that opens it, pressed by Enter or A, and
// left again by Escape or B. The size by keys and the one-button mode on the play screen.
#include <cmath>
#include <string>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/play/GameManager.h"
#include "game/data/Tuning.h"
#include "game/screens/BackButton.h"
#include "game/screens/TestAdView.h"
#include "game/screens/UIController.h"
#include "game/widgets/JustButton.h"
#include "tests/game/screens/PopupFixture.h"
#include "tests/support/FocusDriver.h"

namespace gulliver::testing {
namespace {

class KeysAndPads : public PopupScene {
protected:
    testing_support::FocusDriver Driver() { return testing_support::FocusDriver(play.engine()); }
    void Control(const std::string& control, bool pad) { Driver().Control(control, pad); }
    engine::UiFocus& Focus() { return engine::UiSystem::Current()->focus(); }
    std::string Focused() { return Driver().Focused(); }
    bool KeysPress(const std::string& name) { return Driver().Press(name, false); }
    bool Press(const std::string& name, bool pad) { return Driver().Press(name, pad); }
    void Back(bool pad) { Driver().Back(pad); }
};

// Each screen: the buttons that lead there from the home display, the panel that shows, and the
// back presses that lead out again (a panel inside another needs two).
TEST_F(KeysAndPads, EveryHomeScreenIsEnteredAndLeftByKeysAloneAndByAPadAlone) {
    const struct {
        const char* what;
        std::vector<const char*> presses;
        const char* shown;
        int backs;
        int level = 3;
        int keys = 0;
        bool newDay = false;  // rate-us is offered on the first start of a day
    } cases[] = {
        {"settings", {"btnSetting"}, "SettingPanel", 1},
        {"controls card", {"btnSetting", "btnControls"}, "ControlsPanel", 2},
        {"shop", {"btnShop"}, "ShopPanel", 1},
        {"level list", {"btnCheat", "btnLevel"}, "LevelPanel", 2},
        {"rate us", {}, "RateUsPanel", 1, 10, 0, true},
        {"treasure hunt", {}, "TreasureHunt", 1, 4, 3},
    };
    for (bool pad : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (pad ? " by pad" : " by keys"));
            Config::ACTIVE_CHEAT = true;
            GameData record;
            record.currentKey = c.keys;
            Launch(c.level, c.newDay ? std::optional<int>(Today() == 1 ? 365 : Today() - 1) : std::nullopt, record);
            For(2.5);  // the shop button slid in, rate-us's close button shown
            for (const char* b : c.presses) {
                ASSERT_TRUE(Press(b, pad)) << "no way to " << b << " (focus on \"" << Focused() << "\")";
                For(0.6);
            }
            ASSERT_NE(Shown(c.shown), nullptr);
            for (int i = 0; i < c.backs; ++i) {
                Back(pad);
                For(0.6);
            }
            EXPECT_EQ(Shown(c.shown), nullptr);
            EXPECT_EQ(Shown("PausePanel"), nullptr) << "one back press too many";
            EXPECT_FALSE(GameManager::Instance->isStart) << "nothing started the run";
        }
}

// A button behind a popup, hidden or disabled is no place for the focus, as it takes no tap.
TEST_F(KeysAndPads, TheFocusGoesOnlyWhereAPressWouldReach) {
    Launch(3);
    For(1.5);
    Control("key:Tab", false);
    ASSERT_TRUE(Focus().shown());
    std::vector<std::string> home;
    for (engine::Button* b : Focus().Candidates()) home.push_back(b->gameObject().name());
    EXPECT_NE(std::find(home.begin(), home.end(), "btnSetting"), home.end());
    EXPECT_EQ(std::find(home.begin(), home.end(), "btnClose"), home.end()) << "the settings' close: hidden";
    ASSERT_TRUE(KeysPress("btnSetting"));
    For(0.6);
    for (engine::Button* b : Focus().Candidates()) {
        EXPECT_NE(b->gameObject().name(), "btnSetting") << "covered by the settings popup";
        EXPECT_NE(b->gameObject().name(), "btnShop") << "covered by the settings popup";
    }
    JustButton* close = nullptr;
    for (engine::Button* b : Focus().Candidates())
        if (b->gameObject().name() == "btnClose") close = dynamic_cast<JustButton*>(b);
    ASSERT_NE(close, nullptr);
    close->interactable(false);
    for (engine::Button* b : Focus().Candidates()) EXPECT_NE(b, close) << "disabled";
}

// The first size key starts the run as a drag does; held, it moves the slider at the tuned rate.
TEST_F(KeysAndPads, TheSizeKeysMoveTheSliderAndStartTheRun) {
    engine::Engine& e = Launch(3);
    For(1);
    engine::Slider& slider = *GameManager::Instance->slider;
    const float before = slider.value();
    e.PushControl({engine::ControlEvent::Type::Down, "key:Right", 0, 0});
    For(0.5);
    e.PushControl({engine::ControlEvent::Type::Up, "key:Right", 0, 0});
    For(0.1);
    EXPECT_TRUE(GameManager::Instance->isStart);
    EXPECT_NEAR(slider.value() - before, 0.5f * Tuning::Float("play.input.keyRate"), 0.15f);
    EXPECT_FALSE(Focus().shown()) << "Right on the play screen is the size, not the focus";
    Control("key:Home", false);
    EXPECT_EQ(slider.value(), slider.minValue());
    Control("key:9", false);
    EXPECT_EQ(slider.value(), slider.maxValue());
}

// One-button: held grows, let go shrinks back to the resting size (once the run is going);
// Escape still opens the settings.
TEST_F(KeysAndPads, OneButtonHoldGrowsAndLettingGoShrinksToTheRestingSize) {
    engine::Engine& e = Launch(3);
    Config::SetOneButton(true);
    For(1);
    engine::Slider& slider = *GameManager::Instance->slider;
    const float rest = slider.value();
    const float grow = Tuning::Float("play.input.oneButtonGrowRate"), shrink = Tuning::Float("play.input.oneButtonShrinkRate");
    For(1);
    EXPECT_EQ(slider.value(), rest) << "nothing changes before the first press";
    e.PushControl({engine::ControlEvent::Type::Down, "key:Space", 0, 0});
    For(0.25);
    const float grown = slider.value();
    EXPECT_NEAR(grown - rest, 0.25f * grow, 0.25f);
    EXPECT_TRUE(GameManager::Instance->isStart);
    e.PushControl({engine::ControlEvent::Type::Up, "key:Space", 0, 0});
    For(0.1);
    EXPECT_NEAR(grown - slider.value(), 0.1f * shrink, 0.25f);
    For(2);
    EXPECT_FLOAT_EQ(slider.value(), rest) << "no smaller than at the start";
    Back(false);
    For(0.5);
    EXPECT_NE(Shown("SettingPanel"), nullptr) << "Escape is no hold";
    Config::SetOneButton(false);
}

// Escape over a test ad closes it as its close button does, and reaches nothing under it: on the
// home display the settings stay shut, on a result panel (no settings button) no pause card comes
// up once the ad is gone.
TEST_F(KeysAndPads, EscapeClosesATestAdAndNothingUnderIt) {
    for (bool resultPanel : {false, true}) {
        SCOPED_TRACE(resultPanel ? "over a result panel" : "over the home display");
        Launch(3);
        For(1);
        if (resultPanel) UIController::instance->btnSetting->gameObject().SetActive(false);
        TestAdView* view = BuildTestAdView();
        For(0.1);
        bool closed = false;
        TestAdDisplay::FullScreenAd ad;
        ad.length = 5;
        ad.onClosed = [&] { closed = true; };
        ASSERT_TRUE(view->ShowFullScreen(std::move(ad)));
        For(0.5);
        Back(false);
        EXPECT_TRUE(closed);
        EXPECT_FALSE(view->showing());
        For(1);
        EXPECT_EQ(Shown("SettingPanel"), nullptr);
        EXPECT_EQ(Shown("PausePanel"), nullptr);
    }
}

}  // namespace
}  // namespace gulliver::testing
