// Taps by path: which button a path names, which one is pressed when several match, and when a
// tap is ignored or ambiguous, on a small screen of panels, cells and an overlay.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/play/RunLog.h"
#include "game/play/TapPath.h"
#include "tests/engine/ui/UiFixture.h"

namespace gulliver {
namespace {

// Tests taps in two stages: ParseTapPath splits a path into steps of a name and an optional
// number, and Tap looks for the buttons that fit those steps and presses one or says why not. The
// parser is tested alone here. The fixture below builds a screen whose buttons record their full
// place when clicked, so a test can compare the outcome, the reason, the log line and the button
// really pressed.
TEST(TapPath, ParsesNamesParentsAndNumberedElements) {
    struct Case {
        const char* path;
        std::vector<TapStep> steps;  // empty: refused
        const char* why;
    };
    const Case cases[] = {
        {"btnNoThank", {{"btnNoThank", {}}}, ""},
        {"ProgressPanel/btnWatchAds", {{"ProgressPanel", {}}, {"btnWatchAds", {}}}, ""},
        {"ItemShop#3/btnChose", {{"ItemShop", 3}, {"btnChose", {}}}, ""},
        {"ItemShop#0", {{"ItemShop", 0}}, ""},
        {"", {}, "empty name"},
        {"Panel//btn", {}, "empty name"},
        {"Panel/", {}, "empty name"},
        {"#2", {}, "empty name"},
        {"ItemShop#", {}, "after #"},
        {"ItemShop#-1", {}, "after #"},
        {"ItemShop#x", {}, "after #"},
        {"ItemShop#1.5", {}, "after #"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto steps = ParseTapPath(c.path, &error);
        if (c.steps.empty()) {
            EXPECT_FALSE(steps) << c.path;
            EXPECT_NE(error.find(c.why), std::string::npos) << c.path << ": " << error;
        } else {
            ASSERT_TRUE(steps) << c.path << ": " << error;
            EXPECT_EQ(*steps, c.steps) << c.path;
        }
    }
}

// Two panels with a button of the same name, a grid of four cells each with "btnChose", a
// hidden panel, a disabled button and one under an overlay.
class TapScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink keeps a pointer to this fixture, so TearDown must replace it before the fixture
        // is destroyed. The time is dropped and only the text kept.
        RunLog::SetSink([this](double, std::string_view what) { log.emplace_back(what); });
        engine::Transform* root = &world.canvas->transform();
        engine::Transform* win = Panel("ProgressPanel", root, {0, 0});
        Button("btnWatchAds", win, {100, 100});
        // This button lies one level deeper than its panel, so ProgressPanel/btnNoThank has to
        // skip mainContent to find it.
        Button("btnNoThank", Panel("mainContent", win, {0, 0}), {300, 100});
        engine::Transform* shop = Panel("ShopPanel", root, {0, 600});
        Button("btnWatchAds", shop, {100, 100});
        engine::Transform* grid = Panel("grid", shop, {0, 300});
        // The four cells share one name, and only their place among the siblings, 0 to 3, tells
        // them apart.
        for (int i = 0; i < 4; ++i) Button("btnChose", Panel("ItemShop", grid, {200.f * i, 0}), {10, 10});
        engine::Transform* hidden = Panel("SettingPanel", root, {0, 1200});
        Button("btnClose", hidden, {100, 100});
        // The button itself stays active and enabled; it is hidden only through its parent.
        hidden->gameObject().SetActive(false);
        Button("btnOff", root, {700, 1300})->interactable(false);
        Button("btnUnder", root, {700, 1500});
        // Made after btnUnder and larger than it, 300 by 200 against 150 by 100.
        world.ImageBox("overlay", {650, 1450}, {300, 200});  // over btnUnder, takes presses
        world.Frame();
    }
    void TearDown() override { RunLog::SetSink({}); }

    // Panels get no Button component, which is why a path ending in "grid" finds no button.
    engine::Transform* Panel(const std::string& name, engine::Transform* parent, glm::vec2 at) {
        return &world.Box(name, at, {1000, 500}, parent)->transform();
    }
    engine::Button* Button(const std::string& name, engine::Transform* parent, glm::vec2 at) {
        engine::RectTransform* r = world.Box(name, at, {150, 100}, parent);
        r->gameObject().AddComponent<engine::Image>();
        auto* b = r->gameObject().AddComponent<engine::Button>();
        // Records the full place, not just the name, because several buttons here share a name.
        b->onClick.AddListener([this, r] { pressed.push_back(Where(r->gameObject())); });
        return b;
    }
    // "ShopPanel/grid/ItemShop#2/btnChose": where a pressed button sits.
    static std::string Where(const engine::GameObject& go) {
        std::string s = go.name();
        // Walks up to the topmost object, the canvas, and leaves it out because it has no parent.
        // For the third cell the text grows from btnChose to ItemShop#2/btnChose, then grid/ and
        // ShopPanel/ go in front.
        for (const engine::Transform* p = go.transform().parent(); p && p->parent(); p = p->parent()) {
            std::string name = p->gameObject().name();
            if (name == "ItemShop") name += "#" + std::to_string(p->GetSiblingIndex());
            s = name + "/" + s;
        }
        return s;
    }

