/*
 * Checks date arithmetic on local times, then the clocks that hand them out. A fake clock starts
 * at a given local time and moves only when told, deriving UTC from its offset. The process-wide
 * slot is tested last: it serves whichever clock was set, and the system clock once it is cleared.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using engine::FakeClock;
using engine::LocalDateTime;
using namespace std::chrono_literals;

TEST(LocalDateTime, DayOfYearCountsLeapYears) {
    // 1 March 2024 is 31 + 29 + 1 = 61. 2000 is a leap year, but 1900 and 2100 are not, being
    // divisible by 100 and not by 400.
    const struct {
        LocalDateTime date;
        int day;
    } cases[] = {
        {{2023, 1, 1}, 1},    {{2023, 2, 28}, 59},  {{2023, 3, 1}, 60},   {{2023, 12, 31}, 365},
        {{2024, 2, 29}, 60},  {{2024, 3, 1}, 61},   {{2024, 12, 31, 23, 59, 59}, 366},
        {{2000, 12, 31}, 366}, {{2100, 3, 1}, 60},  {{1900, 12, 31}, 365},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.date.dayOfYear(), c.day) << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST(LocalDateTime, TimePointRoundTripsAndOrdersChronologically) {
    const LocalDateTime a{2024, 2, 29, 23, 59, 58};
    EXPECT_EQ(LocalDateTime::From(a.timePoint()), a);
    EXPECT_EQ(LocalDateTime::From(a.timePoint() + 3s), (LocalDateTime{2024, 3, 1, 0, 0, 1}));
    EXPECT_LT(a, (LocalDateTime{2024, 3, 1, 0, 0, 0}));
    EXPECT_LT((LocalDateTime{2023, 12, 31, 23, 0, 0}), (LocalDateTime{2024, 1, 1, 0, 0, 0}));
}

TEST(FakeClock, AdvancesAcrossTheYearAndKeepsItsUtcOffset) {
    FakeClock clock({2024, 12, 31, 23, 30, 0}, 2h);
    EXPECT_EQ(clock.DayOfYear(), 366);
    // Local time is two hours ahead, so 23:30 is 21:30 UTC.
    EXPECT_EQ(clock.UtcNow(), std::chrono::sys_days{std::chrono::year{2024} / 12 / 31} + 21h + 30min);
    clock.Advance(45min);
    EXPECT_EQ(clock.LocalNow(), (LocalDateTime{2025, 1, 1, 0, 15, 0}));
    EXPECT_EQ(clock.DayOfYear(), 1);
    clock.Advance(1500ms);
    // 00:15:00 plus 1.5 s reads as second 1: the fraction is dropped.
    EXPECT_EQ(clock.LocalNow().second, 1);
    clock.SetLocal({2023, 6, 1, 8, 0, 0});
    EXPECT_EQ(clock.DayOfYear(), 152);
}

TEST(Clock, SlotServesTheSetClockThenTheSystemClock) {
    FakeClock fake({2020, 2, 29, 12, 0, 0});
    engine::Clock::Set(&fake);
    EXPECT_EQ(engine::Clock::Get().DayOfYear(), 60);
    EXPECT_EQ(&engine::Clock::Get(), &fake);
    // The slot holds a bare pointer to a local object, so it must be cleared before fake goes out
    // of scope.
    engine::Clock::Set(nullptr);

    // Read the system clock between two readings of the C library's.
    const std::time_t t = std::time(nullptr);
    const LocalDateTime now = engine::Clock::Get().LocalNow();
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0.
    const LocalDateTime before{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    EXPECT_LE(before, now);
    EXPECT_LE(now.timePoint() - before.timePoint(), 5s);
    const auto utc = engine::Clock::Get().UtcNow();
    EXPECT_LE(std::chrono::abs(utc - std::chrono::system_clock::from_time_t(t)), 5s);
}

}  // namespace
