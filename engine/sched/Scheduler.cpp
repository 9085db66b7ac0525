/*
 * Runs coroutines and delayed calls from lists that the callbacks themselves may change. What ends
 * during a pass is marked, and Compact erases it once iterating_ is back at zero, so nested passes
 * keep valid indexes. Sequences sit behind unique_ptr, so a Seq reference survives growth of the
 * list, whereas calls are looked up again by number. A separate mutex-guarded queue carries
 * actions from other threads to the one that drains it.
 */
#include "engine/sched/Scheduler.h"

#include <algorithm>
#include <mutex>

namespace engine {

// Sums of frame lengths drift by a few ulps; a wait of 0.5 s at 60 fps takes 30 frames.
constexpr double kTimeSlack = 1e-7;

Scheduler::~Scheduler() {
    for (auto& s : seqs_)
        if (s->h) s->h.destroy();
}

CoroutineHandle Scheduler::Start(const void* owner, Coroutine&& seq) {
    auto h = seq.release();
    if (!h) return {};
    seqs_.push_back(std::make_unique<Seq>(Seq{nextId_++, owner, h}));
    Seq& s = *seqs_.back();
    // Taken before the sequence runs, because one that ends at once may be erased by Compact
    // before the return.
    CoroutineHandle handle{s.id};
    ++iterating_;  // the list may grow while the new sequence runs to its first wait
    Resume(s);
    --iterating_;
    if (iterating_ == 0) Compact();
    return handle;
}

void Scheduler::Resume(Seq& s) {
    s.running = true;
    // With no wait set, a nested pass does not resume a coroutine that is already running.
    s.h.promise().wait = WaitKind::None;
    s.h.resume();
    s.running = false;
    if (s.stopped || s.h.done()) Finish(s);
}

// A sequence that stops itself is still executing, so its frame cannot be destroyed yet; it is
// marked, and Resume calls this again once control is back.
void Scheduler::Finish(Seq& s) {
    s.stopped = true;
    if (s.h && !s.running) {
        // Clearing the handle first means a destructor that leads back here finds nothing left to
        // destroy.
        auto h = std::exchange(s.h, {});
        h.destroy();  // the sequence's locals go now, while its owner is still alive
    }
}

void Scheduler::Stop(const CoroutineHandle& h) {
    if (!h) return;
    for (auto& s : seqs_)
        if (s->id == h.id && !s->stopped) {
            Finish(*s);
            break;
        }
    if (iterating_ == 0) Compact();
}

void Scheduler::StopAll(const void* owner) {
    for (auto& s : seqs_)
        if (s->owner == owner && !s->stopped) Finish(*s);
    if (iterating_ == 0) Compact();
}

bool Scheduler::IsRunning(const CoroutineHandle& h) const {
    for (auto& s : seqs_)
        if (s->id == h.id) return !s->stopped;
    return false;
}

int Scheduler::runningCount() const {
    int n = 0;
    for (auto& s : seqs_) n += s->stopped ? 0 : 1;
    return n;
}

void Scheduler::ResumeFixedStep() {
    ++iterating_;
    const size_t n = seqs_.size();  // sequences started during this pass wait for the next
    // Goes by index because a resumed sequence may start others and reallocate the list.
    for (size_t i = 0; i < n; ++i) {
        Seq& s = *seqs_[i];
        if (!s.stopped && s.h.promise().wait == WaitKind::FixedStep) Resume(s);
    }
    --iterating_;
    if (iterating_ == 0) Compact();
}

void Scheduler::ResumeFrame(double scaledTime, double realTime, int frame) {
    ++iterating_;
    const size_t n = seqs_.size();
    for (size_t i = 0; i < n; ++i) {
        Seq& s = *seqs_[i];
        if (s.stopped) continue;
        auto& p = s.h.promise();
        // A wait begun in frame 10 is first considered in frame 11, even one of zero seconds.
        if (p.awaitFrame >= frame) continue;  // every wait lasts into a later frame
        bool ready = false;
        switch (p.wait) {
            case WaitKind::Scaled: ready = scaledTime >= p.wakeAt - kTimeSlack; break;
            case WaitKind::Realtime: ready = realTime >= p.wakeAt - kTimeSlack; break;
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::Until: ready = !p.until || p.until(); break;
            // Waits for a physics step are left to ResumeFixedStep.
            default: break;
        }
        if (ready) Resume(s);
    }
    --iterating_;
    if (iterating_ == 0) Compact();
}

void Scheduler::Compact() {
    std::erase_if(seqs_, [](const std::unique_ptr<Seq>& s) { return s->stopped && !s->h; });
    std::erase_if(calls_, [](const Call& c) { return c.dead; });
}

void Scheduler::Schedule(const void* owner, std::string key, std::function<void()> fn, double due,
                         float repeat) {
    // due is a time on the clock passed to RunDue; a repeat of zero or less means one run.
    calls_.push_back(Call{nextCall_++, owner, std::move(key), std::move(fn), due, repeat});
}

void Scheduler::Cancel(const void* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.dead = true;
    if (iterating_ == 0) Compact();
}

void Scheduler::Cancel(const void* owner, const std::string& key) {
    for (auto& c : calls_)
        if (c.owner == owner && c.key == key) c.dead = true;
    if (iterating_ == 0) Compact();
}

bool Scheduler::IsScheduled(const void* owner, const std::string* key) const {
    for (auto& c : calls_)
        if (!c.dead && c.owner == owner && (!key || c.key == *key)) return true;
    return false;
}

// Works from a snapshot of the due calls, so those scheduled by a callback wait for a later pass.
void Scheduler::RunDue(double scaledTime) {
    std::vector<std::pair<double, std::uint64_t>> due;
    for (auto& c : calls_)
        if (!c.dead && c.due <= scaledTime + kTimeSlack) due.emplace_back(c.due, c.seq);
    if (due.empty()) return;
    // Orders by due time, then by scheduling order: (1.0, 7), (0.5, 9), (0.5, 4) run as 4, 9, 7.
    std::sort(due.begin(), due.end());
    ++iterating_;
    for (auto& [when, seq] : due) {
        auto it = std::find_if(calls_.begin(), calls_.end(), [s = seq](const Call& c) { return c.seq == s; });
        if (it == calls_.end() || it->dead) continue;  // cancelled by an earlier call this frame
        std::function<void()> fn = it->fn;  // the call may schedule more and move the list
        // Steps from the planned time, not the current one, so lateness does not add up. Due at
        // 1.0 with repeat 0.5, a pass at 2.2 runs it once and leaves 1.5 for the next pass.
        if (it->repeat > 0)
            it->due += it->repeat;
        else
            it->dead = true;
        fn();
    }
    --iterating_;
    if (iterating_ == 0) Compact();
}

namespace {
std::mutex gDispatchMutex;
std::vector<std::function<void()>> gDispatchQueue;
}  // namespace

void MainThreadDispatcher::Post(std::function<void()> action) {
    std::lock_guard lock(gDispatchMutex);
    gDispatchQueue.push_back(std::move(action));
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(gDispatchMutex);
        // Actions run after the lock is released, so one may Post without deadlock; what it adds
        // waits for the next drain.
        batch.swap(gDispatchQueue);
    }
    for (auto& a : batch) a();
}

}  // namespace engine
