// A program run beside the game: its arguments reach it as given, its output comes back, its
// exit code is kept, and one still running is stopped.
#include <gtest/gtest.h>

#include "engine/platform/ChildProcess.h"

namespace engine {
namespace {

TEST(ChildProcess, ItsOutputAndExitCodeComeBackAndArgumentsArriveAsGiven) {
    std::string error;
    // A shell's specials in an argument are only text: no shell reads them.
    auto p = ChildProcess::Start("/bin/echo", {"one two", "$(rm -rf x); *"}, &error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->Wait(), 0);
    EXPECT_FALSE(p->Running());
    EXPECT_EQ(p->Read(), "one two $(rm -rf x); *\n");
    EXPECT_EQ(p->Read(), "") << "read once";

    auto failing = ChildProcess::Start("/bin/false", {}, &error);
    ASSERT_TRUE(failing) << error;
    EXPECT_EQ(failing->Wait(), 1);
}

TEST(ChildProcess, ErrorsComeThroughTheSamePipe) {
    std::string error;
    auto p = ChildProcess::Start("/bin/ls", {"/no/such/place"}, &error);
    ASSERT_TRUE(p) << error;
    EXPECT_NE(p->Wait(), 0);
    EXPECT_NE(p->Read().find("/no/such/place"), std::string::npos);
}

TEST(ChildProcess, AMissingProgramIsNamed) {
    std::string error;
    EXPECT_FALSE(ChildProcess::Start("/no/such/program", {}, &error));
    EXPECT_NE(error.find("/no/such/program cannot be run"), std::string::npos) << error;
}

TEST(ChildProcess, OneStillRunningIsStoppedAndReaped) {
    std::string error;
    auto p = ChildProcess::Start("/bin/sleep", {"30"}, &error);
    ASSERT_TRUE(p) << error;
    EXPECT_TRUE(p->Running());
    EXPECT_EQ(p->Read(), "") << "reading never waits";
    p->Stop();
    EXPECT_FALSE(p->Running());
    EXPECT_EQ(p->exitCode(), 128 + 15);
}

}  // namespace
}  // namespace engine
