#include "engine/platform/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/SdlOpenUrl.h"
#include "engine/platform/TempDir.h"
#include "tests/engine/platform/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>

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

// The answer on a worker: the opener's exit status, whatever the caller does meanwhile; a refused
// address answers false at once, and no opener starts.
TEST_F(OpenUrlTest, TheAnswerComesFromTheOpenersExitOnAThreadOfItsOwn) {
    engine::Log::Capture log;
    EXPECT_TRUE(engine::OpenUrlAsyncWith(opener.string(), "market://details?id=x").get());
    EXPECT_EQ(gvtest::ReadFile(dir / "args.txt"), "1\nmarket://details?id=x\n");
    std::filesystem::remove(dir / "args.txt");
    std::future<bool> refused = engine::OpenUrlAsyncWith(opener.string(), "--help");
    ASSERT_EQ(refused.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_FALSE(refused.get());
    EXPECT_FALSE(std::filesystem::exists(dir / "args.txt"));
    EXPECT_FALSE(engine::OpenUrlAsyncWith((dir / "no-such-opener").string(), "market://x").get());
    gvtest::WriteFile(opener, "#!/bin/sh\nexit 3\n");  // xdg-open's "no handler for this address"
    EXPECT_FALSE(engine::OpenUrlAsyncWith(opener.string(), "market://details?id=x").get());
    EXPECT_TRUE(log.Contains("exited with 3"));
}

}  // namespace

// SDL's opener: a refused address answers false at once and starts nothing; a plain one is handed
// to the desktop's xdg-open (here a stand-in on PATH) and answers true once it has started.
TEST_F(OpenUrlTest, SdlsOpenerRefusesWhatXdgOpenWouldMisreadAndStartsTheDesktopsOpener) {
    const std::filesystem::path bin = dir / "bin";
    std::filesystem::create_directories(bin);
    // Writes nothing: SDL does not wait for it, so it may still run once the test has gone.
    gvtest::WriteFile(bin / "xdg-open", "#!/bin/sh\nexit 0\n");
    chmod((bin / "xdg-open").c_str(), 0755);
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    setenv("PATH", (bin.string() + ":" + saved).c_str(), 1);
    for (const char* bad : {"", "-x", "--help"}) {
        std::future<bool> answer = engine::OpenUrlAsyncSdl(bad);
        ASSERT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::ready) << bad;
        EXPECT_FALSE(answer.get()) << bad;
    }
    EXPECT_TRUE(engine::OpenUrlAsyncSdl("https://page.test/gulliver").get());
    setenv("PATH", saved.c_str(), 1);
}
