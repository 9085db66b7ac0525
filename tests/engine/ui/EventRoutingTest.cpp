/*
 * Pushes pointer events at screen points into a small UI world and checks which element hears them
 * and in what order. Spies write "name:Event" lines to one log shared by the whole fixture, so a
 * test can compare a sequence that runs across several elements, while the button tests count
 * clicks and look at the tint. Events are pushed first and checked after Frame has run. Tests that
 * make several attempts clear the log in between, so that each expectation covers one gesture.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::AddPointerSpy;
using ui_test::PointerSpy;
using ui_test::UiWorld;
using Lines = std::vector<std::string>;
using T = PointerEvent::Type;

namespace {

class Routing : public testing::Test {
protected:
    UiWorld w;
    Lines log;

    // The image makes the box something a press can hit; the spy on the same object does the
    // recording. All boxes are given the same log, which keeps the order of events between
    // elements.
    PointerSpy* SpyBox(const std::string& name, glm::vec2 pos, glm::vec2 size, Transform* parent = nullptr) {
        Image* img = w.ImageBox(name, pos, size, parent);
        return AddPointerSpy(img->gameObject(), log, name);
    }
    // Down and Up go into one frame, so a full tap has to come out of a single Frame call.
    void Tap(glm::vec2 p) {
        w.Push(T::Down, p);
        w.Push(T::Up, p);
        w.Frame();
    }
};

TEST_F(Routing, ThePressGoesToTheTopmostTarget) {
    SpyBox("back", {0, 0}, {500, 500});
    PointerSpy* front = SpyBox("front", {100, 100}, {100, 100});  // later sibling: drawn on top
    // The position counts from the parent's corner: front starts at 100, so the child covers 110
    // to 130 on both axes and 115 hits it.
    SpyBox("child", {10, 10}, {20, 20}, &front->transform());     // a child is over its parent

    struct Case {
        glm::vec2 at;
        const char* expected;
    } cases[] = {{{50, 50}, "back:Down"}, {{150, 150}, "front:Down"}, {{115, 115}, "child:Down"}};
    for (const Case& c : cases) {
        log.clear();
        w.Push(T::Down, c.at);
        w.Frame();
        // Stops here when nothing was hit, because front() on an empty log is undefined.
        ASSERT_FALSE(log.empty()) << c.expected;
        EXPECT_EQ(log.front(), c.expected);
        // Lets go before the next case, so each press starts with no pointer held.
        w.Push(T::Up, c.at);
        w.Frame();
    }

    log.clear();
    Tap({900, 900});  // nothing there
    EXPECT_TRUE(log.empty());
}

TEST_F(Routing, SortOrderBeatsHierarchyAndNonTargetsLetPressesThrough) {
    SpyBox("low", {0, 0}, {300, 300});
    GameObject* top = NewObject("TopCanvas");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    // Created later but on a canvas of lower order: underneath.
    GameObject* under = NewObject("UnderCanvas");
    under->AddComponent<Canvas>()->sortingOrder = -1;
    SpyBox("under", {0, 0}, {300, 300}, &under->transform());
    PointerSpy* high = SpyBox("high", {0, 0}, {100, 100}, &top->transform());

    Tap({50, 50});
    EXPECT_EQ(log, (Lines{"high:Down", "high:Up", "high:Click", "high:Exit"}));

    Image* highImage = high->gameObject().GetComponent<Image>();
    ASSERT_TRUE(highImage);
    highImage->raycastTarget = false;
    log.clear();
    Tap({50, 50});
    EXPECT_EQ(log, (Lines{"low:Down", "low:Up", "low:Click", "low:Exit"}));

    // The image's own flag goes back on just below, so only the group on the canvas above it can
    // be what lets the press through.
    top->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    highImage->raycastTarget = true;
    log.clear();
    Tap({50, 50});
    EXPECT_EQ(log.front(), "low:Down");
}

TEST_F(Routing, DragExitAndReleaseReachTheElementThatTookThePress) {
    PointerSpy* area = SpyBox("area", {0, 0}, {400, 400});
    w.Push(T::Down, {100, 100});
    w.Push(T::Move, {105, 100});  // inside the drag threshold: still a press
    w.Frame();
    EXPECT_EQ(log, (Lines{"area:Down"}));

    log.clear();
    // The first move is 50 from the press and gives both BeginDrag and Drag. The second leaves the
    // 400-wide area, and its Exit comes before its Drag. The third gives a Drag alone.
    w.Push(T::Move, {150, 100});
    w.Push(T::Move, {450, 100});  // leaves the area: exit, and the drag goes on
    w.Push(T::Move, {500, 120});
    w.Frame();
    EXPECT_EQ(log, (Lines{"area:BeginDrag", "area:Drag", "area:Exit", "area:Drag", "area:Drag"}));
    EXPECT_EQ(area->dragAt.back(), glm::vec2(500, 120));

    log.clear();
    w.Push(T::Up, {500, 120});  // released outside: up and end of drag, no click
    w.Frame();
    EXPECT_EQ(log, (Lines{"area:Up", "area:EndDrag"}));
}

TEST_F(Routing, ALiftedTouchExitsTheElementItWasOver) {
    SpyBox("area", {0, 0}, {400, 400});
    Tap({10, 10});
    // The point is still inside the area, so the Exit comes from the lift itself, and it comes
    // after the click.
    EXPECT_EQ(log, (Lines{"area:Down", "area:Up", "area:Click", "area:Exit"}));
}

TEST_F(Routing, ButtonsClickOnlyWhenInteractableAndReleasedOverThem) {
    RectTransform* rt = w.Box("button", {0, 0}, {200, 100});
    auto* button = rt->gameObject().AddComponent<Button>();
    Image* img = rt->gameObject().AddComponent<Image>();  // added after the button: still its look
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Tap({50, 50});
    EXPECT_EQ(clicks, 1);

    w.Push(T::Down, {50, 50});
    w.Frame();
    EXPECT_EQ(img->tint, button->colors.pressedColor);
    w.Push(T::Up, {700, 700});  // slid off before release
    w.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img->tint, button->colors.normalColor);

    button->interactable(false);
    // The tint changes with the call itself; no frame runs in between.
    EXPECT_EQ(img->tint, button->colors.disabledColor);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);

    // The button's own switch is on again, so only the group can hold back the next click.
    button->interactable(true);
    img->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, ASwitchedOffButtonLetsThePressFallToItsParent) {
    PointerSpy* panel = SpyBox("panel", {0, 0}, {500, 500});
    Image* img = w.ImageBox("button", {0, 0}, {200, 100}, &panel->transform());
    auto* button = img->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    button->enabled(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (Lines{"panel:Down", "panel:Up", "panel:Click", "panel:Exit"}));
}

TEST_F(Routing, ADragOfAnotherElementCancelsTheButtonsClick) {
    PointerSpy* area = SpyBox("area", {0, 0}, {500, 500});
    Image* img = w.ImageBox("button", {0, 0}, {200, 100}, &area->transform());
    // The button handles presses and clicks but not drags, so the area below takes the drag.
    auto* button = img->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    w.Push(T::Down, {50, 50});
    w.Push(T::Move, {90, 50});
    // Released still over the 200-wide button, so leaving it is not what stops the click; the drag
    // is. The log has no area:Down because the button took the press.
    w.Push(T::Up, {90, 50});
    w.Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (Lines{"area:BeginDrag", "area:Drag", "area:EndDrag", "area:Exit"}));
}

}  // namespace
