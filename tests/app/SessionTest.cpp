// Scripted sessions through the simulator: taps on the home display's buttons by path, the
// times of the report's events, and the report's two shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/Sim.h"
#include "app/sim/SimOptions.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/data/DataUseInGame.h"
#include "game/data/GameData.h"
#include "game/play/GameManager.h"
#include "game/screens/ProgressPanel.h"
#include "engine/platform/TempDir.h"
#include "tests/app/SimSession.h"

namespace gulliver::sim {
namespace {

// The screen events of a run, in order: what was tapped and which panels came and went.
std::vector<std::string> ScreenEvents(const SimRun& r) { return EventsStarting(r, {"tap", "panel", "scene"}); }

// Taps come on real time, so they reach a game the settings hold still; the run's own times
// stand still with it.
TEST(Session, TapsOpenAndLeaveTheHomePopupsWhileTheRunWaits) {
    const std::string taps =
        "0.1:btnShop,1:ShopPanel/btnBack,1.5:btnSetting,1.8:btnShop,3:btnClose,3.2:btnClose,3.5:btnCheat,"
        "4:CheatPanel/btnClose,4.5:btnResume,9:btnShop";
    const SimReport r = Session({"--level", "2", "--size", "6:7.5", "--cheats", "--tap", taps});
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

int Count(const SimRun& r, const std::string& what) {
    return static_cast<int>(std::count_if(r.events.begin(), r.events.end(), [&](const SimEvent& e) { return e.what == what; }));
}

GameData RecordOf(const SimReport& r) {
    RecordProblem p;
    return ParseGameData(r.record, &p);
}

// A data folder whose stored record holds what a test starts from.
struct SavedRecord {
    explicit SavedRecord(const GameData& record) {
        auto store = engine::PrefsStore::Open(engine::PrefsFile(dir.path()));
        store->SetString(DataUseInGame::GAMEDATA, ToJson(record));
        store->Flush();
    }
    std::string path() const { return dir.path().string(); }
    engine::TempDir dir{"gv-session"};
};

// Three levels, each left through no thanks: the levels go on, each win pays 100 and saves, and
// the report holds each play scene's run and the whole record at the end.
TEST(Session, ThreeLevelsThroughNoThanks) {
    const SimReport r = Session({"--level", "1", "--levels", "3", "--solution", "--tap", "45:ProgressPanel/btnNoThank"});
    ASSERT_EQ(r.runs.size(), 3u);
    int gems = 0;
    for (size_t i = 0; i < 3; ++i) {
        const SimRun& run = r.runs[i];
        EXPECT_EQ(run.level, static_cast<int>(i) + 1);
        EXPECT_EQ(run.file, "Level_" + std::to_string(i + 1));
        EXPECT_EQ(run.result, "win");
        EXPECT_EQ(run.userLevel, static_cast<int>(i) + 2);
        gems += Count(run, "gem");
        const bool left = i < 2;
        EXPECT_EQ(Count(run, "coins +100"), left ? 1 : 0) << i;
        EXPECT_EQ(Count(run, "scene load GamePlay"), left ? 1 : 0) << i;
        EXPECT_EQ(run.userDiamond, gems * 10 + 100 * static_cast<int>(left ? i + 1 : i)) << i;
        // Every scene after the first comes in behind the doors, which open on it.
        EXPECT_EQ(Count(run, "panel shown SystemPanel"), i == 0 ? 1 : i == 1 ? 2 : 1) << i;
    }
    const GameData end = RecordOf(r);
    EXPECT_EQ(end.userLevel, 4);
    EXPECT_EQ(end.userDiamond, gems * 10 + 200);
    EXPECT_EQ(end.newItemProgress, 75);
    EXPECT_NE(end.currentNewItemID, -1);
    EXPECT_TRUE(r.stopped.empty());
    ASSERT_EQ(r.scenes.size(), 3u);
    // The report's other shape: the runs and the record with every member.
    const auto j = nlohmann::ordered_json::parse(ReportJson(r));
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"runs", "record", "ads", "pacing", "scenes"}));
    EXPECT_EQ(j["runs"].size(), 3u);
    EXPECT_EQ(j["record"].size(), 14u);
    EXPECT_EQ(j["record"]["newItemProgress"], 75);
}

// A session that cannot lead on says so and stops: nobody taps the win panel's way out.
TEST(Session, AScenesResultWithNoWayOnStopsTheSession) {
    const SimReport r = Session({"--level", "2", "--levels", "2", "--solution", "--max-seconds", "40"});
    ASSERT_EQ(r.runs.size(), 1u);
    EXPECT_EQ(r.runs[0].result, "win");
    EXPECT_NE(r.stopped.find("play scene 1 did not lead on"), std::string::npos) << r.stopped;
}

