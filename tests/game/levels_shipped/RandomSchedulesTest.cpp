// Size schedules nobody designed, played on every shipped level: a run ends (win, lose, dead) or
// its runner is held by an obstacle its size cannot pass; the runner stays within a band above
// the road unless it is jumping or falling to its end; the same schedule gives the same report.
// GV_SCHEDULES_PER_LEVEL and GV_SCHEDULE_SEED make a longer soak of it (bench/soak_schedules.sh).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/sim/Sim.h"
#include "tests/game/levels_shipped/RandomRuns.h"
#include "tests/game/levels_shipped/ShippedLevels.h"

namespace gulliver::levels_test {
namespace {

constexpr int kDefaultPerLevel = 8;
constexpr std::uint64_t kDefaultSeed = 11;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Plays one schedule and checks the three properties; replay: play it twice and compare.
void CheckRun(int level, const std::vector<ScheduleEntry>& schedule, bool replay) {
    sim::SimOptions o;
    o.level = level;
    o.levelGiven = true;
    o.maxSeconds = kMaxSeconds;
    o.size = schedule;
    const std::string how = ReplayCommand(level, o.size, kMaxSeconds);
    HeightWatch height;
    const sim::SimOutcome out = sim::RunSim(o, [&](engine::Engine&, double t) { height.Frame(t); });
    ASSERT_TRUE(out.report) << how << ": " << out.error;
    const SimReport& r = *out.report;
    height.End(r);
    for (const std::string& f : RunFaults(o, r, height, how)) ADD_FAILURE() << f;

    if (replay) {
        const sim::SimOutcome again = sim::RunSim(o);
        ASSERT_TRUE(again.report) << how;
        EXPECT_EQ(sim::ReportJson(*again.report), sim::ReportJson(r)) << how << ": the replay differs";
    }
}

std::vector<ScheduleEntry> Parse(const char* text) {
    std::string error;
    auto s = sim::ParseSchedule(text, &error);
    EXPECT_TRUE(s) << text << ": " << error;
    return s.value_or(std::vector<ScheduleEntry>{});
}

// Schedules that once launched, froze or stranded a runner, each for its own cause.
TEST(FoundSchedules, EndOrAreHeldByWhatTheirSizeCannotPass) {
    const struct {
        int level;
        const char* size;
        const char* cause;
    } cases[] = {
        {31, "0.52:10,3.983:1,6.177:10", "a mini car pushed once per step of a long contact rocketed up"},
        {4, "0.516:7.5,5.166:5.5,9.3567:7.5,14.649:5.5,20.632:7.5", "the bridge check began on its last step"},
        {31, "0.627:7.599,6.776:5.783,12.738:7.372,17.168:2.644,33.732:7.149,39.458:5.836",
         "a thrown car came down before the chest"},
        {31, "0.627:7.599,6.776:5.783,12.738:7.372,17.168:2.644,33.732:7.149,39.458:4.5", "the same, at 4.5"},
        {20, "3.179:3.628,9.766:5.5,10.615:4.056,14.733:6.273,17.216:2.121,24.367:13,31.325:9.996,34.29:13",
         "knocked back into the jump zone it left, it never stood again"},
        {6, "7.068:0.51,15.012:1,22.98:10.548", "growing against a mini car, the pushes launched the runner"},
        {6, "0.339:5.426,5.069:7", "a thrown car carried along on the runner's head"},
        {21, "2.757:2.28,5.978:10.988,12.404:11.7,13.851:6,21.514:11.7,30.991:5,33.584:2.109",
         "a shoved car wedged under a barrier"},
        {12, "5.787:5.182,10.007:0.65,10.535:10,12.266:6.877", "held a hair short of a wall, never touching it"},
        {10, "5.012:8.536,9.625:0.65,11.135:1.096,12.393:8.043,14.198:7.536,19.048:6.286",
         "pieces flung by the boost knocked the runner back into the air"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        CheckRun(c.level, Parse(c.size), false);
    }
}

class RandomSchedules : public ::testing::TestWithParam<int> {};

TEST_P(RandomSchedules, EndOrAreHeldByWhatTheirSizeCannotPass) {
    const int level = GetParam();
    const int perLevel = EnvInt("GV_SCHEDULES_PER_LEVEL", kDefaultPerLevel);
    const auto seed = static_cast<std::uint64_t>(EnvInt("GV_SCHEDULE_SEED", static_cast<int>(kDefaultSeed)));
    std::mt19937_64 rng(seed * 1000 + static_cast<std::uint64_t>(level));
    // Every fourth run is played twice: the same schedule gives the same report.
    for (int k = 0; k < perLevel; ++k) CheckRun(level, RandomSchedule(rng), k % 4 == 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomSchedules, ::testing::Range(1, kLevelFileCount + 1),
                         [](const auto& p) { return "Level_" + std::to_string(p.param); });

}  // namespace
}  // namespace gulliver::levels_test
