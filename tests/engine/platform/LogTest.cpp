/*
 * Checks the logger from two sides: lines caught in memory by a capture object, and lines written
 * to a rotating file. Level, file header and open file are reached through static calls and so
 * shared by the whole process, which is why the tests that change the level or the header put them
 * back. The file tests work in a temporary folder and read the results back from disk, so they see
 * what a user would find there.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/platform/TempDir.h"
#include "tests/engine/platform/Files.h"

namespace {

using engine::Log;

TEST(LogCapture, RecordsFormattedLinesWithTheirLevelsEvenWhenStderrIsOff) {
    // The old level goes back before the first check, because an ASSERT that fails returns from
    // the test at once and would skip a later restore.
    const Log::Level old = Log::level();
    Log::SetLevel(Log::Level::Off);
    Log::Capture log;
    Log::Info("StopBridge");
    Log::Warn("level {} has {} entries", 7, 17);
    // Braces inside an argument are plain text; only those of the format string are placeholders.
    Log::Error("{}", "text with {braces}");
    Log::Debug("fine detail");
    Log::SetLevel(old);

    EXPECT_EQ(log.lines(), (std::vector<std::string>{"StopBridge", "level 7 has 17 entries", "text with {braces}",
                                                     "fine detail"}));
    const auto e = log.entries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].level, Log::Level::Info);
    EXPECT_EQ(e[1].level, Log::Level::Warn);
    EXPECT_EQ(e[2].level, Log::Level::Error);
    EXPECT_EQ(e[3].level, Log::Level::Debug);
    EXPECT_TRUE(log.Contains("Bridge"));
    EXPECT_FALSE(log.Contains("StartBridge"));
    log.Clear();
    EXPECT_TRUE(log.lines().empty());
}

TEST(LogCapture, NestedCapturesEachSeeTheirOwnSpan) {
    Log::Capture outer;
    Log::Info("first");
    {
        Log::Capture inner;
        Log::Info("second");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"second"});
    }
    Log::Info("third");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"first", "second", "third"}));
    // A capture starts empty even while an older one already holds three lines.
    Log::Capture later;
    EXPECT_TRUE(later.lines().empty());
}

}  // namespace

namespace {

// Splits on newlines. The newline that ends the file adds no empty last entry, and an empty file
// gives an empty list.
std::vector<std::string> FileLines(const std::filesystem::path& p) {
    std::vector<std::string> out;
    std::istringstream in(gvtest::ReadFile(p));
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The log file is for bug reports: info and above whatever stderr shows, each file headed by the
// version lines, a new file each start and past the size limit, only the newest few kept.
TEST(LogFile, RotatesBySizeAndEachStartKeepingTheNewestFilesEachWithTheHeader) {
    engine::TempDir dir{"gv-log"};
    const auto file = dir / "state" / "gulliver.log";
    std::filesystem::create_directories(file.parent_path());
    const Log::Level old = Log::level();
    Log::SetLevel(Log::Level::Off);
    // Header lines outlast the closing of a file, so the list is emptied before the test and again
    // after it.
    Log::ClearFileHeader();
    Log::AddFileHeader("gulliver 9.9.9 (commit abc)");
    for (int start = 1; start <= 4; ++start) {
        std::string error;
        ASSERT_TRUE(Log::OpenFile(file, 400, 2, &error)) << error;
        if (start == 1) Log::AddFileHeader("GL renderer: test");  // known once the window is up
        Log::Debug("not for the file");
        for (int i = 0; i < 12; ++i) Log::Info("start {} line {:02} with some words to fill it", start, i);
        Log::CloseFile();
    }
    Log::ClearFileHeader();
    Log::SetLevel(old);

    EXPECT_FALSE(std::filesystem::exists(dir / "state" / "gulliver.3.log")) << "two older files at most";
    std::vector<std::string> all;
    // Oldest file first, so that the lines gathered in "all" stand in the order they were written.
    for (const char* name : {"gulliver.2.log", "gulliver.1.log", "gulliver.log"}) {
        const auto p = dir / "state" / name;
        ASSERT_TRUE(std::filesystem::exists(p)) << name;
        EXPECT_LE(std::filesystem::file_size(p), 400u + 100u) << name;  // a file ends with the line that passes the limit
        const auto lines = FileLines(p);
        ASSERT_GE(lines.size(), 3u) << name;
        EXPECT_EQ(lines[0], "gulliver 9.9.9 (commit abc)") << name;
        for (size_t i = 1; i < lines.size(); ++i) {
            if (lines[i] == "GL renderer: test") continue;
            EXPECT_EQ(lines[i].find("not for the file"), std::string::npos);
            // Whatever is kept must come from start 4, since that start fills more than one file
            // and pushes the earlier ones out.
            EXPECT_NE(lines[i].find("[info] start 4 line"), std::string::npos) << name << ": " << lines[i];
            all.push_back(lines[i].substr(lines[i].find("line ")));
        }
    }
    // The last start's lines, the newest ones, in order.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().substr(0, 7), "line 11");
    // Strictly rising text means no line is repeated or out of order across the file boundaries.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1], all[i]);
}

// The parent of the log path is a regular file, so no folder can be made there. The failed open
// must leave logging usable and that file's content unchanged.
TEST(LogFile, AFolderThatCannotHoldItIsReported) {
    engine::TempDir dir{"gv-log"};
    gvtest::WriteFile(dir / "blocked", "a file, not a folder");
    std::string error;
    EXPECT_FALSE(Log::OpenFile(dir / "blocked" / "gulliver.log", 1000, 2, &error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    Log::Info("still logs");
    EXPECT_EQ(gvtest::ReadFile(dir / "blocked"), "a file, not a folder");
}

}  // namespace
