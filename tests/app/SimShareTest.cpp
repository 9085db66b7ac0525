// gulliver-sim --export FILE and --import CODE: a level file's code and back, the same bytes; a
// file or a code that holds no level the game can play is refused with the reason, and neither
// task takes a session's flags.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/sim/Sim.h"
#include "engine/platform/ReadFile.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TempDir.h"

namespace gulliver::sim {
namespace {

struct SimRun {
    int code;
    std::string out, err;
};

// Calls the simulator's main function inside the test process and has it write to two strings, so
// both outputs can be compared without starting a program.
SimRun Sim(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"gulliver-sim"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    SimRun r{};
    r.code = SimMain(static_cast<int>(argv.size()), argv.data(), &r.out, &r.err);
    return r;
}

TEST(SimShare, ExportThenImportGivesTheFileBack) {
    const std::string file = (engine::Resources::Root() / "levels" / "Level_31.json").string();
    const SimRun e = Sim({"--export", file});
    ASSERT_EQ(e.code, 0) << e.err;
    ASSERT_EQ(e.out.back(), '\n') << "one line";
    // Takes off the line end, which is not part of the code. The check that follows shows there
    // was just the one.
    const std::string code = e.out.substr(0, e.out.size() - 1);
    EXPECT_EQ(code.find('\n'), std::string::npos);
    const SimRun i = Sim({"--import", code});
    ASSERT_EQ(i.code, 0) << i.err;
    // The bytes are compared, not the parsed level, so spacing and line ends must survive the
    // trip. "(none)" keeps an unreadable file from matching an empty output.
    EXPECT_EQ(i.out, engine::ReadFile(file).value_or("(none)"));
}

TEST(SimShare, WhatHoldsNoPlayableLevelIsRefusedWithTheReason) {
    engine::TempDir dir("gv-sim-share");
    const auto write = [&](const char* name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before the simulator opens it.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    std::string level = engine::ReadFile(engine::Resources::Root() / "levels" / "Level_2.json").value_or("");
    // Changes the first "[35," to "[1,", which brings the wall the refusal names to 1. If the
    // level file no longer held that text, replace would throw and the test would fail here.
    const std::string nearStart = level.replace(level.find("[35,"), 4, "[1,");
    // A missing file is a fault of the command line, 2; a path or code that is there but gives no
    // level is 3. The last code differs from the one two rows up in a single letter and must be
    // called damaged.
    const struct {
        std::vector<std::string> args;
        int code;
        std::string why;
    } cases[] = {
        {{"--export", write("list.json", "[1,2]")}, 3, "Level file list.json has 2 entries; at least 17"},
        {{"--export", write("start.json", nearStart)}, 3, "Level file start.json: the wall at 1"},
        {{"--export", (dir / "none.json").string()}, 2, "none.json"},
        {{"--export", dir.path().string()}, 3, "is a folder, not a level file"},
        {{"--import", "GV1.eNrLSM3JyVcozy_KSQEAGgsEXQ"}, 3, "holds no level the game can play"},
        {{"--import", "hello"}, 3, "does not begin with \"GV1.\""},
        {{"--import", "GV1.eNrLSM3JyVcozy_KSQEAGgsAXQ"}, 3, "damaged"},
    };
    for (const auto& c : cases) {
        const SimRun r = Sim(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[1] << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    }
}

TEST(SimShare, TheTasksTakeNoSessionFlags) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--export", "a.json", "--level", "3"},
             {"--import", "GV1.x", "--solution"},
             {"--export", "a.json", "--import", "GV1.x"},
             {"--export", "a.json", "--check", "a.json"},
             {"--import", "GV1.x", "7"}}) {
        const SimRun r = Sim(args);
        // args[2] is the word that does not belong: a session flag, a second task or a loose
        // number.
        EXPECT_EQ(r.code, 2) << args[2];
        EXPECT_NE(r.err.find("gulliver-sim: "), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace gulliver::sim
