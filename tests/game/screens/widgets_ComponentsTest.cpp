/*
 * Exercises small UI components one by one: an image that resizes to its sprite, a progress bar, a
 * safe-area fitter, a rotator, an effects singleton and a button. Each test builds its own engine
 * and objects, and time passes only through Step. The screen size and safe area are static, so the
 * test that changes them sets them again at its end. The button test also needs a UiSystem and a
 * canvas, because its presses travel through the input queue.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/widgets/CustomProgressBar.h"
#include "game/widgets/ImageWithText.h"
#include "game/widgets/JustButton.h"
#include "game/widgets/SafeAreaFitter.h"
#include "game/widgets/SelfRotateUI.h"
#include "game/widgets/SimpleLeanFX.h"

using namespace engine;
using namespace gulliver;

namespace {

// Every sprite gets the same name, so tests tell them apart by the SpritePtr they hold.
SpritePtr SpriteOf(int w, int h) { return MakeSprite(NewUiImage(w, h), "s"); }

struct ResizeCase {
    AutoResizeType type;
    glm::vec2 own;       // the component's rectangle
    glm::vec2 sprite;    // native size
    glm::vec2 expected;  // the image's size
};

class ImageWithTextResize : public testing::TestWithParam<ResizeCase> {};

TEST_P(ImageWithTextResize, KeepsTheFixedSideAndTheSpritesAspect) {
    const ResizeCase c = GetParam();
    Engine e;
    RectTransform* own = NewUiObject("item");
    own->sizeDelta = c.own;
    RectTransform* pic = NewUiObject("pic", &own->transform());
    // No resizing case expects 7 by 7, so the None case proves the image was left alone.
    pic->sizeDelta = {7, 7};
    pic->gameObject().AddComponent<Image>();
    auto* iwt = own->gameObject().AddComponent<ImageWithText>();
    // No image is passed in: the component has to find the one on its child, as the last check
    // confirms.
    iwt->Setup(nullptr, nullptr, true, c.type);

    iwt->sprite(SpriteOf(static_cast<int>(c.sprite.x), static_cast<int>(c.sprite.y)));
    EXPECT_EQ(pic->sizeDelta, c.expected);
    EXPECT_EQ(iwt->image(), pic->gameObject().GetComponent<Image>());
}

// The sprite is 2:1. A fixed width of 50 gives a height of 50 * 100 / 200 = 25, and a fixed height
// of 80 gives a width of 80 * 200 / 100 = 160.
INSTANTIATE_TEST_SUITE_P(Modes, ImageWithTextResize,
                         testing::Values(ResizeCase{AutoResizeType::FixedWith, {50, 80}, {200, 100}, {50, 25}},
                                         ResizeCase{AutoResizeType::FixedHeight, {50, 80}, {200, 100}, {160, 80}},
                                         ResizeCase{AutoResizeType::None, {50, 80}, {200, 100}, {7, 7}}));

TEST(ImageWithText, TakesTheFixedSizeOnceAndIgnoresTheSameSprite) {
    Engine e;
    RectTransform* own = NewUiObject("item");
    own->sizeDelta = {50, 50};
    // The image shares the component's object here, so a resize changes the very rectangle the
    // fixed width was taken from. That is why the width has to be remembered.
    Image* img = own->gameObject().AddComponent<Image>();
    auto* iwt = own->gameObject().AddComponent<ImageWithText>();
    iwt->Setup(img, nullptr, true, AutoResizeType::FixedWith);
    const SpritePtr wide = SpriteOf(200, 100);
    iwt->sprite(wide);
    EXPECT_EQ(own->sizeDelta, glm::vec2(50, 25));
    EXPECT_FLOAT_EQ(iwt->fixedSize(), 50);

    // A size no resize would produce, so any reaction to the repeated sprite shows. If the width
    // were read again, the square sprite below would give 999 by 999 and not 50 by 50.
    own->sizeDelta = {999, 999};
    iwt->sprite(wide);  // already shown: nothing happens
    EXPECT_EQ(own->sizeDelta, glm::vec2(999, 999));
    iwt->SetSprite(SpriteOf(100, 100));  // the kept width, not the new one
    EXPECT_EQ(own->sizeDelta, glm::vec2(50, 50));
    // With no sprite there is no aspect to apply, so the image is cleared and the last size stays.
    iwt->SetSprite(nullptr);
    EXPECT_EQ(img->sprite, nullptr);
    EXPECT_EQ(own->sizeDelta, glm::vec2(50, 50));
}

TEST(CustomProgressBar, FillsTheFrontSpriteBelowTheBackOneClamped) {
    Engine e;
    GameObject* back = NewObject("bar");
    auto* bg = back->AddComponent<SpriteRenderer>();
    NewObject("label", &back->transform());  // a child without a sprite is passed over
    // The front renderer sits two levels down, behind a holder without one, so a search of direct
    // children alone would miss it.
    GameObject* holder = NewObject("holder", &back->transform());
    GameObject* front = NewObject("front", &holder->transform());
    // Uneven y and z scales show that the fill writes x only. The starting 0.3 is replaced, not
    // multiplied.
    front->transform().localScale({0.3f, 2, 3});
    auto* fg = front->AddComponent<SpriteRenderer>();
    CustomProgressBar bar;
    bar.sprProgressBar = bg;

    const std::pair<float, float> cases[] = {{1.7f, 1}, {-0.2f, 0}, {0.45f, 0.45f}};
    for (auto [in, out] : cases) {
        bar.fillAmount(in);
        EXPECT_FLOAT_EQ(bar.fillAmount(), out) << in;
        EXPECT_EQ(front->transform().localScale(), glm::vec3(out, 2, 3));
    }
    bar.valueColor({1, 0, 0, 1});
    bar.bgColor({0, 0, 1, 1});
    EXPECT_EQ(fg->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(bg->color, glm::vec4(0, 0, 1, 1));
    bar.SetActive(false);
    EXPECT_FALSE(front->activeInHierarchy());
}

TEST(SafeAreaFitter, AnchorsTheRectangleToTheSafeArea) {
    // The area is x, y, width, height, and the upper anchor is origin plus size over the screen:
    // (100 + 2140) / 2340 in the first case, (90 + 2160) / 2340 in the last.
    const struct {
        int w, h;
        glm::vec4 area;
        glm::vec2 min, max;
    } cases[] = {{1080, 2340, {0, 100, 1080, 2140}, {0, 100.f / 2340}, {1, 2240.f / 2340}},
                 {1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
                 {2340, 1080, {90, 0, 2160, 1080}, {90.f / 2340, 0}, {2250.f / 2340, 1}}};
    for (const auto& c : cases) {
        Engine e;
        // The screen is set before the fitter is added, since no frame runs and the anchors are
        // read straight after.
        Screen::Set(c.w, c.h);
        Screen::SetSafeArea(c.area);
        RectTransform* rt = NewUiObject("safe");
        rt->gameObject().AddComponent<SafeAreaFitter>();
        EXPECT_FLOAT_EQ(rt->anchorMin.x, c.min.x);
        EXPECT_FLOAT_EQ(rt->anchorMin.y, c.min.y);
        EXPECT_FLOAT_EQ(rt->anchorMax.x, c.max.x);
        EXPECT_FLOAT_EQ(rt->anchorMax.y, c.max.y);
    }
    // Static state outlives the engine, so a full-screen safe area is put back for later tests.
    Screen::Set(1080, 1920);
    Screen::SetSafeArea({0, 0, 1080, 1920});
}

TEST(SelfRotateUI, TurnsAboutZByRateTimesSpeed) {
    Engine e;
    auto* spin = NewUiObject("arrow")->gameObject().AddComponent<SelfRotateUI>();
    // Only the speed is set, so the expected angle also pins the default rate: 30 * 2 * 0.5 s = 30
    // degrees.
    spin->speed = 2;
    for (int i = 0; i < 10; ++i) e.Step(0.05);  // 0.5 s at 60 degrees a second
    EXPECT_NEAR(spin->transform().localEulerAngles().z, 30, 1e-3);
}

TEST(SimpleLeanFX, OneInstanceItsCurvesAndEffectsThatAnimateNothing) {
    Engine e;
    auto* fx = NewObject("fx")->AddComponent<SimpleLeanFX>();
    // A Ref turns false once its object is destroyed, which a plain pointer could not show. The
    // step gives the duplicate time to go.
    Ref<GameObject> second = NewObject("fx2");
    second->AddComponent<SimpleLeanFX>();
    e.Step(0.02);
    EXPECT_EQ(SimpleLeanFX::instance(), fx);
    EXPECT_FALSE(second);

    EXPECT_EQ(fx->bubbleAnim().length(), 0);  // no curves before they are made
    fx->CreateAnimationCurves();
    const struct {
        const engine::AnimationCurve& curve;
        float t, v;
    } keys[] = {{fx->bubbleAnim(), 0.25f, 1.1f}, {fx->bubbleAnim(), 0.75f, 0.9f}, {fx->fadeInAndOutAnim(), 0.5f, 1},
                {fx->fadeInAndOutAnim(), 1, 0}, {fx->shakeAnim(), 0.5f, 1}};
    for (const auto& k : keys) EXPECT_FLOAT_EQ(k.curve.Evaluate(k.t), k.v);

    GameObject* target = NewObject("target");
    bool called = false;
    // The effect returns 0, leaves the scale at zero and does not call back even after 100 frames,
    // 5 s in all. Callers cannot rely on the callback to continue.
    EXPECT_EQ(fx->Bubble(target->transform(), 1, [&] { called = true; }), 0);
    EXPECT_EQ(target->transform().localScale(), glm::vec3(0));
    for (int i = 0; i < 100; ++i) e.Step(0.05);
    EXPECT_FALSE(called);
}

TEST(JustButton, DisabledItShowsTheInactiveLookAndIgnoresPresses) {
    Engine e;
    // Declared after the engine it refers to, so it is destroyed first.
    UiSystem ui(e);
    GameObject* canvas = NewObject("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* rt = NewUiObject("btnShop", &canvas->transform());
    // Anchors and pivot at the origin make the button cover 200 by 100 from the canvas corner, so
    // a press at (50, 50) lands on it.
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0);
    rt->sizeDelta = {200, 100};
    Image* img = rt->gameObject().AddComponent<Image>();
    const SpritePtr on = SpriteOf(4, 4), off = SpriteOf(4, 4);
    img->sprite = on;
    auto* btn = rt->gameObject().AddComponent<JustButton>();
    btn->imgActive = on;
    btn->imgInactive = off;
    int clicks = 0;
    btn->onClick.AddListener([&] { ++clicks; });
    // Down and up are queued together and handled in one frame, which must still count as a full
    // click.
    auto tap = [&] {
        e.PushInput({PointerEvent::Type::Down, 1, {50, 50}});
        e.PushInput({PointerEvent::Type::Up, 1, {50, 50}});
        e.Step(1.0 / 60);
    };

    btn->SetEnable(false);
    tap();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(img->sprite, off);
    EXPECT_EQ(img->color, btn->colorInactive);
    EXPECT_EQ(img->tint, glm::vec4(1));  // the inactive look is the button's own, not darkened again

    btn->SetEnable(true);
    tap();
    // Exactly one: the tap made while disabled was dropped, not kept for later.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img->sprite, on);
    EXPECT_EQ(btn->rectTransform(), rt);

    btn->enabled(false);  // a cell switches its button component off
    tap();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
