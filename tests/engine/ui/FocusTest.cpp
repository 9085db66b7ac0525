// The keys' and pads' focus on a small screen of buttons: a grid of four, a popup that covers
// two of them, one disabled and one hidden. The focus goes only where a press would reach, moves
// by direction and by Tab in reading order, and presses through the pointer routing.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::ControlEvent;

class Focus : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InputMap map;
        map.actions["focusNext"] = {"key:Tab"};
        map.actions["focusLeft"] = {"key:Left"};
        map.actions["focusRight"] = {"key:Right"};
        map.actions["focusUp"] = {"key:Up"};
        map.actions["focusDown"] = {"key:Down"};
        map.actions["focusX"] = {"pad:leftx"};
        map.actions["press"] = {"key:Return"};
        engine::Input::SetMap(map);
        // Top row: a b; bottom row: c d (screen y grows upwards).
        for (const auto& [name, pos] : {std::pair{"a", glm::vec2(100, 1500)}, std::pair{"b", glm::vec2(700, 1500)},
                                        std::pair{"c", glm::vec2(100, 300)}, std::pair{"d", glm::vec2(700, 300)}}) {
            engine::Image* img = w.ImageBox(name, pos, {200, 100});
            auto* b = img->gameObject().AddComponent<engine::Button>();
            b->onClick.AddListener([this, n = std::string(name)] { clicks.push_back(n); });
            buttons.push_back(b);
        }
        w.Frame();
    }
    void TearDown() override { engine::Input::SetMap({}); }
    void Key(const std::string& k) {
        w.engine.PushControl({ControlEvent::Type::Down, "key:" + k, 0, 0});
        w.Frame();
        w.engine.PushControl({ControlEvent::Type::Up, "key:" + k, 0, 0});
        w.Frame();
    }
    std::string Focused() {
        engine::Button* b = w.ui.focus().focused();
        return w.ui.focus().shown() && b ? b->gameObject().name() : "";
    }

    ui_test::UiWorld w;
    std::vector<engine::Button*> buttons;
    std::vector<std::string> clicks;
};

TEST_F(Focus, TheFirstKeyShowsItTabGoesInReadingOrderAndTheArrowsByDirection) {
    EXPECT_EQ(Focused(), "");
    Key("Return");
    EXPECT_EQ(Focused(), "a") << "the first press shows the focus";
    EXPECT_TRUE(clicks.empty()) << "and presses nothing unseen";
    const struct {
        const char* key;
        const char* to;
    } steps[] = {{"Tab", "b"}, {"Tab", "c"}, {"Tab", "d"}, {"Tab", "a"}, {"Right", "b"}, {"Down", "d"},
                 {"Left", "c"}, {"Left", "c"}, {"Up", "a"}};
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.to) << s.key;
    }
    Key("Return");
    EXPECT_EQ(clicks, std::vector<std::string>{"a"});
}

TEST_F(Focus, AStickMovesOnceEachTimeItIsPushedOverAndComesBack) {
    Key("Tab");
    const struct {
        float x;
        const char* focused;
    } steps[] = {{0.7f, "b"},   // pushed over: one move right
                 {0.9f, "b"},   // held over: no more
                 {-1.f, "b"},   // straight across without coming back: still held over
                 {0.2f, "b"},   // back under the line
                 {-0.8f, "a"}}; // over again, to the left
    for (const auto& s : steps) {
        w.engine.PushControl({ControlEvent::Type::Axis, "pad:leftx", s.x, 1});
        w.Frame();
        EXPECT_EQ(Focused(), s.focused) << s.x;
    }
}

// Covered (a popup over a and b), disabled (c) or hidden (d): none takes the focus, as none takes
// a tap; a press on the focused one goes through the routing and reaches it alone.
TEST_F(Focus, OnlyButtonsAPressWouldReachTakeIt) {
    engine::Image* popup = w.ImageBox("popup", {0, 1000}, {1080, 900});
    buttons[2]->interactable(false);
    buttons[3]->gameObject().SetActive(false);
    w.Frame();
    EXPECT_TRUE(w.ui.focus().Candidates().empty());
    auto* close = w.ImageBox("close", {800, 1700}, {150, 150}, &popup->transform())->gameObject().AddComponent<engine::Button>();
    close->onClick.AddListener([this] { clicks.push_back("close"); });
    w.Frame();
    Key("Tab");
    EXPECT_EQ(Focused(), "close");
    Key("Tab");
    EXPECT_EQ(Focused(), "close") << "nothing else to go to";
    Key("Return");
    EXPECT_EQ(clicks, std::vector<std::string>{"close"});
    close->gameObject().SetActive(false);
    popup->gameObject().SetActive(false);
    w.Frame();
    EXPECT_EQ(Focused(), "a") << "a focused button gone: the focus goes to one still there";
    w.Push(engine::PointerEvent::Type::Down, {10, 10});
    w.Push(engine::PointerEvent::Type::Up, {10, 10});
    w.Frame();
    EXPECT_EQ(Focused(), "") << "a pointer press hides it";
}

}  // namespace
