/*
 * Converts between calendar fields and time points, and supplies the clock that the game reads.
 * Clock::Get chooses between the device's clock and one that was set. FakeClock stores UTC alone
 * and derives local time from its offset, so both readings stay consistent.
 */
#include "engine/platform/Clock.h"

#include <algorithm>
#include <ctime>

namespace engine {

using namespace std::chrono;

int LocalDateTime::dayOfYear() const {
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month(static_cast<unsigned>(month)),
                             std::chrono::day(static_cast<unsigned>(day))};
    const year_month_day first{std::chrono::year{year}, January, std::chrono::day{1}};
    // For 1 March 2024 the difference is 31 + 29 = 60 days, so the result is 61.
    return static_cast<int>((sys_days{ymd} - sys_days{first}).count()) + 1;
}

local_seconds LocalDateTime::timePoint() const {
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month(static_cast<unsigned>(month)),
                             std::chrono::day(static_cast<unsigned>(day))};
    return local_days{ymd} + hours{hour} + minutes{minute} + seconds{second};
}

LocalDateTime LocalDateTime::From(local_seconds t) {
    // floor, not truncation, keeps the time of day positive before 1970: one second before the
    // epoch is 23:59:59 on 31 December 1969.
    const local_days d = floor<days>(t);
    const year_month_day ymd{d};
    const hh_mm_ss hms{t - d};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(hms.hours().count()),
            static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count())};
}

LocalDateTime SystemClock::LocalNow() const {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0. A leap second, 60, is held at 59.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59)};
}

system_clock::time_point SystemClock::UtcNow() const { return system_clock::now(); }

// The offset must be set before SetLocal subtracts it: local 12:00 at +3600 s is stored as 11:00
// UTC.
FakeClock::FakeClock(LocalDateTime local, seconds utcOffset) : offset_(utcOffset) { SetLocal(local); }

LocalDateTime FakeClock::LocalNow() const {
    const local_seconds t{floor<seconds>(utc_).time_since_epoch() + offset_};
    return LocalDateTime::From(t);
}

void FakeClock::SetLocal(LocalDateTime local) {
    utc_ = system_clock::time_point{local.timePoint().time_since_epoch() - offset_};
}

namespace {
IClock* current = nullptr;
}

// The pointer is not owned, so the clock must outlive its use here.
void Clock::Set(IClock* clock) { current = clock; }

IClock& Clock::Get() {
    static SystemClock system;
    return current ? *current : system;
}

}  // namespace engine
