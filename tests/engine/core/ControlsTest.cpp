// Keys and pads as the engine holds them: what is down on which device, the axes, the input
// map's actions, a pad unplugged, and the back action.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace {

using engine::ControlEvent;
using engine::Input;
using T = ControlEvent::Type;

// The engine is new for each test, but the input map is set through static calls on Input and
// would outlast it, so TearDown puts an empty map back.
class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InputMap map;
        map.actions["grow"] = {"key:Right", "pad:dpright"};
        map.actions["size"] = {"pad:leftx"};
        map.actions["back"] = {"key:Escape", "pad:b"};
        Input::SetMap(map);
    }
    void TearDown() override { Input::SetMap({}); }
    // Queues the events and then runs one step, so what a test reads afterwards is the state of
    // that frame. Without events it is simply a frame in which nothing changes.
    void Frame(std::initializer_list<ControlEvent> events = {}) {
        for (const ControlEvent& c : events) e.PushControl(c);
        e.Step(0.02);
    }
    engine::Engine e;
};

TEST_F(Controls, HeldUntilLetGoOnEveryDeviceAndAnActionHearsAnyOfItsControls) {
    Frame({{T::Down, "key:Right", 0, 0}});
    EXPECT_TRUE(Input::held("key:Right"));
    EXPECT_TRUE(Input::actionPressed("grow"));
    Frame();
    EXPECT_TRUE(Input::actionHeld("grow")) << "still held a frame later";
    EXPECT_FALSE(Input::actionPressed("grow")) << "pressed only in the frame it went down";
    // The pad goes down in the same frame as the key comes up, so the action passes from one to
    // the other without a gap.
    Frame({{T::Down, "pad:dpright", 0, 2}, {T::Up, "key:Right", 0, 0}});
    EXPECT_TRUE(Input::actionHeld("grow")) << "the pad holds it now";
    Frame({{T::Up, "pad:dpright", 0, 2}});
    EXPECT_FALSE(Input::actionHeld("grow"));
}

TEST_F(Controls, OfTwoPadsTheStickPushedFurthestCountsAndUnpluggingOneLetsItsControlsGo) {
    // The last number in each event is the device. Distance from the centre decides, not the
    // signed value: 0.8 beats 0.3, and the result keeps its sign as -0.8.
    Frame({{T::Axis, "pad:leftx", 0.3f, 1}, {T::Axis, "pad:leftx", -0.8f, 2}, {T::Down, "pad:b", 0, 2}});
    EXPECT_FLOAT_EQ(Input::actionAxis("size"), -0.8f);
    EXPECT_TRUE(e.backPressed()) << "B is the back action";
    e.ReleaseDevice(2);
    // The step after the release is needed before the checks, as the let-go is read as part of a
    // frame.
    Frame();
    EXPECT_FLOAT_EQ(Input::actionAxis("size"), 0.3f) << "the other pad goes on";
    EXPECT_FALSE(Input::held("pad:b"));
    const auto& let = Input::controls();
    // Pad 2 had two controls in use, the stick and B, and each gives one change.
    ASSERT_EQ(let.size(), 2u) << "the let-go is heard as changes";
    Frame({{T::Axis, "pad:leftx", 0, 1}});
    EXPECT_FLOAT_EQ(Input::axis("pad:leftx"), 0.f);
}

TEST_F(Controls, TheFirstTakerOfTheBackPressHasItAlone) {
    // backPressed only looks and can be asked repeatedly, while TakeBack uses the press up: its
    // first call returns true, and after that both return false within the same frame.
    Frame({{T::Down, "key:Escape", 0, 0}});
    EXPECT_TRUE(e.backPressed());
    EXPECT_TRUE(e.TakeBack());
    EXPECT_FALSE(e.backPressed()) << "taken";
    EXPECT_FALSE(e.TakeBack());
}

}  // namespace
