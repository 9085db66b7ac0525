// Every shipped level played as a later scene of a session, after another level was played in
// the same process, plays as it does alone: nothing a scene leaves behind reaches the next run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/LevelFile.h"
#include "tests/app/SimSession.h"

namespace gulliver::levels_test {
namespace {

using sim::SimRun;

// The no-thanks button of the win panel, tried every half second of the first scene: the ones
// before the panel shows it are ignored, the first after it leads on to the next level.
std::string NoThanksTaps() {
    std::string taps;
    for (int i = 0; i < 160; ++i) taps += (i ? "," : "") + std::string("1@") + std::to_string(10 + i / 2.0) + ":btnNoThank";
    return taps;
}

// A run without the loading doors' panel, which opens every scene loaded behind the doors.
std::vector<sim::SimEvent> RunEvents(const SimRun& r) {
    std::vector<sim::SimEvent> out;
    for (const sim::SimEvent& e : r.events)
        if (e.what != "panel shown SystemPanel" && e.what != "panel hidden SystemPanel" && !e.what.starts_with("tap "))
            out.push_back(e);
    return out;
}

void ExpectSameRun(const SimRun& alone, const SimRun& later) {
    EXPECT_EQ(later.level, alone.level);
    EXPECT_EQ(later.file, alone.file);
    EXPECT_EQ(later.result, alone.result);
    EXPECT_EQ(later.startTime, alone.startTime);
    EXPECT_EQ(later.endTime, alone.endTime);
    EXPECT_EQ(later.player.z, alone.player.z);
    EXPECT_EQ(later.player.size, alone.player.size);
    EXPECT_EQ(later.bot.z, alone.bot.z);
    const auto a = RunEvents(alone), b = RunEvents(later);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i].what, a[i].what) << "event " << i;
        EXPECT_EQ(b[i].t, a[i].t) << "event " << i << " " << a[i].what;
    }
}

class SecondScene : public ::testing::TestWithParam<int> {};

TEST_P(SecondScene, PlaysAsTheLevelDoesAlone) {
    const int n = GetParam();
    const sim::SimReport alone = sim::Session({"--level", std::to_string(n), "--solution"});
    ASSERT_EQ(alone.result, "win");
    sim::SimReport session;
    if (n > 1) {
        // The level before it won, then no thanks: the doors load this one.
        session = sim::Session({"--level", std::to_string(n - 1), "--levels", "2", "--solution", "--tap", NoThanksTaps()});
    } else {
        // Level 1 comes after level 2 won and level 3 left from its home screen through the level list.
        session = sim::Session({"--level", "2", "--levels", "3", "--solution", "--cheats", "--size", "2@100:5", "--tap",
                                NoThanksTaps() + ",2@1.2:btnCheat,2@1.4:btnLevel,2@1.6:content/ItemLevel#0/btnChose"});
    }
    ASSERT_GE(session.runs.size(), 2u) << session.stopped;
    EXPECT_EQ(session.runs.front().result, "win");
    ExpectSameRun(alone, session.runs.back());
}

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers a few: level 1's way in, a key level, a coin level, a race with a key, and
// two that ended seconds apart (19 held by a wall, 28 dead) as later scenes.
INSTANTIATE_TEST_SUITE_P(Levels, SecondScene, ::testing::Values(1, 3, 12, 19, 28, 30),
                         [](const auto& p) { return "Level_" + std::to_string(p.param); });
#else
INSTANTIATE_TEST_SUITE_P(Levels, SecondScene, ::testing::Range(1, kLevelFileCount + 1),
                         [](const auto& p) { return "Level_" + std::to_string(p.param); });
#endif

}  // namespace
}  // namespace gulliver::levels_test
