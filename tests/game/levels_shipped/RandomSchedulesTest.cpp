// Size schedules nobody designed, played on every shipped level: a run ends (win, lose, dead) or
// its runner is held by an obstacle its size cannot pass; the runner stays within a band above
// the road unless it is jumping or falling to its end; the same schedule gives the same report.
// GV_SCHEDULES_PER_LEVEL and GV_SCHEDULE_SEED make a longer soak of it (bench/soak_schedules.sh).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Sim.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/PlayerController.h"
#include "game/play/GameManager.h"
#include "tests/game/levels_shipped/ShippedLevels.h"

namespace gulliver::levels_test {
namespace {

using sim::ScheduleEntry;
using sim::SimReport;

constexpr int kDefaultPerLevel = 8;
constexpr std::uint64_t kDefaultSeed = 11;
constexpr double kMaxSeconds = 100;  // every solution ends within 60 s
// The size slider's ends, as sizes.
constexpr double kSmallest = 0.65, kBiggest = 11.7;
constexpr double kStartSize = 2.6;
// The road's top is at 0; a big car's roof at 5 is the highest a runner stands.
constexpr float kBandLow = -1, kBandHigh = 6.5f;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// A few size changes at random times, sizes now and then at the thresholds the road cares about.
std::vector<ScheduleEntry> RandomSchedule(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> count(1, 7);
    std::uniform_real_distribution<double> first(0.3, 8), gap(0.3, 10), size(kSmallest, kBiggest), pick(0, 1);
    const double marks[] = {kSmallest, 2.6, 3.3, 5, 5.9, 6, 6.1, 7, 7.1, 10, kBiggest};
    std::uniform_int_distribution<size_t> mark(0, std::size(marks) - 1);
    std::vector<ScheduleEntry> s;
    double t = first(rng);
    for (int i = count(rng); i > 0; --i) {
        const double v = pick(rng) < 0.3 ? marks[mark(rng)] : size(rng);
        s.push_back({std::round(t * 1000) / 1000, std::round(v * 1000) / 1000});
        t += gap(rng);
    }
    return s;
}

std::string Text(const std::vector<ScheduleEntry>& s) {
    std::ostringstream o;
    for (size_t i = 0; i < s.size(); ++i) o << (i ? "," : "") << s[i].t << ":" << s[i].value;
    return o.str();
}

// Follows the player's height frame by frame until the run ends.
struct HeightWatch {
    bool airborne = false;       // from a jump zone until it stands again
    double belowSince = -1;      // start of the current stretch under the band, or -1
    std::vector<std::string> faults;

    void Frame(double t) {
        const GameManager* gm = GameManager::Instance.get();
        const PlayerController* p = PlayerController::Instance.get();
        if (!gm || !p || gm->isEnd) return;
        const float y = p->transform().position().y;
        const bool inBand = y >= kBandLow && y <= kBandHigh;
        if (p->isJumpZone) airborne = true;
        if (airborne && inBand && p->isGround && !p->isJumpZone) airborne = false;
        if (y < kBandLow) {
            if (belowSince < 0) belowSince = t;
            return;
        }
        if (belowSince >= 0) Fault(t, "came back from under the road (below since " + Num(belowSince) + ")", y);
        belowSince = -1;
        if (y > kBandHigh && !airborne) Fault(t, "above the road without a jump", y);
    }
    // Under the road at the end is a fall, and then the run must have ended in a death.
    void End(const SimReport& r) {
        if (belowSince >= 0 && r.result != "dead") Fault(belowSince, "fell under the road, run " + r.result, 0);
    }

private:
    static std::string Num(double v) {
        std::ostringstream o;
        o << std::fixed << std::setprecision(2) << v;
        return o.str();
    }
    void Fault(double t, const std::string& what, float y) {
        if (faults.size() < 3) faults.push_back("t " + Num(t) + " y " + Num(y) + ": " + what);
    }
};

// What may hold a runner of this size for good: a wall or a car while it is six or less, a barrier.
// The player never moves a big car it cannot pass (a shoved one is flung clear of it); the bot's
// own car rule frees a car under a big bot and freezes it again, askew, when the bot shrinks on
// it, so for the bot any part of a car counts.
bool MayHold(const sim::HeldBy& h, double size, bool bot) {
    const bool car = h.tag == "Car" || (bot && (h.tag == "FrontCar" || h.tag == "UpperCar"));
    if (h.tag == "Wall" || car) return size <= 6;
    return h.tag == "Barrier";
}

std::string Held(const sim::RunnerState& s) {
    if (!s.heldBy) return "not held, still moving";
    return "held by " + s.heldBy->tag + " of " + s.heldBy->object + " at z " + std::to_string(s.heldBy->z);
}

// Plays one schedule and checks the three properties; replay: play it twice and compare.
void CheckRun(int level, const std::vector<ScheduleEntry>& schedule, bool replay) {
    sim::SimOptions o;
    o.level = level;
    o.levelGiven = true;
    o.maxSeconds = kMaxSeconds;
    o.size = schedule;
    const std::string how = "gulliver-sim --level " + std::to_string(level) + " --size " + Text(o.size) +
                            " --max-seconds " + std::to_string(static_cast<int>(kMaxSeconds));
    HeightWatch height;
    const sim::SimOutcome out = sim::RunSim(o, [&](engine::Engine&, double t) { height.Frame(t); });
    ASSERT_TRUE(out.report) << how << ": " << out.error;
    const SimReport& r = *out.report;
    height.End(r);

    if (!r.startTime) {
        // Only a schedule that never moves the slider leaves the run unstarted.
        for (const auto& e : o.size) EXPECT_NEAR(e.value, kStartSize, 1e-3) << how << ": the run never started";
    } else if (r.result == "timeout") {
        EXPECT_TRUE(r.player.heldBy && MayHold(*r.player.heldBy, r.player.size, false))
            << how << ": the run did not end; the player of size " << r.player.size << " at z " << r.player.z
            << " is " << Held(r.player);
        if (r.haveBot && r.bot.heldBy) {
            EXPECT_TRUE(MayHold(*r.bot.heldBy, r.bot.size, true))
                << how << ": the bot of size " << r.bot.size << " at z " << r.bot.z << " is " << Held(r.bot);
        }
    } else {
        EXPECT_TRUE(r.result == "win" || r.result == "lose" || r.result == "dead") << how << ": " << r.result;
    }
    for (const auto& f : height.faults) ADD_FAILURE() << how << ": the player " << f;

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
