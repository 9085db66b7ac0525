/*
 * Turns argument lists into a call of ParseSimArgs and checks the outcome: either filled-in
 * options, or no options but an exit code and a message. Parse builds the argv, and the tests look
 * at nothing but what it returns, so no session is run. Help and version end with code 0 and
 * faults with 2. Many messages are compared by a fragment and some as whole lines, so a change of
 * wording in the parser has to be made in these tables too. The tests share no state and can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/SimOptions.h"
#include "tests/support/VersionLine.h"

namespace gulliver::sim {
namespace {

// Puts the program's name in front, as a shell would, so args holds just what a user types. The
// strings passed in are mostly temporaries that are gone once the caller's statement ends, so the
// outcome has to own its text: an option that pointed into argv would dangle by the time a test
// reads it.
ParseOutcome Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"gulliver-sim"};
    for (auto& a : args) argv.push_back(a.c_str());
    // No null pointer closes this argv, so the parser has to go by the count alone.
    return ParseSimArgs(static_cast<int>(argv.size()), argv.data());
}

// levelGiven is what tells a level 1 nobody asked for from a typed --level 1. The default of 1 is
// not that of every mode: with --check it is 2, as a later table shows.
TEST(SimOptions, DefaultsWhenNothingIsGiven) {
    const auto r = Parse({});
    // Asserted, not expected, because the lines below dereference options, which is empty after a
    // fault.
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

// Gives nine flags on one line. Level, seed, seconds and frame rate get values other than their
// defaults, so a flag that was accepted but not stored would show. The paths are only copied: the
// test creates none of them, and the parse must succeed all the same.
TEST(SimOptions, ReadsEveryFlag) {
    // A --size script is a list of t:value pairs parted by commas, so "0:2.6,1.5:7" gives two
    // entries, the second with t 1.5 and value 7. A drag value may be negative, as -40 is here,
    // whereas a size of 0 is refused.
    const auto r = Parse({"--level", "7", "--level-file", "x.json", "--size", "0:2.6,1.5:7", "--drag", "0.5:-40",
                          "--seed", "42", "--max-seconds", "30", "--data-dir", "/tmp/d", "--fps", "30", "--assets", "/opt/a"});
    ASSERT_TRUE(r.options) << r.message;
    const SimOptions& o = *r.options;
    EXPECT_EQ(o.level, 7);
    EXPECT_TRUE(o.levelGiven);
    EXPECT_EQ(o.levelFile, "x.json");
    // Asserted because size[1] is read next and would be out of bounds in a shorter list.
    ASSERT_EQ(o.size.size(), 2u);
    EXPECT_DOUBLE_EQ(o.size[1].t, 1.5);
    EXPECT_DOUBLE_EQ(o.size[1].value, 7);
    ASSERT_EQ(o.drag.size(), 1u);
    EXPECT_DOUBLE_EQ(o.drag[0].value, -40);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.maxSeconds, 30);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.assets, "/opt/a");
}

// Empty options mean only that there is nothing to run. The exit code tells why: 0 when the user
// asked for help, 2 after a fault.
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
        // The message has no line end of its own: IsVersionLine refuses a trailing newline, as the
        // last near miss below shows.
        EXPECT_TRUE(gvtest::IsVersionLine(r.message, "gulliver-sim")) << r.message;
    }
    // The check itself tells a version line from near misses.
    for (const char* bad : {"gulliver-sim 0.1", "gulliver-sim 0.1.0 (commit 12ab)", "gulliver-sim 0.1.0 (commit ABCDEF1)",
                            "gulliver 0.1.0", "gulliver-sim 0.1.0 commit abcdef1", "gulliver-sim 0.1.0\n"})
        EXPECT_FALSE(gvtest::IsVersionLine(bad, "gulliver-sim")) << bad;
    // One good line must pass as well, or a check that refused everything would get through the
    // loop above. It also shows that a part of the version may have two digits.
    EXPECT_TRUE(gvtest::IsVersionLine("gulliver-sim 12.0.3 (commit 0123abc)", "gulliver-sim"));
}

TEST(SimOptions, BadArgumentsExitTwoNamingTheFault) {
    struct Case {
        std::vector<std::string> args;
        // A fragment to look for in the message. Where it holds quotes, the parser must give the
        // user's text back as typed, spaces included.
        std::string mentions;
    };
    // Two kinds of bad number are told apart. Text that is not plain decimal, such as nan, 0x10,
    // 1e3 or a 5 with a space beside it, is quoted back; a number that reads well but does not
    // fit, such as -1 for --seed, is shown bare as out of range. In --size the times may not go
    // back, so 1 followed by 0.5 fails, and the last comma of "0.5:10," leaves an empty entry.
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
        {{"--level", "0x10"}, "--level: \"0x10\" is not a whole number in decimal; give one from 1 to 1000000"},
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
        EXPECT_LT(r.message.size(), 200u) << r.message;  // no 300-digit range
    }
}

// The simulator's faults are one line as the game's are: its name, the flag, what is wrong.
TEST(SimOptions, AFaultIsOneLineNamingTheProgramAndTheFlag) {
    // Besides misspelt flags and missing values this covers flags that are fine alone but not
    // together. --fps 30 is good in a session, yet --daily refuses it because that run takes only
    // --assets, and two tasks on one line are refused whichever comes first.
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--levle", "3"}, "gulliver-sim: unknown flag --levle; did you mean --level? See --help."},
        {{"--sollution"}, "gulliver-sim: unknown flag --sollution; did you mean --solution? See --help."},
        {{"--chek", "f.json"}, "gulliver-sim: unknown flag --chek; did you mean --check? See --help."},
        {{"--seed"}, "gulliver-sim: --seed needs a value. See --help."},
        {{"--size", "1-2"}, "gulliver-sim: --size: \"1-2\" is not a t:value pair. See --help."},
        {{"3"}, "gulliver-sim: \"3\" is not a flag. See --help."},
        {{"--validate", "3", "x"}, "gulliver-sim: --validate: \"x\" is not a level number from 1 to 35. See --help."},
        {{"--validate", "36"}, "gulliver-sim: --validate: \"36\" is not a level number from 1 to 35. See --help."},
        {{"--validate", "--size", "1:5"},
         "gulliver-sim: --size does not go with --validate (it takes level numbers and --assets). See --help."},
        {{"--validate", "--level", "3"},
         "gulliver-sim: --level does not go with --validate (it takes level numbers and --assets). See --help."},
        {{"--check", "f.json", "--solution"},
         "gulliver-sim: --solution does not go with --check (it takes --level and --assets). See --help."},
        {{"--check", "f.json", "--validate"},
         "gulliver-sim: --validate, --check, --daily, --replay, --export and --import are different runs; give one. See --help."},
        {{"--replay", "r.json", "--daily", "2027-01-04"},
         "gulliver-sim: --validate, --check, --daily, --replay, --export and --import are different runs; give one. See --help."},
        {{"--replay", "r.json", "--size", "1:5"},
         "gulliver-sim: --size does not go with --replay (it takes --fps and --assets). See --help."},
        {{"--replay", "r.json", "--level", "3"},
         "gulliver-sim: --level does not go with --replay (the run names its level). See --help."},
        {{"--daily", "2027-01-04", "--fps", "30"},
         "gulliver-sim: --fps does not go with --daily (it takes --assets). See --help."},
        {{"--check"}, "gulliver-sim: --check needs a value. See --help."},
    };
    for (const auto& c : cases) {
        const auto r = Parse(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_EQ(r.exitCode, 2) << c.args[0];
        // Compared whole, not searched as in the test before, so a second line, a line end or a
        // missing "See --help." would fail.
        EXPECT_EQ(r.message, c.line);
    }
}

// --validate and --check are flags as any other: anywhere on the line, and listed by --help.
TEST(SimOptions, ValidateAndCheckStandAnywhereAndHelpListsThem) {
    using Mode = SimOptions::Mode;
    // A bare number is a fault by itself but a level once --validate is on the line, even when the
    // number comes first, as in "5 --validate". The parser can therefore judge it only after
    // reading all the arguments. The row with --check=f.json shows that a value may also be joined
    // to its flag by an equals sign.
    const struct {
        std::vector<std::string> args;
        Mode mode;
        std::vector<int> levels;
        std::string file;
        // With --check and no --level this is 2, in the other rows without the flag 1. A typed
        // level wins wherever it stands: "--level 4 --check f.json" keeps 4, so the default for a
        // check must not overwrite it.
        int level;
        std::string assets;
    } cases[] = {
        {{"--validate"}, Mode::Validate, {}, "", 1, ""},
        {{"--validate", "3", "12"}, Mode::Validate, {3, 12}, "", 1, ""},
        {{"--assets", "/a", "--validate", "5"}, Mode::Validate, {5}, "", 1, "/a"},
        {{"5", "--validate", "--assets", "/a"}, Mode::Validate, {5}, "", 1, "/a"},
        {{"--check", "f.json"}, Mode::Check, {}, "f.json", 2, ""},
        {{"--level", "4", "--check", "f.json"}, Mode::Check, {}, "f.json", 4, ""},
        {{"--assets", "/a", "--check=f.json", "--level", "3"}, Mode::Check, {}, "f.json", 3, "/a"},
        {{"--level", "4"}, Mode::Run, {}, "", 4, ""},
    };
    for (const auto& c : cases) {
        const auto r = Parse(c.args);
        // A failed ASSERT leaves the whole test, so the rows after one that does not parse are not
        // tried.
        ASSERT_TRUE(r.options) << c.args[0] << ": " << r.message;
        EXPECT_EQ(r.options->mode, c.mode) << c.args[0];
        EXPECT_EQ(r.options->validateLevels, c.levels) << c.args[0];
        EXPECT_EQ(r.options->checkFile, c.file) << c.args[0];
        EXPECT_EQ(r.options->level, c.level) << c.args[0];
        EXPECT_EQ(r.options->assets, c.assets) << c.args[0];
    }
    // Help wins over a task on the same line: nothing is validated or checked, and the code is 0.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"--validate", "--help"}, {"--check", "f", "--help"}}) {
        const auto r = Parse(args);
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exitCode, 0) << args[0];
        // The space after "--level " matters: without it the text would also be found in
        // --level-file and --levels, and a help that left out --level would pass.
        for (const char* flag : {"--level ", "--level-file", "--size", "--drag", "--tap", "--levels", "--solution", "--seed",
                                 "--max-seconds", "--data-dir", "--fps", "--ads", "--remote-config", "--from-start",
                                 "--assets", "--validate", "--check", "--version", "--help"})
            EXPECT_NE(r.message.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
}  // namespace gulliver::sim
