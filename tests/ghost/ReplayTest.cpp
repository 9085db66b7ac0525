// Recorded runs played again headless: every shipped level's recorded win ends as recorded, a
// run recorded at another frame rate still wins on the step or the next, and a run that has been
// changed does not pass for the one recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/sim/Sim.h"
#include "app/sim_daily.h"
#include "app/sim_replay.h"
#include "engine/platform/ReadFile.h"
#include "engine/platform/TempDir.h"
#include "engine/core/Engine.h"
#include "game/ghost/Ghosts.h"
#include "game/ghost/RunReplayer.h"
#include "game/levels/LevelFile.h"

namespace gulliver::sim {
namespace {

// The run of the simulator's command line, written by --record into dir/name.
std::string Record(const engine::TempDir& dir, const std::string& name, std::vector<std::string> args) {
    const std::string file = (dir.path() / name).string();
    args.insert(args.begin(), "gulliver-sim");
    args.push_back("--record");
    args.push_back(file);
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::string out, err;
    EXPECT_EQ(SimMain(static_cast<int>(argv.size()), argv.data(), &out, &err), 0) << err;
    return file;
}

TEST(Replay, EveryShippedLevelsRecordedWinEndsAsRecorded) {
    const engine::TempDir dir("ghost-replay");
    for (int level = 1; level <= kLevelFileCount; ++level) {
        const std::string file = Record(dir, "level.json", {"--level", std::to_string(level), "--solution"});
        const ReplayOutcome r = ReplayRun(SimOptions{}, file);
        ASSERT_EQ(r.exitCode, 0) << "level " << level << ": " << r.error;
        EXPECT_EQ(r.recorded.result, "win") << level;
        EXPECT_TRUE(r.asRecorded) << level;
        EXPECT_EQ(r.replayed.result, r.recorded.result) << level;
        EXPECT_EQ(r.replayed.endStep, r.recorded.endStep) << level;
        EXPECT_NEAR(r.replayed.endTime, r.recorded.endTime, 1e-4) << level;  // the file keeps four places
        EXPECT_EQ(r.replayed.sizes.size(), r.recorded.sizes.size()) << level;
        EXPECT_EQ(r.error, "") << level;
    }
}

TEST(Replay, ADraggedRunIsRecordedByTheSlidersSteps) {
    const engine::TempDir dir("ghost-replay");
    // Fingers, not sizes: the recorder reads the slider whoever moves it.
    const std::string file = Record(dir, "drag.json", {"--level", "7", "--drag", "0.5:40,3:-80,9:60"});
    const ReplayOutcome r = ReplayRun(SimOptions{}, file);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(r.recorded.sizes.size(), 3u);
    EXPECT_TRUE(r.asRecorded);
    EXPECT_EQ(r.replayed.endStep, r.recorded.endStep);
}

TEST(Replay, ARunOfAnotherFrameRateWinsAgainWithinAPhysicsStep) {
    const engine::TempDir dir("ghost-replay");
    for (const char* fps : {"37", "144"})
        for (int level : {4, 13, 22}) {
            const std::string file = Record(dir, "fps.json", {"--level", std::to_string(level), "--solution", "--fps", fps});
            const ReplayOutcome r = ReplayRun(SimOptions{}, file);
            ASSERT_EQ(r.exitCode == 0 || r.exitCode == 1, true) << r.error;
            EXPECT_EQ(r.replayed.result, "win") << level << " at " << fps;
            const auto apart = static_cast<long long>(r.replayed.endStep) - static_cast<long long>(r.recorded.endStep);
            EXPECT_LE(std::llabs(apart), 1) << level << " at " << fps;
            EXPECT_EQ(r.asRecorded, apart == 0);
        }
}

TEST(Replay, AChangedRunDoesNotPassForTheRecordedOne) {
    const engine::TempDir dir("ghost-replay");
    const std::string file = Record(dir, "l4.json", {"--level", "4", "--solution"});
    std::string text = *engine::ReadFile(file);
    // The last grow (7.5 for the last wall) put off by a second: the wall holds the runner longer.
    const auto at = text.find("[1031,");
    ASSERT_NE(at, std::string::npos) << text.substr(0, 600);
    text.replace(at, 6, "[1081,");
    const std::string changed = (dir.path() / "changed.json").string();
    std::string error;
    ASSERT_TRUE(WriteText(changed, text, &error)) << error;
    const ReplayOutcome r = ReplayRun(SimOptions{}, changed);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.asRecorded);
    EXPECT_NE(r.replayed.endStep, r.recorded.endStep);
}

// The game's --replay plays its run in the first play scene only: the level after it is the player's.
TEST(Replay, OnlyTheFirstPlaySceneIsReplayed) {
    const engine::TempDir dir("ghost-replay");
    const std::string file = Record(dir, "l1.json", {"--level", "1", "--solution"});
    std::string why;
    ghost::Ghosts::replay = ghost::ParseRunRecord(*engine::ReadFile(file), &why);
    ASSERT_TRUE(ghost::Ghosts::replay) << why;
    SimOptions o;
    o.mode = SimOptions::Mode::Replay;
    o.level = 1;
    o.levels = 2;
    o.tap = *ParseScriptedTaps("1@32:ProgressPanel/btnNoThank", &why);
    std::vector<int> replayersByScene(3, 0);
    int scene = 0;
    double last = 1e9;
    const SimOutcome out = RunSim(o, [&](engine::Engine&, double t) {
        if (t < last) ++scene;  // each play scene's clock starts again
        last = t;
        if (scene < 3 && engine::FindObjectOfType<ghost::RunReplayer>(true)) replayersByScene[static_cast<std::size_t>(scene)] = 1;
    });
    ghost::Ghosts::replay.reset();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    ASSERT_EQ(out.report->runs.size(), 2u);
    EXPECT_EQ(out.report->runs[0].result, "win");
    EXPECT_EQ(replayersByScene[1], 1);
    EXPECT_EQ(replayersByScene[2], 0) << "level 2 played level 1's sizes";
}

TEST(Replay, AFileThatIsNotARunIsRefusedNamingIt) {
    const engine::TempDir dir("ghost-replay");
    const std::string bad = (dir.path() / "bad.json").string();
    std::string error;
    ASSERT_TRUE(WriteText(bad, "{\"format\":1}", &error)) << error;
    const struct {
        std::string file, says;
    } cases[] = {{bad, "\"version\" is missing"}, {(dir.path() / "none.json").string(), "cannot be opened"},
                 {dir.path().string(), "folder"}};
    for (const auto& c : cases) {
        const ReplayOutcome r = ReplayRun(SimOptions{}, c.file);
        EXPECT_EQ(r.exitCode, 2) << c.file;
        EXPECT_NE(r.error.find(c.file), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace gulliver::sim
