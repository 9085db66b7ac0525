#include "engine/platform/Log.h"

#include <gtest/gtest.h>

namespace {

using engine::Log;

TEST(LogCapture, RecordsFormattedLinesWithTheirLevelsEvenWhenStderrIsOff) {
    const Log::Level old = Log::level();
    Log::SetLevel(Log::Level::Off);
    Log::Capture log;
    Log::Info("StopBridge");
    Log::Warn("level {} has {} entries", 7, 17);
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
    Log::Capture later;
    EXPECT_TRUE(later.lines().empty());
}

}  // namespace
