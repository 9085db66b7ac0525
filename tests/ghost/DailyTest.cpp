// The daily level: made from the date alone (the same bytes for everyone), a different level on
// each of three days, each one proved: its winning schedule, played on its own, wins in 25 to
// 60 s, and the level keeps every rule of the editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/sim/Sim.h"
#include "app/sim_daily.h"
#include "engine/platform/TempDir.h"
#include "game/authoring/LevelDesign.h"
#include "game/daily/DailyGenerator.h"

namespace gulliver::sim {
namespace {

TEST(Daily, ThreeDatesGiveThreeLevelsEachOfThemProved) {
    const engine::TempDir dir("ghost-daily");
    // A set keeps equal texts once, so its size is 3 at the end only if no two dates gave the same
    // level.
    std::set<std::string> levels;
    for (const char* date : {"2027-01-04", "2027-01-05", "2027-03-17"}) {
        const DailyLevel d = MakeDailyLevel(date);
        ASSERT_TRUE(d.ok()) << date << ": " << d.error;
        levels.insert(d.levelText);
        std::string why;
        // The text is read back through the editor's own reader, with footprints from the tuning,
        // so the faults and overlaps are judged by the same rules as a level made by hand.
        const auto design = LevelDesign::FromText("daily.json", d.levelText, FootprintsFromTuning(), &why);
        ASSERT_TRUE(design) << why;
        EXPECT_TRUE(design->Faults().empty()) << date;
        EXPECT_FALSE(design->FirstOverlap()) << date;
        // The proof's schedule, played again as a player's --size would be.
        const std::string file = (dir.path() / "daily.json").string();
        ASSERT_TRUE(WriteText(file, d.levelText, &why)) << why;
        SimOptions o;
        o.level = 2;
        o.levelFile = file;
        o.size = *ParseSizeSchedule(d.winSchedule, &why);
        const SimOutcome run = RunSim(o);
        // Stops the test here on a failed run, because the report is dereferenced next.
        ASSERT_EQ(run.exitCode, 0) << run.error;
        EXPECT_EQ(run.report->result, "win") << date;
        // A win without an end time counts as 0 and so fails the lower limit instead of passing
        // unnoticed.
        EXPECT_GE(run.report->endTime.value_or(0), kDailyMinWin) << date;
        EXPECT_LE(run.report->endTime.value_or(0), kDailyMaxWin) << date;
        EXPECT_FALSE(d.carelessRun.empty());
    }
    EXPECT_EQ(levels.size(), 3u);
}

TEST(Daily, TheSameDateGivesTheSameBytes) {
    const DailyLevel a = MakeDailyLevel("2027-02-11");
    const DailyLevel b = MakeDailyLevel("2027-02-11");
    ASSERT_TRUE(a.ok()) << a.error;
    EXPECT_EQ(a.levelText, b.levelText);
    // The candidates and the schedule are compared as well as the text, so the whole making has to
    // repeat itself, not just its result.
    EXPECT_EQ(a.candidates, b.candidates);
    EXPECT_EQ(a.winSchedule, b.winSchedule);
}

TEST(Daily, OnlyRealDaysAreDates) {
    // Days count from 1970-01-01 as 0, and earlier dates are refused. The form is strict too: two
    // digits for the month, both dashes, no sign and nothing after the day. 29 February passes in
    // 2028, a leap year, but not in 2027.
    const struct {
        const char* date;
        std::optional<std::int64_t> day;
    } cases[] = {{"1970-01-01", 0},        {"2027-01-04", 20822},   {"2028-02-29", 21243},     {"2027-02-29", std::nullopt},
                 {"2027-1-04", std::nullopt}, {"2027-01-04x", std::nullopt}, {"20270104", std::nullopt},
                 {"2027-13-01", std::nullopt}, {"1969-12-31", std::nullopt}, {"+027-01-04", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(daily::DayNumber(c.date), c.day) << c.date;
        if (c.day) {
            // The way back must give the same text, checked only for real dates, since a refused
            // one has no day number.
            EXPECT_EQ(daily::DateOfDay(*c.day), c.date);
        }
    }
    // Day 20822 starts at 20822 * 86400 seconds; 86399 more is its last second, and one further
    // would already be 2027-01-05.
    EXPECT_EQ(daily::DateOf(20822LL * 86400 + 86399), "2027-01-04");  // the last second of the day (UTC)
}

TEST(Daily, TheSimulatorPrintsTheLevelAndItsProof) {
    const char* argv[] = {"gulliver-sim", "--daily", "2027-01-04"};
    std::string out, err;
    ASSERT_EQ(SimMain(3, argv, &out, &err), 0) << err;
    EXPECT_NE(out.find("\"levelFile\""), std::string::npos);
    EXPECT_NE(out.find("\"proof\":{\"wins\""), std::string::npos);
    // Well formed, but February has no 30th: the command line must refuse it with exit code 2 and
    // quote the date in its message.
    const char* bad[] = {"gulliver-sim", "--daily", "2027-02-30"};
    EXPECT_EQ(SimMain(3, bad, &out, &err), 2);
    EXPECT_NE(err.find("\"2027-02-30\" is not a date"), std::string::npos) << err;
    // Both options are valid alone. The daily makes its own level, so a level number beside it is
    // refused, not ignored.
    const char* mixed[] = {"gulliver-sim", "--daily", "2027-01-04", "--level", "3"};
    EXPECT_EQ(SimMain(5, mixed, &out, &err), 2);
    EXPECT_NE(err.find("--level does not go with --daily"), std::string::npos) << err;
}

}  // namespace
}  // namespace gulliver::sim
