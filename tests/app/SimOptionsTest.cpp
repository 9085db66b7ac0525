/*
 * Checks how the simulator's command line becomes options, without running a level. Each test
 * hands a list of words to Parse, which adds the program name and returns the parser's outcome.
 * That outcome either holds options or holds none and carries an exit code with a message: 0 for
 * help and version, 2 for a fault. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/SimOptions.h"
#include "tests/support/VersionLine.h"

namespace gulliver::sim {
namespace {

// The strings in args own the text that argv points at, so args has to outlive the ParseSimArgs
// call, which a parameter of this function does.
ParseOutcome Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"gulliver-sim"};
    for (auto& a : args) argv.push_back(a.c_str());
    return ParseSimArgs(static_cast<int>(argv.size()), argv.data());
}

// Pins the values a run gets from an empty command line. levelGiven stays false although level is
// 1, which is how a default level can be told from an explicit --level 1.
TEST(SimOptions, DefaultsWhenNothingIsGiven) {
    const auto r = Parse({});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->level, 1);
    EXPECT_FALSE(r.options->levelGiven);
    EXPECT_EQ(r.options->seed, 1u);
    EXPECT_EQ(r.options->maxSeconds, 120);
    EXPECT_EQ(r.options->fps, 60);
    EXPECT_TRUE(r.options->dataDir.empty());
    EXPECT_TRUE(r.options->size.empty());
    EXPECT_TRUE(r.options->drag.empty());
}

// Gives each flag a value that differs from its default, so a flag that was read but not stored
// would show up here.
TEST(SimOptions, ReadsEveryFlag) {
    const auto r = Parse({"--level", "7", "--level-file", "x.json", "--size", "0:2.6,1.5:7", "--drag", "0.5:-40",
                          "--seed", "42", "--max-seconds", "30", "--data-dir", "/tmp/d", "--fps", "30", "--assets", "/opt/a"});
    ASSERT_TRUE(r.options) << r.message;
    const SimOptions& o = *r.options;
    EXPECT_EQ(o.level, 7);
    EXPECT_TRUE(o.levelGiven);
    EXPECT_EQ(o.levelFile, "x.json");
    ASSERT_EQ(o.size.size(), 2u);
    // The schedule 0:2.6,1.5:7 becomes two entries split at the comma, and within an entry the
    // time stands before the colon: the second is t 1.5 with value 7.
    EXPECT_DOUBLE_EQ(o.size[1].t, 1.5);
    EXPECT_DOUBLE_EQ(o.size[1].value, 7);
    ASSERT_EQ(o.drag.size(), 1u);
    // A drag may be negative, while a size must be above zero, as the case 1:0 further down shows.
    EXPECT_DOUBLE_EQ(o.drag[0].value, -40);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.maxSeconds, 30);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.assets, "/opt/a");
}

// Help yields no options, so a caller has nothing to run, yet the exit code is 0 because asking
// for help is no fault.
TEST(SimOptions, HelpExitsZero) {
    const auto r = Parse({"--help"});
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.message.find("--level-file"), std::string::npos);
}

TEST(SimOptions, VersionExitsZeroWithTheVersionAndCommit) {
    // Also among other flags: it answers before anything runs.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"--level", "3", "--version", "--seed", "4"}}) {
        const auto r = Parse(args);
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(gvtest::IsVersionLine(r.message, "gulliver-sim")) << r.message;
    }
    // The check itself tells a version line from near misses.
    for (const char* bad : {"gulliver-sim 0.1", "gulliver-sim 0.1.0 (commit 12ab)", "gulliver-sim 0.1.0 (commit ABCDEF1)",
                            "gulliver 0.1.0", "gulliver-sim 0.1.0 commit abcdef1", "gulliver-sim 0.1.0\n"})
        EXPECT_FALSE(gvtest::IsVersionLine(bad, "gulliver-sim")) << bad;
    // The accepted form has a three-part number, here with a two-digit part, and a commit of seven
    // lower-case hex digits in brackets. The near misses above each break some part of it, such as
    // a trailing newline.
    EXPECT_TRUE(gvtest::IsVersionLine("gulliver-sim 12.0.3 (commit 0123abc)", "gulliver-sim"));
}

// Each case pairs a bad command line with a piece of text the message must contain, so the wording
// around that piece can change without breaking the test.
TEST(SimOptions, BadArgumentsExitTwoNamingTheFault) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // To add a case, choose text that belongs to that fault alone. A bare flag name also matches
    // other messages about the same flag, so it proves less than a quoted value or a range.
    const Case cases[] = {
        {{"--level", "0"}, "--level"},
        {{"--level", "x"}, "--level"},
        {{"--size", "1:2,0.5:3"}, "must not decrease"},
        {{"--size", "1-2"}, "\"1-2\""},
        {{"--size", "1:0"}, "not positive"},
        {{"--size", "-1:2"}, "negative"},
        {{"--drag", "0.5:10,"}, "empty entry"},
        {{"--drag", "0.5:abc"}, "\"0.5:abc\""},
        {{"--fps", "0"}, "--fps"},
        {{"--max-seconds", "-3"}, "--max-seconds"},
        {{"--bogus"}, "--bogus"},
        // Numbers as a person types them, and ranges said plainly.
        {{"--fps", "nan"}, "--fps: \"nan\" is not a decimal number; give one from 1 to 1000"},
        {{"--max-seconds", "nan"}, "--max-seconds: \"nan\" is not a decimal number"},
        {{"--max-seconds", "inf"}, "give one above 0 and at most 3600"},
        {{"--max-seconds", "-1"}, "--max-seconds: -1 is out of range; give a number above 0 and at most 3600"},
        {{"--max-seconds", "4000"}, "out of range"},
        {{"--level", "0x10"}, "--level: \"0x10\" is not a whole number in decimal; give one from 1 to 2147483647"},
        {{"--level", " 5"}, "\" 5\" is not a whole number"},
        {{"--level", "5 "}, "\"5 \" is not a whole number"},
        {{"--level", "99999999999"}, "--level: 99999999999 is out of range"},
        {{"--seed", "-1"}, "--seed: -1 is out of range"},
        {{"--seed", "0x2A"}, "--seed: \"0x2A\""},
        {{"--fps", "1e3"}, "--fps: \"1e3\""},
        {{"--size", "0x1p2:5"}, "is not a t:value pair"},
        {{"--size", " 1:5"}, "is not a t:value pair"},
        {{"--size", "1:nan"}, "is not a t:value pair"},
    };
    for (const auto& c : cases) {
        const auto r = Parse(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_EQ(r.exitCode, 2) << c.args[0];
        EXPECT_NE(r.message.find(c.mentions), std::string::npos) << r.message;
        // The limit catches a bound printed in full as a floating-point number: the largest double
        // has 309 digits before the decimal point.
        EXPECT_LT(r.message.size(), 200u) << r.message;  // no 300-digit range
    }
}

}  // namespace
}  // namespace gulliver::sim
