#pragma once
// Runs the timed sequences and the scheduled calls. An owner is only a key here (the engine keys
// them by component), so stopping or cancelling everything of one owner is one call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sched/Coroutine.h"

namespace engine {

class Scheduler {
public:
    ~Scheduler();

    CoroutineHandle Start(const void* owner, Coroutine&& seq);
    void Stop(const CoroutineHandle& h);
    void StopAll(const void* owner);
    bool IsRunning(const CoroutineHandle& h) const;
    int runningCount() const;

    // Resumes the sequences waiting for a physics step.
    void ResumeFixedStep();
    // Resumes the sequences waiting on frames, game time, real time or a condition.
    void ResumeFrame(double scaledTime, double realTime, int frame);

    void Schedule(const void* owner, std::string key, std::function<void()> fn, double due,
                  float repeat);
    void Cancel(const void* owner);
    void Cancel(const void* owner, const std::string& key);
    bool IsScheduled(const void* owner, const std::string* key) const;
    void RunDue(double scaledTime);

private:
    struct Seq {
        std::uint64_t id;
        const void* owner;
        Coroutine::Handle h;
        bool running = false;
        bool stopped = false;
    };
    struct Call {
        std::uint64_t seq;
        const void* owner;
        std::string key;
        std::function<void()> fn;
        double due;
        float repeat;
        bool dead = false;
    };
    void Resume(Seq& s);
    void Finish(Seq& s);
    void Compact();

    std::vector<std::unique_ptr<Seq>> seqs_;
    std::vector<Call> calls_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextCall_ = 1;
    int iterating_ = 0;
};

// A thread-safe queue of actions, drained once per frame on the main thread.
class MainThreadDispatcher {
public:
    static void Post(std::function<void()> action);
    static void Drain();
};

}  // namespace engine
