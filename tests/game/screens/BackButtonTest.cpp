/*
 * Drives the back button through a bare engine: a press is pushed as an event and heard in the
 * next Step. A back press closes an open popup, else opens the settings if that hook is set, else
 * pauses, which shows the panel and sets the time scale to 0. Resuming, by a second back, the
 * resume button or Start, restores the earlier scale. Focus returning in mid-run also pauses, and
 * a paused engine keeps presses from the game.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/screens/BackButton.h"
#include "game/widgets/JustButton.h"

namespace gulliver {
namespace {

class BackButtonTest : public ::testing::Test {
protected:
    // The engine comes first because the objects made by the members below need one to exist, and
    // so that it is destroyed after them.
    engine::Engine e;
    engine::GameObject* panel = engine::NewObject("PausePanel");
    JustButton* resume = engine::NewObject("btnResume", &panel->transform())->AddComponent<JustButton>();
    BackButton* back = engine::NewObject("BackButton")->AddComponent<BackButton>();

    void SetUp() override {
        back->pausePanel = panel;
        back->btnResume = resume;
        panel->SetActive(false);
        // The references are set before this first frame, so the component starts with them in
        // place and is ready for a test's first press.
        e.Step(0.02);
    }
    void PressBack() {
        e.PushBack();
        e.Step(0.02);
    }
};

TEST_F(BackButtonTest, WithNothingElseToDoItPausesAndTheNextBackResumes) {
    EXPECT_FALSE(panel->activeSelf());
    PressBack();
    EXPECT_TRUE(back->paused());
    EXPECT_TRUE(panel->activeSelf());
    const double t = e.time();
    // Fifty steps of 0.02 would add a second of game time if the scale were not 0.
    for (int i = 0; i < 50; ++i) e.Step(0.02);
    EXPECT_EQ(e.time(), t) << "game time stands still";
    PressBack();
    EXPECT_FALSE(back->paused());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(BackButtonTest, TheResumeButtonGivesBackTheTimeScaleThatWasThere) {
    e.timeScale(0.5f);
    PressBack();
    resume->Press();
    EXPECT_FALSE(back->paused());
    EXPECT_EQ(e.timeScale(), 0.5f);
}

TEST_F(BackButtonTest, AnOpenPopupIsClosedFirstAndTheSettingsOpenWhereTheyExist) {
    int popups = 1, settings = 0;
    // Returns true only when it closed something, which ends the press there. The second press
    // finds popups at 0, gets false and goes on to the settings.
    back->closeTopmostPopup = [&] { return popups > 0 ? (--popups, true) : false; };
    PressBack();
    EXPECT_EQ(popups, 0);
    EXPECT_FALSE(back->paused());
    back->openSettings = [&] { ++settings; };
    PressBack();
    EXPECT_EQ(settings, 1);
    EXPECT_FALSE(back->paused()) << "the settings popup holds the game itself";
}

// The window coming back to the front in the middle of a run: the pause card waits for the
// player; before or after a run, or with time already held, nothing changes.
TEST_F(BackButtonTest, FocusComingBackMidRunPausesAndOnlyThen) {
    bool running = false;
    back->midRun = [&] { return running; };
    const struct {
        bool running;
        float timeScale;
        bool paused;
    } cases[] = {{true, 1, true}, {false, 1, false}, {true, 0, false}, {true, 0.5f, true}};
    // A scale of 0 means something else already holds the game, so no pause is laid over it; 0.5
    // must come back as 0.5, not as 1.
    for (const auto& c : cases) {
        running = c.running;
        e.timeScale(c.timeScale);
        e.SendApplicationFocus(false);
        EXPECT_FALSE(back->paused()) << "not while away: the window shows the run as it stood";
        e.SendApplicationFocus(true);
        e.Step(0.02);
        EXPECT_EQ(back->paused(), c.paused) << c.running << " " << c.timeScale;
        EXPECT_EQ(panel->activeSelf(), c.paused);
        if (c.paused) {
            EXPECT_EQ(e.timeScale(), 0);
            // Pressed only in the paused cases: in the others, with no popup or settings hook set,
            // back would itself pause.
            PressBack();
            EXPECT_EQ(e.timeScale(), c.timeScale) << "back gives the run its time again";
        }
        EXPECT_FALSE(back->paused());
    }
}

// The pad's Start (the "pause" action) pauses and goes on; under a full-screen ad (the app paused
// under it) neither Start nor back reaches the game: the ad takes the back press itself.
TEST_F(BackButtonTest, StartPausesAndGoesOnAndNothingIsHeardUnderAFullScreenAd) {
    engine::InputMap map;
    map.actions["pause"] = {"pad:start"};
    engine::Input::SetMap(map);
    // Down and up go in separate frames, so the next call is a new press.
    auto start = [&] {
        e.PushControl({engine::ControlEvent::Type::Down, "pad:start", 0, 1});
        e.Step(0.02);
        e.PushControl({engine::ControlEvent::Type::Up, "pad:start", 0, 1});
        e.Step(0.02);
    };
    start();
    EXPECT_TRUE(back->paused());
    start();
    EXPECT_FALSE(back->paused());
    int settings = 0;
    back->openSettings = [&] { ++settings; };
    e.paused(true);
    PressBack();
    start();
    EXPECT_FALSE(back->paused());
    EXPECT_EQ(settings, 0);
    e.paused(false);
    // One press gives a count of exactly 1, so those made during the ad were dropped and not saved
    // up.
    PressBack();
    EXPECT_EQ(settings, 1) << "heard again once the ad is gone";
    // The input map is static, so the binding is cleared for later tests.
    engine::Input::SetMap({});
}

}  // namespace
}  // namespace gulliver
