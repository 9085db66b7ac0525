#pragma once
// A worker thread that runs jobs when their time comes: the local services' stand-in for the
// network and the servers behind the real ones. Time is the steady clock, or a manual clock
// that stands still until AdvanceTo moves it (the simulator, which must give the same run every
// time: AdvanceTo returns only once every job due by then has run).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace gulliver {

class TimedWorker {
public:
    explicit TimedWorker(bool manualClock);
    ~TimedWorker();  // jobs not yet due are dropped
    TimedWorker(const TimedWorker&) = delete;
    TimedWorker& operator=(const TimedWorker&) = delete;

    double Now() const;  // seconds
    // Thread-safe; the job runs on the worker. Jobs due at the same time run in the order given.
    void At(double due, std::function<void()> job);
    void After(double delay, std::function<void()> job) { At(Now() + delay, std::move(job)); }
    // Manual clock only: moves time to t, then waits for every job due by t.
    void AdvanceTo(double t);

private:
    void Run();
    void RunDue();  // without threads: every job due by now, here
    // The first job, run with the lock let go; its due time is "now" for the jobs it schedules.
    void RunFirst(std::unique_lock<std::mutex>& lock);
    double NowLocked() const;

    const bool manual_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> jobs_;
    std::uint64_t nextSeq_ = 0;
    double manualNow_ = 0;
    double runningDue_ = 0;  // due time of the job running
    bool running_ = false;  // a job is running outside the lock
    bool stop_ = false;
    std::thread thread_;
    int poll_ = 0;  // without threads: the poll that runs the jobs between frames
};

}  // namespace gulliver
