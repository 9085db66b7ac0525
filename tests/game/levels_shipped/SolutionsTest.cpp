// The designer's solutions, played through the simulator: each wins in its time, a bridge level
// is lost by staying big on the bridge, a race is lost by dragging a little.
#include <gtest/gtest.h>

#include "app/sim_validate.h"
#include "game/levels/LevelFile.h"
#include "game/play/RunLog.h"
#include "tests/game/levels_shipped/ShippedLevels.h"

namespace gulliver::levels_test {
namespace {

using sim::Solution;

// Loaded on first use and shared by the tests in this process. A failed load is reported in
// whichever test asks first; later ones get the empty list and stop at their own size check.
const std::vector<Solution>& Solutions() {
    static const std::vector<Solution> all = [] {
        std::string error;
        auto s = sim::LoadSolutions(&error);
        EXPECT_TRUE(s) << error;
        return s.value_or(std::vector<Solution>{});
    }();
    return all;
}

// The order matters as well as the count: the played levels look up level n at index n - 1.
TEST(Solutions, EveryLevelHasOne) {
    ASSERT_EQ(Solutions().size(), static_cast<size_t>(kLevelFileCount));
    for (int n = 1; n <= kLevelFileCount; ++n) EXPECT_EQ(Solutions()[n - 1].level, n);
}

// Each text breaks one rule, and the error need only contain the given fragment, so the rest of
// its wording may change.
TEST(Solutions, AMalformedFileIsRefusedWithItsReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{", "not a JSON array"},
        {R"([{"size": "0.5:3"}])", "integer \"level\""},
        {R"([{"level": 36, "size": "0.5:3"}])", "out of 1..35"},
        {R"([{"level": 2, "size": "0.5:3"}, {"level": 2, "size": "1:4"}])", "given twice"},
        {R"([{"level": 2}])", "has no \"size\""},
        {R"([{"level": 2, "size": "0.5:3,0.2:4"}])", "must not decrease"},
        {R"([{"level": 4, "size": "0.5:3", "lose": 8}])", "\"lose\" is not a string"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(sim::ParseSolutions(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
    std::string error;
    // The well-formed case: two size changes and one losing change must come through as lists of 2
    // and 1.
    const auto ok = sim::ParseSolutions(R"([{"level": 4, "size": "0.5:7,3:5", "lose": "0.5:8"}])", &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ((*ok)[0].size.size(), 2u);
    EXPECT_EQ((*ok)[0].lose.size(), 1u);
}

class PlayedLevel : public ::testing::TestWithParam<int> {};

TEST_P(PlayedLevel, SolutionWinsInTimeAndTheLosingRunsLose) {
    const int n = GetParam();
    // Checked again here because this test may run alone, and a short list would be indexed past
    // its end below.
    ASSERT_EQ(Solutions().size(), static_cast<size_t>(kLevelFileCount));
    const sim::LevelCheck c = sim::ValidateLevel(Solutions()[n - 1]);
    // An empty result means no finished run to judge, so the test stops here and shows the first
    // fault, if there is one.
    ASSERT_FALSE(c.win.result.empty()) << "the run did not complete: " << (c.faults.empty() ? "" : c.faults[0]);

    EXPECT_EQ(c.win.result, "win");
    const sim::TimeWindow w = sim::WinWindow(n);
    const double t = c.win.endTime.value_or(0);
    EXPECT_TRUE(t >= w.min && t <= w.max) << "won in " << t << " s";
    // Levels 3, 6 and 9 have a key, 12 does not, being a multiple of 4 too. Exactly one key event
    // is expected.
    if (LevelHasKey(n)) {
        EXPECT_EQ(sim::CountEvents(c.win, RunLog::kKey), 1) << "the key floats out of the solution's reach";
    }

    // The losing run must die and also log a lost balance on the bridge, so a death from another
    // cause alone does not pass.
    if (c.hasBridge) {
        ASSERT_TRUE(c.lose) << "a level with a bridge needs a losing schedule";
        EXPECT_EQ(c.lose->result, "dead");
        EXPECT_GE(sim::CountEvents(*c.lose, RunLog::kBridgeBalanceLost), 1);
    }
    if (c.kind == 2) {
        ASSERT_TRUE(c.careless);
        EXPECT_EQ(c.careless->result, "lose") << "a race won by dragging a little";
    }
}

// The range leaves out its upper end, so the + 1 takes in the last level.
INSTANTIATE_TEST_SUITE_P(Levels, PlayedLevel, ::testing::Range(1, kLevelFileCount + 1),
                         [](const auto& p) { return "Level_" + std::to_string(p.param); });

// A new player who only drags a little still finishes the first level.
TEST(FirstLevel, DraggingALittleWins) {
    // No size schedule is set, so the run depends on what the simulator does by default when given
    // none.
    sim::SimOptions o;
    o.level = 1;
    o.levelGiven = true;
    const sim::SimOutcome out = sim::RunSim(o);
    ASSERT_TRUE(out.report) << out.error;
    EXPECT_EQ(out.report->result, "win");
    const sim::TimeWindow w = sim::WinWindow(1);
    EXPECT_LE(out.report->endTime.value_or(0), w.max);
    EXPECT_GE(out.report->endTime.value_or(0), w.min);
}

}  // namespace
}  // namespace gulliver::levels_test
