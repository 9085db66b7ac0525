#include "engine/platform/Threads.h"

#include <deque>
#include <map>
#include <vector>
#include <utility>

namespace engine {

namespace {

struct Waiting {
    std::deque<std::shared_future<void>> work;
    std::map<int, std::function<void()>> polls;
    int nextPoll = 1;
};

Waiting& State() {
    static Waiting w;
    return w;
}

}  // namespace

std::shared_future<void> RunAside(std::function<void()> work) {
    if constexpr (kHasThreads) {
        return std::async(std::launch::async, std::move(work)).share();
    } else {
        // A deferred future runs its work the first time it is waited for.
        auto f = std::async(std::launch::deferred, std::move(work)).share();
        State().work.push_back(f);
        return f;
    }
}

int AddPoll(std::function<void()> poll) {
    Waiting& w = State();
    const int id = w.nextPoll++;
    w.polls.emplace(id, std::move(poll));
    return id;
}

void RemovePoll(int id) { State().polls.erase(id); }

void BetweenFrames() {
    if constexpr (kHasThreads) return;
    Waiting& w = State();
    if (!w.work.empty()) {
        // One piece a frame, so no two long pieces fall in the same gap.
        std::shared_future<void> f = std::move(w.work.front());
        w.work.pop_front();
        f.wait();
    }
    // A poll may add or remove polls: walk a copy of the ids.
    std::vector<int> ids;
    for (const auto& [id, poll] : w.polls) ids.push_back(id);
    for (int id : ids)
        if (auto it = w.polls.find(id); it != w.polls.end()) {
            auto poll = it->second;
            poll();
        }
}

}  // namespace engine
