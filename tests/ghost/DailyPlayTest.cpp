// The daily in the play scene: the Daily button plays the day's level, the run counts the day
// towards the streak and keeps the day's best, and the player's own level is as it was. The
// streak's days in a row and the best of the day, as a table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/sim/Sim.h"
#include "app/sim_daily.h"
#include "engine/platform/ReadFile.h"
#include "engine/platform/TempDir.h"
#include "game/daily/DailyPlay.h"
#include "game/data/GameData.h"
#include "game/ghost/Ghosts.h"
#include "game/play/LevelOverride.h"

namespace gulliver::sim {
namespace {

using daily::AfterRun;
using daily::Daily;
using daily::DailyStats;

TEST(DailyStats, DaysInARowMakeTheStreakAndTheDaysBestIsItsFastestWin) {
    struct Step {
        const char* date;
        double win;  // 0: the run was lost
        int streak;
        double best;
        const char* line;  // as shown on that date
    };
    const Step steps[] = {
        {"2027-01-04", 0, 1, 0, "streak 1"},                  // the first day, lost
        {"2027-01-04", 31.2, 1, 31.2, "streak 1 \u00b7 best 31.2 s"},  // the same day again: one day
        {"2027-01-04", 33.0, 1, 31.2, "streak 1 \u00b7 best 31.2 s"},  // slower: the best stays
        {"2027-01-05", 35.5, 2, 35.5, "streak 2 \u00b7 best 35.5 s"},  // the next day: its own best
        {"2027-01-06", 0, 3, 35.5, "streak 3"},               // the best was another day's
        {"2027-01-09", 30.0, 1, 30.0, "streak 1 \u00b7 best 30.0 s"},  // days missed: a new streak
        {"2027-12-31", 0, 1, 30.0, "streak 1"},
        {"2028-01-01", 0, 2, 30.0, "streak 2"},               // over the year's end
    };
    DailyStats s;
    for (const Step& st : steps) {
        s = AfterRun(s, st.date, st.win > 0 ? std::optional<double>(st.win) : std::nullopt);
        EXPECT_EQ(s.streak, st.streak) << st.date;
        EXPECT_DOUBLE_EQ(s.bestTime, st.best) << st.date;
        EXPECT_EQ(daily::InfoLine(s, st.date), st.line) << st.date;
    }
    EXPECT_EQ(daily::InfoLine(s, "2028-01-02"), "streak 2");  // the day after: still going
    EXPECT_EQ(daily::InfoLine(s, "2028-01-03"), "streak 0");  // a day missed: it has ended
}

TEST(DailyStats, KeptFilesReadBackAndADamagedOneStartsAgain) {
    const engine::TempDir dir("ghost-daily-stats");
    EXPECT_EQ(daily::LoadStats(dir.path()).streak, 0);
    DailyStats s{"2027-01-05", 4, "2027-01-05", 28.6};
    ASSERT_TRUE(daily::SaveStats(dir.path(), s));
    const DailyStats back = daily::LoadStats(dir.path());
    EXPECT_EQ(back.lastPlayed, s.lastPlayed);
    EXPECT_EQ(back.streak, 4);
    EXPECT_DOUBLE_EQ(back.bestTime, 28.6);
    std::string error;
    for (const char* bad : {"{", "[]", "{\"lastPlayed\":\"yesterday\",\"streak\":9}", "{\"lastPlayed\":\"2027-01-05\",\"streak\":-3}"}) {
        ASSERT_TRUE(WriteText((dir.path() / "daily" / "stats.json").string(), bad, &error)) << error;
        const DailyStats d = daily::LoadStats(dir.path());
        EXPECT_EQ(d.streak, 0) << bad;
    }
}

// A session with the data folder of the test's own: the day's level kept there already.
class DailySession : public ::testing::Test {
protected:
    // After the day's level is made: its proof's runs keep no ghosts.
    void UseFolder() {
        Daily::dataDir = dir_.path();
        ghost::Ghosts::dataDir = dir_.path();
        ghost::Ghosts::version = "gulliver test";
    }
    void TearDown() override {
        Daily::dataDir.clear();
        Daily::playing.clear();
        ghost::Ghosts::dataDir.clear();
        ghost::Ghosts::levelIdOverride.clear();
        LevelOverride::Clear();
    }
    engine::TempDir dir_{"ghost-daily-session"};
};

TEST_F(DailySession, TheButtonPlaysTheDaysLevelAndThePlayerStaysOnTheirLevel) {
    const std::string today = daily::Today();
    const DailyLevel d = MakeDailyLevel(today);
    ASSERT_TRUE(d.ok()) << d.error;
    std::string error;
    ASSERT_TRUE(WriteText((dir_.path() / "daily" / (today + ".json")).string(), d.levelText, &error)) << error;
    UseFolder();

    SimOptions o;
    o.level = 4;
    o.levels = 2;
    o.dataDir = (dir_.path() / "store").string();
    o.tap = *ParseScriptedTaps("1@0.3:btnDaily", &error);
    // The proof's sizes, in the second play scene: the daily's.
    std::vector<ScriptedValue> sizes = *ParseScriptedSizes(d.winSchedule, &error);
    for (ScriptedValue& v : sizes) v.scene = 2;
    o.sceneSize = sizes;
    bool dailyBuilt = false;
    const SimOutcome out = RunSim(o, [&](engine::Engine&, double) {
        if (LevelOverride::Get() && !Daily::playing.empty()) dailyBuilt = true;
    });
    ASSERT_EQ(out.exitCode, 0) << out.error;
    ASSERT_EQ(out.report->runs.size(), 2u);
    EXPECT_TRUE(dailyBuilt);
    EXPECT_EQ(out.report->runs[1].result, "win");
    EXPECT_NEAR(out.report->runs[1].endTime.value_or(0), d.winTime, 0.1);
    // The player's level is as it was before the daily.
    EXPECT_EQ(out.report->runs[1].userLevel, 4);
    const DailyStats s = daily::LoadStats(dir_.path());
    EXPECT_EQ(s.lastPlayed, today);
    EXPECT_EQ(s.streak, 1);
    EXPECT_GT(s.bestTime, 20);
    // Its ghost is the day's.
    EXPECT_TRUE(engine::ReadFile(ghost::GhostFile(dir_.path(), "daily " + today)));
    EXPECT_TRUE(LevelOverride::Get() == std::nullopt);
}

}  // namespace
}  // namespace gulliver::sim
