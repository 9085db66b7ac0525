// The drag area, the drag-to-slider rule of the play controller and the camera shake, on a
// small hand-made scene (no level is built: the scene has no level loader).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/data/Config.h"
#include "game/play/CameraController.h"
#include "game/play/GameManager.h"
#include "game/play/TouchController.h"

namespace gulliver {
namespace {

engine::PointerEventData At(float x, float y) {
    engine::PointerEventData e;
    e.position = {x, y};
    return e;
}

class DragToSlider : public ::testing::Test {
protected:
    void SetUp() override {
        auto* touchGo = engine::NewObject("TouchArea");
        touch = touchGo->AddComponent<TouchController>();
        auto* sliderRect = engine::NewUiObject("Slider");
        slider = sliderRect->gameObject().AddComponent<engine::Slider>();
        slider->minValue(0.5f);
        slider->maxValue(9);
        slider->SetValueWithoutNotify(2);
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        gm = engine::NewObject("GameManager")->AddComponent<GameManager>();
        gm->touch = touch;
        gm->slider = slider;
        gm->touchRange = 0.5f;
        e.Step(1.0 / 60);  // starts; the controller finds no level loader and builds nothing
    }
    void Frame() { e.Step(1.0 / 60); }

    engine::Log::Capture quiet;  // the missing loader's error line
    engine::Engine e;
    TouchController* touch = nullptr;
    engine::Slider* slider = nullptr;
    GameManager* gm = nullptr;
    std::vector<float> changes;
};

TEST_F(DragToSlider, FourTimesTheFingerOverTouchRangeScreenWidths) {
    touch->OnPointerDown(At(540, 960));
    Frame();
    EXPECT_TRUE(changes.empty());  // a press without movement moves nothing
    touch->OnDrag(At(567, 960));
    Frame();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(slider->value(), 2 + 4 * 27 / (0.5f * 1080), 1e-5);
    Frame();
    EXPECT_EQ(changes.size(), 1u);  // each movement is applied once
    const float before = slider->value();
    touch->OnDrag(At(567, 990));  // straight up: only x moves the slider, and a same value fires nothing
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), before);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(DragToSlider, ReleaseAndExitNeverMakeTheSliderJump) {
    touch->OnPointerDown(At(540, 960));
    touch->OnDrag(At(600, 960));
    touch->OnPointerExit(At(600, 960));  // leaving the area keeps the drag: only V is cleared
    EXPECT_EQ(touch->V, glm::vec3(0.f));
    Frame();
    const float afterDrag = slider->value();
    EXPECT_NEAR(afterDrag, 2 + 4 * 60 / 540.f, 1e-5);
    touch->OnDrag(At(630, 960));
    touch->OnPointerUp(At(630, 960));  // released before the frame consumed the movement
    EXPECT_EQ(touch->GetDv(), glm::vec3(0.f));
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), afterDrag);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(DragToSlider, TheDragVectorLagsOneEventAndTheBackgroundFollowsTheFinger) {
    auto* bg = engine::NewUiObject("TouchBG", &touch->transform());
    bg->localPosition({5, 6, 0});
    touch->rectBG = bg;
    touch->Start();
    touch->OnPointerDown(At(700, 1100));
    EXPECT_EQ(bg->localPosition(), glm::vec3(160, 140, 0));
    touch->OnDrag(At(710, 1100));
    EXPECT_EQ(touch->V, glm::vec3(0.f));  // as of the previous event
    touch->OnDrag(At(730, 1100));
    EXPECT_EQ(touch->V, glm::vec3(10, 0, 0));
    touch->OnPointerUp(At(730, 1100));
    EXPECT_EQ(bg->localPosition(), glm::vec3(5, 6, 0));
}

TEST_F(DragToSlider, IgnoredOnceTheRunHasEnded) {
    gm->isEnd = true;
    touch->OnPointerDown(At(540, 960));
    touch->OnDrag(At(640, 960));
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 2);
    EXPECT_TRUE(changes.empty());
}

