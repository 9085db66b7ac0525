/*
 * Runs timed jobs from a map ordered by due time and then by sequence number, so the first entry
 * is always next. The worker thread, or a poll where there are no threads, takes jobs out through
 * RunFirst under the mutex. AdvanceTo moves the manual clock and waits on idle_ until nothing due
 * is left.
 */
#include "game/services/local/TimedWorker.h"

#include "engine/platform/Threads.h"

namespace gulliver {

TimedWorker::TimedWorker(bool manualClock) : manual_(manualClock) {
    if constexpr (engine::kHasThreads) thread_ = std::thread([this] { Run(); });
    else if (!manual_) poll_ = engine::AddPoll([this] { RunDue(); });
}

TimedWorker::~TimedWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (poll_) engine::RemovePoll(poll_);
}

void TimedWorker::RunDue() {
    std::unique_lock lock(mutex_);
    while (!stop_ && !jobs_.empty() && jobs_.begin()->first.first <= NowLocked()) RunFirst(lock);
}

void TimedWorker::RunFirst(std::unique_lock<std::mutex>& lock) {
    auto job = std::move(jobs_.begin()->second);
    runningDue_ = jobs_.begin()->first.first;
    // Removed before unlocking, because the job may call At and put a new entry first. The lock is
    // let go for the same call, which takes the mutex itself.
    jobs_.erase(jobs_.begin());
    running_ = true;
    lock.unlock();
    job();
    lock.lock();
    running_ = false;
}

// With the manual clock moved from 0 to 10, a job due at 2 that calls After(0.5) schedules 2.5,
// not 10.5, so the new job still runs within the same AdvanceTo.
double TimedWorker::NowLocked() const {
    // A job that schedules another counts from its own due time, so chains keep exact steps.
    if (manual_) return running_ && (!engine::kHasThreads || std::this_thread::get_id() == thread_.get_id()) ? runningDue_ : manualNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double TimedWorker::Now() const {
    std::lock_guard lock(mutex_);
    return NowLocked();
}

void TimedWorker::At(double due, std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace(std::pair{due, nextSeq_++}, std::move(job));
    }
    wake_.notify_all();
}

void TimedWorker::AdvanceTo(double t) {
    std::unique_lock lock(mutex_);
    // Manual time never runs backwards; an earlier t leaves it unchanged.
    if (t > manualNow_) manualNow_ = t;
    auto settled = [this] { return !running_ && (jobs_.empty() || jobs_.begin()->first.first > manualNow_); };
    if (settled()) return;  // most frames: nothing due, no need to wake the worker
    if constexpr (!engine::kHasThreads) {
        lock.unlock();
        RunDue();
        return;
    }
    wake_.notify_all();
    // An empty queue is not enough: a running job has already left the map and may still add
    // another that is due.
    idle_.wait(lock, [this] { return stop_ || (!running_ && (jobs_.empty() || jobs_.begin()->first.first > manualNow_)); });
}

void TimedWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stop_) break;
        if (jobs_.empty() || jobs_.begin()->first.first > NowLocked()) {
            idle_.notify_all();
            // Manual time does not pass by itself, so a timed wait would be useless; At, AdvanceTo
            // or the destructor wakes the thread.
            if (jobs_.empty() || manual_) {
                wake_.wait(lock);
            } else {
                const auto until = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(jobs_.begin()->first.first));
                // A nearer job added by At ends this wait early, and the loop then looks at the
                // first entry again.
                wake_.wait_until(lock, until);
            }
            continue;
        }
        RunFirst(lock);
    }
    idle_.notify_all();
}

}  // namespace gulliver
