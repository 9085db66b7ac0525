// An app paused under something that covers it, and the notice of each scene load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

TEST(Paused, GameTimeStandsStillWhileFramesRealTimeAndUpdatesGoOn) {
    Engine e;
    struct Counter : Component {
        int fixed = 0, frames = 0;
        float lastDt = -1;
        void FixedUpdate() override { ++fixed; }
        void Update() override {
            ++frames;
            lastDt = Time::deltaTime();
        }
    };
    auto* c = e.CreateObject("C")->AddComponent<Counter>();
    e.Step(0.02);
    const int fixedBefore = c->fixed;
    // Both clocks are read before the pause so that the later checks measure differences and not
    // absolute times.
    const double gameBefore = e.time(), realBefore = e.unscaledTime();
    e.paused(true);
    for (int i = 0; i < 10; ++i) e.Step(0.02);
    EXPECT_EQ(c->fixed, fixedBefore);
    EXPECT_EQ(e.time(), gameBefore);
    EXPECT_NEAR(e.unscaledTime() - realBefore, 0.2, 1e-9);
    // One frame before the pause and ten during it: Update goes on, with a delta time of zero.
    EXPECT_EQ(c->frames, 11);
    EXPECT_EQ(c->lastDt, 0.f);
    EXPECT_EQ(e.timeScale(), 1.f) << "the pause is not the time scale: the game's own pause stays its own";
    e.paused(false);
    e.Step(0.02);
    // Exactly one fixed step follows. The 0.2 s spent paused would be worth ten steps, and none of
    // them are caught up.
    EXPECT_EQ(c->fixed, fixedBefore + 1);
    EXPECT_NEAR(e.time() - gameBefore, 0.02, 1e-9);
}

TEST(SceneLoaded, EachListenerHearsEveryLoadAfterItsBuilderRan) {
    Engine e;
    std::vector<std::string> heard;
    e.RegisterScene("A", [&](Scene&) { heard.push_back("build A"); });
    e.RegisterScene("B", [&](Scene&) { heard.push_back("build B"); });
    e.AddSceneLoadedListener([&](Scene& s) { heard.push_back("loaded " + s.name()); });
    // This load happens at once, while the LoadScene calls below wait for the end of the following
    // step.
    e.LoadSceneNow("A");
    e.LoadScene("B");
    e.Step(0.02);
    // Loading the scene that is already active is not skipped: it is built again and listeners are
    // told again.
    e.LoadScene("B");
    e.Step(0.02);
    EXPECT_EQ(heard, (std::vector<std::string>{"build A", "loaded A", "build B", "loaded B", "build B", "loaded B"}));
}