TEST_F(DragToSlider, AFingerHeldWhileTheAreaIsHiddenIsForgotten) {
    engine::PointerEventData finger = At(540, 960);
    finger.pointerId = 1;
    touch->OnPointerDown(finger);
    touch->gameObject().SetActive(false);  // its release never reaches the hidden area
    touch->gameObject().SetActive(true);
    EXPECT_FALSE(touch->pointer().has_value());
    EXPECT_EQ(touch->GetDv(), glm::vec3(0.f));
    engine::PointerEventData next = At(100, 960);
    next.pointerId = 2;
    touch->OnPointerDown(next);
    next.position.x = 127;
    touch->OnDrag(next);
    Frame();
    EXPECT_NEAR(slider->value(), 2 + 4 * 27 / (0.5f * 1080), 1e-5);
}

class Shake : public ::testing::Test {
protected:
    struct Runner final : engine::Component {};
    void SetUp() override {
        auto* camGo = engine::NewObject("vcam");
        cam = camGo->AddComponent<engine::VirtualCamera>();
        cam->followOffset({1, 2, -8});
        auto* ctl = engine::NewObject("CameraController")->AddComponent<CameraController>();
        ctl->camPos = cam;
        runner = engine::NewObject("Runner")->AddComponent<Runner>();
        e.Step(1.0 / 60);
    }
    engine::Engine e;
    engine::VirtualCamera* cam = nullptr;
    Runner* runner = nullptr;
};

TEST_F(Shake, CountsOnlyFrameTimesTowardsItsDuration) {
    runner->StartCoroutine(CameraController::Instance->Shake(0.1f, 0.5f));
    std::vector<glm::vec3> seen{cam->followOffset()};
    double t = 0;
    while (cam->followOffset() != glm::vec3(1, 2, -8) || t == 0) {
        e.Step(1.0 / 60);
        t += 1.0 / 60;
        if (cam->followOffset() != seen.back()) seen.push_back(cam->followOffset());
        ASSERT_LT(t, 2.0);
    }
    int ups = 0;
    for (const auto& o : seen)
        if (std::abs(o.x - 1.05f) < 1e-5f && std::abs(o.y - 2.05f) < 1e-5f && o.z == -10) ++ups;
    EXPECT_EQ(ups, 6);           // 0.1 s of frames at 60 per second
    EXPECT_NEAR(t, 0.7, 0.05);   // six waits of 0.1 s, plus a frame each
}

TEST_F(Shake, StoppedEarlyItStaysWhereItWas) {
    auto h = runner->StartCoroutine(CameraController::Instance->Shake(1, 0.5f));
    EXPECT_EQ(cam->followOffset(), glm::vec3(1.05f, 2.05f, -10));
    runner->StopCoroutine(h);
    e.Step(0.5);
    EXPECT_EQ(cam->followOffset(), glm::vec3(1.05f, 2.05f, -10));
    runner->StartCoroutine(CameraController::Instance->Shake(0, 0.5f));  // nothing but the reset
    EXPECT_EQ(cam->followOffset(), glm::vec3(1, 2, -8));
}

// Reduced motion: a shake leaves the camera where the framing put it, and turned off again the
// shakes come back.
TEST_F(Shake, ReducedMotionKeepsTheCameraStill) {
    auto store = engine::PrefsStore::InMemory();
    engine::Prefs::Bind(store.get());
    struct Unbind {
        ~Unbind() { engine::Prefs::Bind(nullptr); }
    } unbind;
    Config::SetReducedMotion(true);
    runner->StartCoroutine(CameraController::Instance->Shake(0.5f, 0.5f));
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(cam->followOffset(), glm::vec3(1, 2, -8)) << i;
        e.Step(1.0 / 60);
    }
    Config::SetReducedMotion(false);
    runner->StartCoroutine(CameraController::Instance->Shake(0.5f, 0.5f));
    EXPECT_EQ(cam->followOffset(), glm::vec3(1.05f, 2.05f, -10));
}

}  // namespace
}  // namespace gulliver
