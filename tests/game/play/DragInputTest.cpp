// The drag rule on the real play screen, with pointer events routed by the UI system as the
// window delivers them: several fingers, and presses on the size slider.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/play/GameManager.h"
#include "game/play/TouchController.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver {
namespace {

using T = engine::PointerEvent::Type;

class DragOnThePlayScreen : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine& e = harness.Load(testing::ModelLevel({}));
        ui = std::make_unique<engine::UiSystem>(e);
        Frame();  // lays the screen out
        gm = GameManager::Instance.get();
        ASSERT_NE(gm, nullptr);
        slider = gm->slider.get();
        touch = gm->touch.get();
        ASSERT_NE(slider, nullptr);
        ASSERT_NE(touch, nullptr);
    }
    void Push(T type, int finger, glm::vec2 at) { harness.engine().PushInput({type, finger, at}); }
    void Frame() { harness.engine().Step(1.0 / 60); }
    // The slider's change for a horizontal finger movement of dx pixels.
    float Moved(float dx) const { return 4 * dx / (gm->touchRange * static_cast<float>(engine::Screen::width())); }

    testing::PlaySceneHarness harness;
    std::unique_ptr<engine::UiSystem> ui;  // goes before the engine
    GameManager* gm = nullptr;
    engine::Slider* slider = nullptr;
    TouchController* touch = nullptr;
};

TEST_F(DragOnThePlayScreen, TheDragFollowsTheFirstFingerUntilItLifts) {
    const float v0 = slider->value();
    Push(T::Down, 1, {540, 900});
    Frame();
    Push(T::Move, 1, {560, 900});
    Frame();
    const float v1 = slider->value();
    EXPECT_NEAR(v1, v0 + Moved(20), 1e-4);

    // A second finger comes and goes: its press, movement and release change nothing.
    Push(T::Down, 2, {200, 1500});
    Frame();
    Push(T::Move, 2, {320, 1500});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), v1);
    Push(T::Up, 2, {320, 1500});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), v1);

    // The first finger's next move counts from where it was, not from the other finger or from 0.
    Push(T::Move, 1, {575, 900});
    Frame();
    const float v2 = slider->value();
    EXPECT_NEAR(v2, v1 + Moved(15), 1e-4);

    // A finger pressed while the first was down is not taken over when the first lifts.
    Push(T::Down, 3, {700, 1200});
    Frame();
    Push(T::Up, 1, {575, 900});
    Frame();
    EXPECT_FALSE(touch->pointer().has_value());
    Push(T::Move, 3, {600, 1200});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), v2);
    Push(T::Up, 3, {600, 1200});

    // The next press is followed again.
    Push(T::Down, 4, {300, 1000});
    Frame();
    EXPECT_EQ(touch->pointer(), 4);
    Push(T::Move, 4, {280, 1000});
    Frame();
    EXPECT_NEAR(slider->value(), v2 - Moved(20), 1e-4);
}

TEST_F(DragOnThePlayScreen, APressOnTheSliderGoesToTheDragArea) {
    auto* bar = slider->gameObject().GetComponent<engine::RectTransform>();
    const engine::Rect r = bar->screenRect();
    ASSERT_GT(r.width, 0);
    // Near the big end, far from where the value puts the handle.
    const glm::vec2 at{r.x + r.width * 0.9f, r.y + r.height * 0.5f};
    engine::Graphic* hit = ui->Raycast(at);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), &touch->gameObject());

    const float v0 = slider->value();
    Push(T::Down, 1, at);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), v0);  // no jump to the finger
    EXPECT_EQ(touch->pointer(), 1);
    Push(T::Move, 1, at + glm::vec2(-15, 0));
    Frame();
    EXPECT_NEAR(slider->value(), v0 - Moved(15), 1e-4);  // the drag rule, over the bar as anywhere
}

}  // namespace
}  // namespace gulliver
