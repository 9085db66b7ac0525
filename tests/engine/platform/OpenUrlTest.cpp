#include "engine/platform/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/TempDir.h"
#include "tests/engine/platform/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class OpenUrlTest : public testing::Test {
protected:
    void SetUp() override {
        // A stand-in opener that records how many arguments it got and what they were.
        gvtest::WriteFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n");
        chmod(opener.c_str(), 0755);
    }

    engine::TempDir dir{"gv-platform"};
    std::filesystem::path opener = dir / "opener";
};

TEST_F(OpenUrlTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    const std::string url = "market://details?id=com.gulliver; touch \"" + (dir / "pwned").string() +
                            "\" $(touch " + (dir / "pwned2").string() + ") `id`";
    EXPECT_TRUE(engine::OpenUrlWith(opener.string(), url, true));
    EXPECT_EQ(gvtest::ReadFile(dir / "args.txt"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned2"));
}

TEST_F(OpenUrlTest, RefusesAddressesThatAreEmptyOrLookLikeOptions) {
    const std::string refused[] = {"", "-", "--help", "-e /bin/sh", std::string("https://x\0 --evil", 17)};
    engine::Log::Capture log;
    for (const std::string& url : refused) EXPECT_FALSE(engine::OpenUrlWith(opener.string(), url, true)) << url;
    EXPECT_FALSE(std::filesystem::exists(dir / "args.txt"));
}

TEST_F(OpenUrlTest, MissingOrFailingOpenerIsFalse) {
    engine::Log::Capture log;
    EXPECT_FALSE(engine::OpenUrlWith((dir / "no-such-opener").string(), "https://example.org", true));
    EXPECT_FALSE(engine::OpenUrlWith("gulliver-no-such-opener", "https://example.org", false));
    gvtest::WriteFile(opener, "#!/bin/sh\nexit 3\n");
    EXPECT_FALSE(engine::OpenUrlWith(opener.string(), "https://example.org", true));
    EXPECT_TRUE(log.Contains("https://example.org"));
}

}  // namespace
