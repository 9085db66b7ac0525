// A level made with the editor's model, saved, read back by the level reader, then checked as
// gulliver-sim --check does: a winning size schedule found by the search replays as a plain
// schedule, the bridge can be lost, and a race too slow to win is told as such.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/sim/ScheduleSearch.h"
#include "app/sim_check.h"
#include "engine/platform/ReadFile.h"
#include "engine/platform/TempDir.h"
#include "game/authoring/LevelDesign.h"
#include "game/levels/LevelFile.h"

namespace gulliver {
namespace {

using K = ObstacleKind;

std::string Save(const engine::TempDir& dir, const LevelDesign& d, const std::string& name) {
    const auto path = dir / name;
    std::ofstream(path, std::ios::binary) << d.FileText();
    return path.string();
}

TEST(LevelCheck, AnEditedLevelIsWonByItsFoundScheduleAndLostOnItsBridge) {
    LevelDesign d(FootprintsFromTuning());
    for (auto [k, z] : {std::pair{K::Bridge, 50}, {K::Wall, 29}, {K::MiniCar, 89}, {K::Barrier, 110}, {K::Wall, 131}}) {
        const Edit e = d.Place(k, z);
        ASSERT_TRUE(e.ok) << e.message;
    }
    ASSERT_TRUE(d.Faults().empty());
    engine::TempDir dir("gv-check");
    const std::string file = Save(dir, d, "made.json");

    // The level reader reads back what was made.
    const LevelFile read = ParseLevelFile("made.json", engine::ReadFile(file).value_or(""));
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.list, d.entries());

    std::vector<std::string> lines;
    std::string error;
    const auto c = sim::CheckLevelFile(file, d.playLevel(), [&](const std::string& l) { lines.push_back(l); }, &error);
    ASSERT_TRUE(c) << error;
    ASSERT_TRUE(c->search.win) << c->search.why;
    EXPECT_TRUE(c->passed()) << (c->runs.faults.empty() ? "" : c->runs.faults.front());
    EXPECT_FALSE(lines.empty());

    // The found schedule, as gulliver-sim --level-file FILE --size SCHEDULE plays it.
    sim::SimOptions o;
    o.level = d.playLevel();
    o.levelGiven = true;
    o.levelFile = file;
    o.size = *c->search.win;
    const sim::SimOutcome won = sim::RunSim(o);
    ASSERT_TRUE(won.report) << won.error;
    EXPECT_EQ(won.report->result, "win");
    EXPECT_EQ(won.report->endTime, c->search.winRun.endTime) << "the same run";
    // It breaks both walls, throws the car and shrinks under the barrier on the way.
    EXPECT_EQ(sim::CountEvents(*won.report, "wall broken"), 2);
    EXPECT_EQ(sim::CountEvents(*won.report, "car thrown"), 1);

    ASSERT_TRUE(c->lose);
    o.size = *c->lose;
    const sim::SimOutcome lost = sim::RunSim(o);
    ASSERT_TRUE(lost.report) << lost.error;
    EXPECT_EQ(lost.report->result, "dead") << "too big on the bridge";
}

TEST(LevelCheck, ARaceTooSlowToWinIsToldAndTheSearchStops) {
    // Barriers one after another keep the runner small the whole way; the bot, untroubled by
    // size, gets there first.
    LevelDesign d(FootprintsFromTuning());
    ASSERT_TRUE(d.SetKind(kRaceLevel).ok);
    for (int z = 11; z < 150; z += 6) ASSERT_TRUE(d.Place(K::Barrier, z).ok) << z;
    engine::TempDir dir("gv-check");
    const std::string file = Save(dir, d, "race.json");
    const auto s = sim::SearchWinningSchedule(file, 2, d.entries());
    EXPECT_FALSE(s.win);
    EXPECT_NE(s.why.find("bot"), std::string::npos) << s.why;
    EXPECT_LE(s.runs, 100) << "the search gives up within its budget";
}

TEST(LevelCheck, TheCommandLineSaysPassOrFailAndWhy) {
    engine::TempDir dir("gv-check");
    LevelDesign d(FootprintsFromTuning());
    ASSERT_TRUE(d.Place(K::Wall, 29).ok);
    const std::string file = Save(dir, d, "simple.json");
    std::ostringstream out, err;
    const std::string f = file;
    const char* argv[] = {"gulliver-sim", "--check", f.c_str(), "--level", "3"};
    EXPECT_EQ(sim::SimProgram(5, argv, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("checking " + file + " as level 3"), std::string::npos);
    EXPECT_NE(out.str().find("\npass\n"), std::string::npos) << out.str();

    std::ofstream(dir / "bad.json") << "[1, 2]";
    const std::string bad = (dir / "bad.json").string();
    const char* badArgs[] = {"gulliver-sim", "--check", bad.c_str()};
    std::ostringstream out2, err2;
    EXPECT_EQ(sim::SimProgram(3, badArgs, out2, err2), 3);
    EXPECT_NE(err2.str().find("bad.json"), std::string::npos) << err2.str();

    const char* noFile[] = {"gulliver-sim", "--check"};
    std::ostringstream out3, err3;
    EXPECT_EQ(sim::SimProgram(2, noFile, out3, err3), 2);
}

}  // namespace
}  // namespace gulliver