    ui_test::UiWorld world;
    std::vector<std::string> log;
    std::vector<std::string> pressed;
};

TEST_F(TapScreen, APathPressesTheOneButtonItNamesOrSaysWhyNot) {
    struct Case {
        const char* path;
        TapOutcome outcome;
        const char* pressed;  // empty: none
        const char* why;      // part of the reason, for a tap not pressed
    };
    // A step may match any object above the button, not just its parent, but the steps must follow
    // the order of the hierarchy. A number beyond the last cell, such as 4, matches nothing. Two
    // or more usable matches press none of them, and the reason gives their count.
    const Case cases[] = {
        {"btnNoThank", TapOutcome::Pressed, "ProgressPanel/mainContent/btnNoThank", ""},
        // Not necessarily the parent: any object above.
        {"ProgressPanel/btnNoThank", TapOutcome::Pressed, "ProgressPanel/mainContent/btnNoThank", ""},
        {"ProgressPanel/mainContent/btnNoThank", TapOutcome::Pressed, "ProgressPanel/mainContent/btnNoThank", ""},
        {"ProgressPanel/btnWatchAds", TapOutcome::Pressed, "ProgressPanel/btnWatchAds", ""},
        {"ShopPanel/btnWatchAds", TapOutcome::Pressed, "ShopPanel/btnWatchAds", ""},
        {"btnWatchAds", TapOutcome::Ambiguous, "", "2 buttons"},
        {"ItemShop#3/btnChose", TapOutcome::Pressed, "ShopPanel/grid/ItemShop#3/btnChose", ""},
        {"ItemShop#0/btnChose", TapOutcome::Pressed, "ShopPanel/grid/ItemShop#0/btnChose", ""},
        {"ShopPanel/ItemShop#1/btnChose", TapOutcome::Pressed, "ShopPanel/grid/ItemShop#1/btnChose", ""},
        {"btnChose", TapOutcome::Ambiguous, "", "4 buttons"},
        {"ItemShop#4/btnChose", TapOutcome::Ignored, "", "no button"},
        {"ProgressPanel/ItemShop#1/btnChose", TapOutcome::Ignored, "", "no button"},
        {"btnChose/ItemShop", TapOutcome::Ignored, "", "no button"},  // the order matters
        {"grid", TapOutcome::Ignored, "", "no button"},                // not a button
        {"btnClose", TapOutcome::Ignored, "", "hidden"},
        {"btnOff", TapOutcome::Ignored, "", "disabled"},
        {"btnUnder", TapOutcome::Ignored, "", "\"overlay\" lies over it"},
        {"btnNothing", TapOutcome::Ignored, "", "no button"},
    };
    for (const Case& c : cases) {
        // One screen serves all the cases, so both records are emptied before each tap; otherwise
        // an earlier press would count for a later path.
        pressed.clear();
        log.clear();
        std::string error;
        const auto steps = ParseTapPath(c.path, &error);
        ASSERT_TRUE(steps) << c.path;
        const TapResult r = Tap(c.path, *steps);
        // The recorded clicks are read only after a frame has run, so the test does not depend on
        // the click arriving within Tap itself.
        world.Frame();
        EXPECT_EQ(r.outcome, c.outcome) << c.path;
        // An empty expected reason is found at position 0 of any text, so this check has effect
        // only for taps that are not pressed.
        EXPECT_NE(r.why.find(c.why), std::string::npos) << c.path << ": " << r.why;
        if (*c.pressed) {
            EXPECT_EQ(pressed, std::vector<std::string>{c.pressed}) << c.path;
        } else {
            EXPECT_TRUE(pressed.empty()) << c.path;
        }
        const std::string said = c.outcome == TapOutcome::Pressed    ? "tap "
                                 : c.outcome == TapOutcome::Ambiguous ? "tap ambiguous "
                                                                      : "tap ignored ";
        ASSERT_FALSE(log.empty()) << c.path;
        // Only the first line is compared, and it must hold the outcome and the path exactly as
        // given; later lines are free.
        EXPECT_EQ(log.front(), said + c.path);
    }
}

// When several match, the one shown and enabled counts; the hidden ones do not make it ambiguous.
TEST_F(TapScreen, OfSeveralButtonsOfOnePathTheOneShownIsPressed) {
    engine::GameObject* shop = world.engine.Find("ShopPanel");
    ASSERT_NE(shop, nullptr);
    // With both panels shown this path is ambiguous, as the test above expects. Hiding one panel
    // leaves a single usable match.
    shop->SetActive(false);
    world.Frame();
    std::string error;
    const TapResult r = Tap("btnWatchAds", *ParseTapPath("btnWatchAds", &error));
    world.Frame();
    EXPECT_EQ(r.outcome, TapOutcome::Pressed);
    EXPECT_EQ(pressed, std::vector<std::string>{"ProgressPanel/btnWatchAds"});
}

}  // namespace
}  // namespace gulliver
