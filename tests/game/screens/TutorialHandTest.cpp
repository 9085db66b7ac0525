// The tutorial hand: shown on the first level only, sliding from its start to the mirror of it and
// back, 1 s each way on game time, and gone for good once the player drags.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/play/GameManager.h"
#include "game/screens/TutControl.h"
#include "tests/game/screens/PopupFixture.h"

namespace gulliver {
namespace {

class TutorialHand : public testing::PopupScene {
protected:
    engine::GameObject* Hand() {
        GameManager* gm = GameManager::Instance.get();
        return gm ? gm->handIcon.get() : nullptr;
    }
    TutControl* Tut() {
        engine::GameObject* hand = Hand();
        return hand ? hand->GetComponent<TutControl>() : nullptr;
    }
    float HandX() {
        TutControl* tut = Tut();
        return tut && tut->imgHand ? tut->imgHand->anchoredPosition.x : std::nanf("");
    }
};

TEST_F(TutorialHand, OnTheFirstLevelOnly) {
    for (int level : {1, 2, 5, 10, 11, 36}) {
        Launch(level);
        engine::GameObject* hand = Hand();
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->activeSelf(), level == 1) << level;
    }
}

TEST_F(TutorialHand, SlidesToTheMirrorOfItsStartAndBackOneSecondEachWay) {
    engine::Engine& e = Launch(1);
    const TutControl* tut = Tut();
    ASSERT_NE(tut, nullptr);
    const float x0 = tut->localPosHand;
    ASSERT_LT(x0, 0);
    struct Sample {
        double t;  // seconds after the scene's first frame
        float x;
    };
    const double start = e.time();
    for (const Sample s : {Sample{0.5, 0}, Sample{1, -x0}, Sample{1.5, 0}, Sample{2, x0}, Sample{3, -x0},
                           Sample{4, x0}, Sample{7, -x0}}) {
        while (e.time() < start + s.t - 1e-9) e.Step(1.0 / 60);
        // Within a frame's travel at its fastest: the slide began with the scene's first frame.
        EXPECT_NEAR(HandX(), s.x, std::abs(x0) * 0.07f) << "at " << s.t << " s";
    }
    // Held with the game: the settings' time scale 0 stops it where it is.
    Pressed("btnSetting");
    For(0.5);
    const float held = HandX();
    For(2);
    EXPECT_EQ(HandX(), held);
}

// The first drag hides it; closing the settings in the run does not bring it back, nor does the
// home display's return from a popup.
TEST_F(TutorialHand, GoneOnceThePlayerDrags) {
    Launch(1);
    For(0.3);
    engine::GameObject* hand = Hand();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->activeSelf());
    GameManager::Instance->slider->value(0.5f);
    For(0.1);
    EXPECT_FALSE(hand->activeSelf());
    Pressed("btnSetting");
    For(0.3);
    Pressed("SettingPanel/btnClose");
    For(0.5);
    EXPECT_FALSE(hand->activeSelf());
}

// Every showing starts the slide again from the start, towards the mirror.
TEST_F(TutorialHand, EachShowingStartsTheSlideAgain) {
    Launch(1);
    engine::GameObject* hand = Hand();
    const TutControl* tut = Tut();
    ASSERT_NE(tut, nullptr);
    For(1.5);
    hand->SetActive(false);
    For(0.5);
    hand->SetActive(true);
    const float x0 = tut->localPosHand;
    EXPECT_EQ(HandX(), x0);
    For(1);
    EXPECT_NEAR(HandX(), -x0, std::abs(x0) * 0.04f);
}

}  // namespace
}  // namespace gulliver
