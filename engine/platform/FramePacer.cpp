#include "engine/platform/FramePacer.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

namespace {

double CapHz(double targetHz, double displayHz) { return displayHz > 0 && displayHz < targetHz ? displayHz : targetHz; }

FramePacer::Clock::duration PeriodOf(double hz) {
    return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

}  // namespace

FramePacer::FramePacer(double targetHz, double displayHz, bool vsyncOn)
    : period_(PeriodOf(CapHz(targetHz, displayHz))),
      idlePeriod_(std::max(period_, PeriodOf(kIdleHz))),
      displayHz_(displayHz > 0 ? displayHz : targetHz),
      capping_(!vsyncOn) {
    if (capping_)
        Log::Info("Frames held to {:.0f} a second: no vsync", CapHz(targetHz, displayHz));
}

void FramePacer::SetVsync(bool vsyncOn) {
    if (vsyncOn == !capping_) return;
    capping_ = !vsyncOn;
    started_ = false;
    watchFrames_ = 0;
    if (capping_) Log::Info("Frames held to {:.0f} a second: vsync off", 1.0 / std::chrono::duration<double>(period_).count());
}

void FramePacer::SetIdle(bool idle) {
    if (idle == idle_) return;
    idle_ = idle;
    if (!idle) started_ = false;  // the player is back: no waiting out the idle grid
}

FramePacer::Clock::duration FramePacer::AfterFrame(Clock::time_point now) {
    if (!capping_) {
        if (watchFrames_ == 0) watchStart_ = now;
        ++watchFrames_;
        const double seconds = std::chrono::duration<double>(now - watchStart_).count();
        if (seconds < kWatchSeconds) return Clock::duration::zero();
        measured_ = (watchFrames_ - 1) / seconds;
        watchFrames_ = 0;
        if (measured_ <= displayHz_ * kTooFast) return Clock::duration::zero();
        capping_ = true;
        Log::Info("Frames held to {:.0f} a second: they came at {:.0f} a second on a {:.0f} Hz display",
                  1.0 / std::chrono::duration<double>(period_).count(), measured_, displayHz_);
    }
    // next_ is when the coming frame begins: a period after the last one began, or at once for
    // the first paced frame and for one already late (the grid then starts from it).
    const Clock::time_point due = started_ ? next_ + (idle_ ? idlePeriod_ : period_) : now;
    next_ = due < now ? now : due;
    started_ = true;
    return next_ - now;
}

}  // namespace engine
