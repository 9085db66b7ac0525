// Scripted sessions through the simulator: taps on the home display's buttons by path, the
// times of the report's events, and the report's two shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/Sim.h"
#include "app/sim/SimOptions.h"

namespace gulliver::sim {
namespace {

SimReport Session(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"gulliver-sim"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    ParseOutcome p = ParseSimArgs(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(p.options) << p.message;
    if (!p.options) return {};
    SimOutcome out = RunSim(*p.options);
    EXPECT_EQ(out.exitCode, 0) << out.error;
    return out.report.value_or(SimReport{});
}

// The screen events of a run, in order: what was tapped and which panels came and went.
std::vector<std::string> ScreenEvents(const SimRun& r) {
    std::vector<std::string> out;
    for (const SimEvent& e : r.events)
        if (e.what.starts_with("tap") || e.what.starts_with("panel") || e.what.starts_with("scene"))
            out.push_back(e.what);
    return out;
}

const SimEvent* Find(const SimRun& r, const std::string& what) {
    for (const SimEvent& e : r.events)
        if (e.what == what) return &e;
    return nullptr;
}

// Taps come on real time, so they reach a game the settings hold still; the run's own times
// stand still with it.
TEST(Session, TapsOpenAndLeaveTheHomePopupsWhileTheRunWaits) {
    const std::string taps =
        "0.1:btnShop,1:ShopPanel/btnBack,1.5:btnSetting,1.8:btnShop,3:btnClose,3.2:btnClose,3.5:btnCheat,"
        "4:CheatPanel/btnClose,4.5:btnResume,9:btnShop";
    const SimReport r = Session({"--level", "2", "--size", "6:7.5", "--tap", taps});
    EXPECT_EQ(r.result, "win");
    EXPECT_EQ(ScreenEvents(r), (std::vector<std::string>{
                                   "tap btnShop", "panel shown ShopPanel", "tap ShopPanel/btnBack",
                                   "panel hidden ShopPanel", "tap btnSetting", "panel shown SettingPanel",
                                   "tap ignored btnShop",  // under the settings popup
                                   "tap btnClose", "panel hidden SettingPanel",
                                   "tap ignored btnClose",  // no popup left to close
                                   "tap btnCheat", "panel shown CheatPanel", "tap CheatPanel/btnClose",
                                   "panel hidden CheatPanel",
                                   "tap ignored btnResume",  // the pause panel is not up
                                   "tap ignored btnShop",    // the run has begun: the shop button is gone
                                   "panel shown ProgressPanel"}));
    const SimEvent* shown = Find(r, "panel shown ShopPanel");
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(shown->rt, 0.6, 0.02) << "half a second after the tap";
    // The settings held game time for 1.3 s of real time (from 1.7 s to 3 s).
    const SimEvent* closed = Find(r, "panel hidden SettingPanel");
    ASSERT_NE(closed, nullptr);
    EXPECT_NEAR(closed->rt, 3, 0.02);
    EXPECT_NEAR(closed->rt - closed->t, 1.3, 0.05);
    const SimEvent* win = Find(r, "win");
    ASSERT_NE(win, nullptr);
    EXPECT_NEAR(win->rt - win->t, 1.3, 0.05);
    // The sizes wait on game time: the run grows when it would without the pause, and lasts as
    // long within a few frames (the shop hid the runner and showed it again, which puts its body
    // back into the physics world).
    const SimReport plain = Session({"--level", "2", "--size", "6:7.5"});
    ASSERT_NE(Find(plain, "win"), nullptr);
    ASSERT_NE(Find(r, "grow"), nullptr);
    EXPECT_NEAR(Find(r, "grow")->t, Find(plain, "grow")->t, 1.0 / 60 + 1e-3);
    EXPECT_NEAR(win->t, Find(plain, "win")->t, 0.1);
}

// One play scene keeps the report's object as it was, each event with its real time beside its
// game time; the session's services follow it.
TEST(Session, OnePlaySceneKeepsTheReportsShape) {
    const SimReport r = Session({"--level", "3", "--solution"});
    const auto j = nlohmann::ordered_json::parse(ReportJson(r));
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "file", "kind", "haveBot", "result", "startTime", "endTime",
                                              "player", "bot", "record", "events", "ads", "pacing", "scenes"}));
    for (const auto& e : j["events"]) {
        EXPECT_EQ(e.size(), 3u);
        // Nothing paused the run; what happens in a physics step counts the game time of the frame
        // before it.
        EXPECT_NEAR(e["t"].get<double>(), e["rt"].get<double>(), 1.0 / 60 + 1e-3) << e["what"];
    }
    EXPECT_EQ(j["record"].size(), 3u);
}

}  // namespace
}  // namespace gulliver::sim
