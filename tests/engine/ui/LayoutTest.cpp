#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

struct ScreenCase {
    int w, h;
    float scale;         // pixels per canvas unit
    glm::vec2 canvas;    // canvas size in units
};

class CanvasScaling : public testing::TestWithParam<ScreenCase> {};

// The whole 1080 x 1920 reference layout stays in view; the longer side shows extra space.
TEST_P(CanvasScaling, FitsTheReferenceLayoutAndAnchorsFollowTheScreen) {
    const ScreenCase c = GetParam();
    UiWorld world(c.w, c.h);
    EXPECT_NEAR(world.canvas->scaleFactor(), c.scale, 1e-4);
    EXPECT_NEAR(world.canvas->size().x, c.canvas.x, 0.05);
    EXPECT_NEAR(world.canvas->size().y, c.canvas.y, 0.05);

    // Top-left badge: 20 units in from the corner, 200 x 100.
    RectTransform* badge = NewUiObject("badge", &world.canvas->transform());
    badge->anchorMin = badge->anchorMax = badge->pivot = {0, 1};
    badge->anchoredPosition = {20, -20};
    badge->sizeDelta = {200, 100};
    const Rect r = badge->screenRect();
    EXPECT_NEAR(r.x, 20 * c.scale, 0.01);
    EXPECT_NEAR(r.y + r.height, c.h - 20 * c.scale, 0.01);
    EXPECT_NEAR(r.width, 200 * c.scale, 0.01);
    EXPECT_NEAR(r.height, 100 * c.scale, 0.01);

    // A stretched panel with a 10-unit margin covers the screen less the margin.
    RectTransform* panel = NewUiObject("panel", &world.canvas->transform());
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 1};
    panel->sizeDelta = {-20, -20};
    const Rect p = panel->screenRect();
    EXPECT_NEAR(p.x, 10 * c.scale, 0.01);
    EXPECT_NEAR(p.width, c.w - 20 * c.scale, 0.01);
    EXPECT_NEAR(p.height, c.h - 20 * c.scale, 0.01);

    // A child centred in the panel lands on the screen's centre.
    RectTransform* dot = NewUiObject("dot", &panel->transform());
    dot->sizeDelta = {10, 10};
    EXPECT_NEAR(dot->screenRect().center().x, c.w / 2.f, 0.01);
    EXPECT_NEAR(dot->screenRect().center().y, c.h / 2.f, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         testing::Values(ScreenCase{540, 960, 0.5f, {1080, 1920}},
                                         ScreenCase{1080, 1920, 1.f, {1080, 1920}},
                                         ScreenCase{1080, 2340, 1.f, {1080, 2340}},
                                         ScreenCase{1920, 1080, 0.5625f, {3413.33f, 1920}}));

TEST(CanvasScaling, MatchWidthOrHeightInterpolatesInLogSpace) {
    const glm::vec2 ref{1080, 1920}, screen{1080, 2340};
    const float sy = 2340.f / 1920.f;
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor(screen, ref, ScreenMatchMode::MatchWidthOrHeight, 0), 1.f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor(screen, ref, ScreenMatchMode::MatchWidthOrHeight, 1), sy);
    EXPECT_NEAR(Canvas::ScaleFactorFor(screen, ref, ScreenMatchMode::MatchWidthOrHeight, 0.5f), std::sqrt(sy), 1e-5);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor(screen, ref, ScreenMatchMode::Shrink, 0), sy);
}

TEST(RectLayout, TransformAndAnchoredPositionMoveTogether) {
    UiWorld world(540, 960);
    RectTransform* rt = world.Box("box", {100, 200}, {50, 50});
    // The Transform holds the pivot relative to the parent's pivot (the canvas centre).
    EXPECT_EQ(rt->localPosition(), glm::vec3(100 - 540, 200 - 960, 0));

    rt->transform().localPosition(rt->transform().localPosition() + glm::vec3(30, -40, 0));
    rt->Sync();
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(130, 160));

    rt->localPosition({0, 0, 5});
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(540, 960));
    EXPECT_NEAR(rt->screenRect().x, 270, 1e-3);  // canvas units at half scale
    // Under the canvas, world scale carries the canvas scale (what screen-to-element maths divides by).
    EXPECT_NEAR(rt->transform().lossyScale().x, 0.5f, 1e-6);
}

// The UI system lays the tree out in one walk down it; each element lands where syncing it alone
// puts it: stretched parents, a nested stretch, a moved Transform, a plain object in between.
TEST(RectLayout, OneWalkDownTheTreePlacesEveryElementAsSyncingItAloneDoes) {
    UiWorld world(540, 960);
    auto build = [&](const std::string& tag) {
        RectTransform* panel = NewUiObject(tag + "panel", &world.canvas->transform());
        panel->anchorMin = {0.1f, 0.2f};
        panel->anchorMax = {0.9f, 0.7f};
        panel->sizeDelta = {-40, 10};
        panel->anchoredPosition = {15, -25};
        RectTransform* bar = NewUiObject(tag + "bar", &panel->transform());
        bar->anchorMin = {0, 0.5f};
        bar->anchorMax = {1, 0.5f};
        bar->pivot = {0, 0.5f};
        bar->sizeDelta = {-30, 60};
        RectTransform* knob = world.Box(tag + "knob", {12, 7}, {40, 40}, &bar->transform());
        GameObject* plain = NewObject(tag + "plain", &knob->transform());
        RectTransform* loose = world.Box(tag + "loose", {3, 4}, {10, 10}, &plain->transform());
        knob->transform().localPosition(knob->transform().localPosition() + glm::vec3(5, -6, 0));
        return std::vector<RectTransform*>{panel, bar, knob, loose};
    };
    const auto walked = build("a");
    const auto alone = build("b");
    world.ui.Layout();
    for (RectTransform* rt : alone) rt->Sync();  // parents first, one at a time
    EXPECT_EQ(walked[2]->anchoredPosition, glm::vec2(17, 1));  // the Transform's move, taken in
    for (size_t i = 0; i < walked.size(); ++i) {
        EXPECT_EQ(walked[i]->anchoredPosition, alone[i]->anchoredPosition) << walked[i]->gameObject().name();
        EXPECT_EQ(walked[i]->transform().localPosition(), alone[i]->transform().localPosition())
            << walked[i]->gameObject().name();
    }
}

TEST(RectLayout, ScaleAndRotationOfTheTransformApplyAroundThePivot) {
    UiWorld world;
    RectTransform* rt = world.Box("box", {500, 500}, {100, 40});
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {500, 500};
    rt->transform().localScale({2, 2, 1});
    Rect r = rt->screenRect();
    EXPECT_NEAR(r.width, 200, 1e-3);
    EXPECT_NEAR(r.center().x, 500, 1e-3);

    rt->transform().localScale({1, 1, 1});
    rt->transform().localEulerAngles({0, 0, 90});
    r = rt->screenRect();
    EXPECT_NEAR(r.width, 40, 1e-3);
    EXPECT_NEAR(r.height, 100, 1e-3);
    EXPECT_TRUE(rt->ContainsScreenPoint({500, 545}));
    EXPECT_FALSE(rt->ContainsScreenPoint({545, 500}));
}

TEST(RectLayout, SizeWithCurrentAnchorsAccountsForTheStretch) {
    UiWorld world;
    RectTransform* rt = NewUiObject("bar", &world.canvas->transform());
    rt->anchorMin = {0.25f, 0.5f};
    rt->anchorMax = {0.75f, 0.5f};
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 300 - 540);
    EXPECT_FLOAT_EQ(rt->rect().width, 300);
}

}  // namespace