// The rewarded multiplier: at the tap the arrow and the reward under it freeze, the bar stops,
// and the reward paid is 100 times the multiplier of the zone the arrow stood in.
TEST(Session, ARewardedMultiplierPaysTheZoneTheArrowFrozeIn) {
    constexpr double kTap = 25.35;  // level 1 ends at 22.35 s; the panel shows 2 s later
    std::vector<float> before, after;
    std::vector<std::string> percents;
    const FrameHook watch = [&](engine::Engine& e, double) {
        GameManager* gm = GameManager::Instance.get();
        if (!gm || !gm->winPanel || !gm->winPanel->gameObject().activeInHierarchy()) return;
        const double now = e.unscaledTime();
        if (now > kTap - 0.5 && now < kTap) before.push_back(gm->winPanel->ArrowAngle());
        // Until just before the doors load the next level.
        if (now > kTap && now < 29) {
            after.push_back(gm->winPanel->ArrowAngle());
            percents.push_back(gm->winPanel->txtPercent->text);
        }
    };
    const SimReport r = Session({"--level", "1", "--levels", "2", "--solution", "--ads", "fill=1,delay=0.5,length=2",
                                 "--tap", "1@" + std::to_string(kTap) + ":btnWatchAds"},
                                watch);
    ASSERT_EQ(r.runs.size(), 2u);
    const SimRun& first = r.runs[0];
    const SimEvent* tap = Find(first, "tap btnWatchAds");
    ASSERT_NE(tap, nullptr);
    int paid = 0;
    for (const SimEvent& e : first.events)
        if (e.what.starts_with("coins +")) paid = std::stoi(e.what.substr(7));
    ASSERT_GT(before.size(), 10u);
    ASSERT_GT(after.size(), 60u);
    EXPECT_NE(before.front(), before.back()) << "it swung until the tap";
    for (float a : after) EXPECT_FLOAT_EQ(a, after.front());
    EXPECT_EQ(paid, 100 * ZoneOfAngle(after.front()).multiplier);
    for (const std::string& p : percents) EXPECT_EQ(p, percents.front()) << "the bar stopped";
    EXPECT_NE(percents.front(), "25%");
    // Paid when the ad's reward came, two real seconds on, while game time stood still.
    const SimEvent* coins = Find(first, "coins +" + std::to_string(paid));
    ASSERT_NE(coins, nullptr);
    EXPECT_NEAR(coins->rt - tap->rt, 2, 0.05);
    EXPECT_NEAR(coins->t, tap->t, 0.02);
    EXPECT_EQ(first.userDiamond, Count(first, "gem") * 10 + paid);
    EXPECT_EQ(r.runs[1].level, 2);
}

// From 50 with one rewarded more-percent during the bar: it starts again from 75 and reaches
// 100; the colour is claimed for another rewarded ad and is owned (not worn).
TEST(Session, MorePercentFromFiftyReachesTheOfferAndTheClaimOwnsTheColour) {
    GameData start;
    start.newItemProgress = 50;
    start.currentNewItemID = 3;
    SavedRecord saved(start);
    std::vector<std::string> percents;
    const FrameHook watch = [&](engine::Engine&, double) {
        GameManager* gm = GameManager::Instance.get();
        if (!gm || !gm->winPanel || !gm->winPanel->gameObject().activeInHierarchy()) return;
        const std::string& p = gm->winPanel->txtPercent->text;
        if (percents.empty() || percents.back() != p) percents.push_back(p);
    };
    // The panel shows at 24.35 s; the more-percent ad pays at 27 s, the claim's at 33 s.
    const SimReport r = Session({"--level", "1", "--levels", "2", "--solution", "--data-dir", saved.path(), "--ads",
                                 "fill=1,delay=0.5,length=2", "--tap",
                                 "1@25:btnMorePercent,1@31:btnClaim,1@36:btnNoThank"},
                                watch);
    ASSERT_EQ(r.runs.size(), 2u);
    const SimRun& first = r.runs[0];
    EXPECT_EQ(Count(first, "tap btnMorePercent"), 1);
    EXPECT_EQ(Count(first, "tap btnClaim"), 1);
    EXPECT_EQ(Count(first, "tap btnNoThank"), 1);
    // 51% ... 75% as the first 25 count, then on from 76% to 100%, then 0% after the claim.
    const auto at = [&](const std::string& p) { return std::find(percents.begin(), percents.end(), p) - percents.begin(); };
    ASSERT_LT(static_cast<size_t>(at("100%")), percents.size());
    EXPECT_LT(at("51%"), at("76%"));
    EXPECT_LT(at("76%"), at("100%"));
    EXPECT_LT(at("100%"), at("0%"));
    EXPECT_EQ(std::count(percents.begin(), percents.end(), "101%"), 0);
    const GameData end = RecordOf(r);
    EXPECT_EQ(end.havingColor, (std::vector<int>{0, 3}));
    EXPECT_EQ(end.selectedColorID, 0) << "owned, not worn";
    EXPECT_NE(end.currentNewItemID, 3);
    EXPECT_EQ(end.newItemProgress, 25) << "the second level's win";
}

// The ad watched before the bar ends keeps the percent already added; the next win counts no
// further than 100 and offers the colour at once.
TEST(Session, AnAdBeforeTheBarEndsKeepsItsPercentAndTheNextWinOffersAtAHundred) {
    GameData start;
    start.newItemProgress = 75;
    start.currentNewItemID = 2;
    SavedRecord saved(start);
    int most = 0;
    const FrameHook watch = [&](engine::Engine&, double) {
        GameManager* gm = GameManager::Instance.get();
        if (!gm || !gm->winPanel || !gm->winPanel->gameObject().activeInHierarchy()) return;
        most = std::max(most, std::stoi(gm->winPanel->txtPercent->text));
    };
    const SimReport r = Session({"--level", "1", "--levels", "2", "--solution", "--data-dir", saved.path(), "--ads",
                                 "fill=1,delay=0.5,length=2", "--tap", "1@25:btnWatchAds"},
                                watch);
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_EQ(r.runs[0].result, "win");
    const GameData end = RecordOf(r);
    EXPECT_EQ(most, 100);
    EXPECT_EQ(end.newItemProgress, 0) << "offered at once and kept";
    EXPECT_EQ(end.currentNewItemID, 2) << "the same colour, not yet claimed";
}

}  // namespace
}  // namespace gulliver::sim
