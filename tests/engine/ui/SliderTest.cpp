/*
 * Checks how a slider turns sets, range changes and presses into a value, and when it tells its
 * listeners. A table of cases drives the setter, a second test changes the range, and the last one
 * wires up a fill and a handle and uses pointer events. Listeners are to hear the value after
 * clamping and rounding, and only if it differs from the one before.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

// Whether the listener fires depends on the result, not on the number passed in: from 10 in the
// range 1..10, setting 25 clamps back to 10 and stays silent, while from 5 it gives 10 and fires.
struct SetCase {
    float min, max;
    bool whole;
    float start, set;
    float expected;
    bool fires;
};

class SliderSet : public testing::TestWithParam<SetCase> {};

TEST_P(SliderSet, ClampsAndNotifiesOnlyOnAChange) {
    const SetCase c = GetParam();
    UiWorld w;
    auto* s = w.Box("slider", {0, 0}, {400, 40})->gameObject().AddComponent<Slider>();
    s->maxValue(c.max);
    s->minValue(c.min);
    s->wholeNumbers(c.whole);
    // Done silently and before the listener is added, so heard can only contain what the set under
    // test causes.
    s->SetValueWithoutNotify(c.start);
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    s->value(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expected);
    if (c.fires) {
        // Exactly one call is allowed, and heard[0] below needs it to be there.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_FLOAT_EQ(heard[0], c.expected);
    } else {
        EXPECT_TRUE(heard.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Values, SliderSet,
                         testing::Values(SetCase{1, 10, false, 1, 3.5f, 3.5f, true},
                                         SetCase{1, 10, false, 3, 3, 3, false},           // same value
                                         SetCase{1, 10, false, 10, 25, 10, false},        // clamped to where it is
                                         SetCase{1, 10, false, 5, 25, 10, true},
                                         SetCase{1, 10, false, 5, -4, 1, true},
                                         SetCase{0, 5, true, 2, 2.4f, 2, false},          // rounds back to 2
                                         SetCase{0, 5, true, 2, 2.6f, 3, true}));

TEST(Slider, WithoutNotifyAndRangeChangesKeepTheValueInRange) {
    UiWorld w;
    auto* s = w.Box("slider", {0, 0}, {400, 40})->gameObject().AddComponent<Slider>();
    int calls = 0;
    s->onValueChanged.AddListener([&](float) { ++calls; });
    s->SetValueWithoutNotify(0.8f);
    EXPECT_FLOAT_EQ(s->value(), 0.8f);
    EXPECT_EQ(calls, 0);

    s->maxValue(0.5f);  // the value no longer fits: clamped, and that is a change
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    EXPECT_EQ(calls, 1);
}

TEST(Slider, FillAndHandleFollowTheValueAndAPressSetsIt) {
    UiWorld w;
    RectTransform* root = w.Box("slider", {100, 100}, {400, 40});
    root->gameObject().AddComponent<Image>();  // the background takes the presses
    auto* s = root->gameObject().AddComponent<Slider>();
    RectTransform* fillArea = w.Box("fillArea", {0, 0}, {400, 40}, &root->transform());
    RectTransform* fill = NewUiObject("fill", &fillArea->transform());
    RectTransform* handleArea = w.Box("handleArea", {0, 0}, {400, 40}, &root->transform());
    RectTransform* handle = NewUiObject("handle", &handleArea->transform());
    handle->gameObject().AddComponent<Image>();
    s->fillRect = fill;
    s->handleRect = handle;
    s->minValue(2);
    s->maxValue(6);

    // (3 - 2) / (6 - 2) = 0.25. The fill stretches up to that fraction with its right anchor; the
    // handle has both anchors on it.
    s->value(3);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.25f);

    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // 300 of 400 units along is 0.75, and 2 + 0.75 * 4 = 5.
    w.Push(PointerEvent::Type::Down, {100 + 300, 120});  // three quarters along
    w.Push(PointerEvent::Type::Move, {100 + 400, 120});  // to the end
    w.Push(PointerEvent::Type::Move, {100 + 900, 120});  // beyond the end: stays at the maximum
    w.Frame();
    // Three events but two calls: the last move clamps to 6, which the slider already has.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(heard[0], 5);
    EXPECT_FLOAT_EQ(heard[1], 6);

    s->interactable(false);
    // Ends the press still held from above. The new press at 150 would set 2 + 50 / 400 * 4 = 2.5
    // if the slider still took input.
    w.Push(PointerEvent::Type::Up, {500, 120});
    w.Push(PointerEvent::Type::Down, {150, 120});
    w.Frame();
    EXPECT_FLOAT_EQ(s->value(), 6);
}

}  // namespace
