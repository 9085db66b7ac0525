#pragma once
// The device's clock, injected so that date-dependent rules can be tested on any day.
#include <chrono>
#include <compare>

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    auto operator<=>(const LocalDateTime&) const = default;

    int dayOfYear() const;  // 1..366
    std::chrono::local_seconds timePoint() const;
    static LocalDateTime From(std::chrono::local_seconds t);
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual LocalDateTime LocalNow() const = 0;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;

    int DayOfYear() const { return LocalNow().dayOfYear(); }
};

class SystemClock final : public IClock {
public:
    LocalDateTime LocalNow() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
};

// Stands still until told; local time = UTC + a fixed offset.
class FakeClock final : public IClock {
public:
    explicit FakeClock(LocalDateTime local = {2024, 1, 1, 12, 0, 0},
                       std::chrono::seconds utcOffset = std::chrono::seconds{0});

    LocalDateTime LocalNow() const override;
    std::chrono::system_clock::time_point UtcNow() const override { return utc_; }

    void SetLocal(LocalDateTime local);
    void SetUtc(std::chrono::system_clock::time_point utc) { utc_ = utc; }
    void SetUtcOffset(std::chrono::seconds offset) { offset_ = offset; }
    void Advance(std::chrono::system_clock::duration d) { utc_ += d; }

private:
    std::chrono::system_clock::time_point utc_;
    std::chrono::seconds offset_;
};

// The clock the game reads; the system clock unless a test sets another.
class Clock {
public:
    static void Set(IClock* clock);  // nullptr restores the system clock
    static IClock& Get();
};

}  // namespace engine
