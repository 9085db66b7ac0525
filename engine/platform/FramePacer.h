#pragma once
// Holds the frame loop to a target rate where the display does not: when the swap interval was
// refused (no vsync: the loop would spin at hundreds of frames a second), or when frames come
// faster than the display refreshes although it was granted (a swap that does not wait). Works
// on the time points it is given, so its arithmetic is tested without a real clock.
#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // displayHz 0: unknown, taken as the target. Frames are never held to more than the display
    // shows: a target above a known display rate is lowered to it.
    FramePacer(double targetHz, double displayHz, bool vsyncOn);

    // The swap interval changed at run time (the player's vsync setting): off caps at once, on
    // trusts the display again and watches it as at the start.
    void SetVsync(bool vsyncOn);

    // After each frame, at `now`: how long to wait before the next frame begins (zero: at once).
    // Frame starts are kept on a grid of the target period, so a wait that oversleeps is made up
    // by the next; a late frame starts the grid again from itself rather than bursting to catch up.
    Clock::duration AfterFrame(Clock::time_point now);

    // An idle screen (nothing asked of it for a while) is drawn at kIdleHz while frames are held:
    // its picture barely moves, and a software driver spends most of a core on it at the full
    // rate. Leaving idle lets the next frame begin at once.
    void SetIdle(bool idle);
    bool idle() const { return idle_; }

    bool capping() const { return capping_; }
    // Frames a second measured over the last watch while vsync was trusted; 0 before one ends.
    double measuredRate() const { return measured_; }

    static constexpr double kWatchSeconds = 0.5;  // how long vsync is watched before it is judged
    static constexpr double kTooFast = 1.25;      // frames faster than the display by this factor: not waiting
    static constexpr double kIdleHz = 30;         // an idle screen's rate while frames are held

private:
    Clock::duration period_;
    Clock::duration idlePeriod_;
    bool idle_ = false;
    double displayHz_;
    bool capping_;
    bool started_ = false;
    Clock::time_point next_{};         // capping: when the coming frame begins
    Clock::time_point watchStart_{};   // watching: the first frame of the current watch
    int watchFrames_ = 0;
    double measured_ = 0;
};

}  // namespace engine
