// The flags the game and the simulator share read alike in both: the same values refused with
// the same message, the same values taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gulliver_options.h"
#include "app/sim/SimOptions.h"

namespace {

// The two parsers report a refusal differently, one by exit code and stderr, the other in a
// returned struct. Both wrappers below reduce theirs to this pair so that the test can compare
// them field by field.
struct Outcome {
    bool refused = false;
    std::string why;  // the message without the program's name
};

// The pointers lead into the strings of args, so args must outlive the result and stay unchanged.
// No null pointer ends the list; callers pass its size as the argument count.
std::vector<const char*> Argv(const char* program, const std::vector<std::string>& args) {
    std::vector<const char*> argv{program};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return argv;
}

Outcome Game(const std::vector<std::string>& args) {
    const std::vector<const char*> argv = Argv("gulliver", args);
    gulliver::GameOptions o;
    // The message goes to stderr and is not returned, so the capture has to start before the parse
    // and be read straight after it.
    testing::internal::CaptureStderr();
    const std::optional<int> exit = gulliver::ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
    std::string err = testing::internal::GetCapturedStderr();
    if (!err.empty() && err.back() == '\n') err.pop_back();
    const std::string prefix = "gulliver: ";
    // An empty optional compares unequal to 2, so only exit code 2 counts as refused. rfind with
    // position 0 matches the prefix at the very start alone: "gulliver: x" becomes "x", and a text
    // without the prefix stays whole.
    return {exit == 2, err.rfind(prefix, 0) == 0 ? err.substr(prefix.size()) : err};
}

Outcome Sim(const std::vector<std::string>& args) {
    const std::vector<const char*> argv = Argv("gulliver-sim", args);
    const gulliver::sim::ParseOutcome r = gulliver::sim::ParseSimArgs(static_cast<int>(argv.size()), argv.data());
    const std::string prefix = "gulliver-sim: ";
    return {!r.options && r.exitCode == 2, r.message.rfind(prefix, 0) == 0 ? r.message.substr(prefix.size()) : r.message};
}

TEST(SharedFlags, BothProgramsTakeAndRefuseTheSameValues) {
    const std::vector<std::vector<std::string>> cases = {
        {"--level", "0"},          {"--level", "1"},         {"--level", "1000000"},  {"--level", "1000001"},
        {"--level", "2147483647"}, {"--level", "0x10"},      {"--level", " 5"},       {"--levels", "0"},
        {"--levels", "100000"},    {"--levels", "100001"},   {"--levels", "x"},       {"--level", "3", "--level", "4"},
        {"--solution", "1"},       {"--cheats"},             {"--solution"},          {"--assets"},
        {"--data-dir"},            {"--remote-config"},      {"--ads"},               {"--levle", "3"},
    };
    for (const auto& args : cases) {
        const Outcome game = Game(args), sim = Sim(args);
        std::string what;
        // Joins the arguments, so that a failure names the case it came from.
        for (const std::string& a : args) what += a + " ";
        EXPECT_EQ(game.refused, sim.refused) << what << "game: " << game.why << "; sim: " << sim.why;
        EXPECT_EQ(game.why, sim.why) << what;
    }
}

}  // namespace
