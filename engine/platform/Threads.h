#pragma once
// Work beside the frames. The desktop has threads; the browser's build has one thread (a page
// served without cross-origin isolation has no shared memory), so there the work waits for the
// gap between two frames, or runs at once when something waits for it.
#include <functional>
#include <future>

#include "engine/platform/Platform.h"

namespace engine {

// Runs work on a thread of its own; without threads, between two frames (BetweenFrames), or
// when the future is waited for, whichever comes first.
std::shared_future<void> RunAside(std::function<void()> work);

// Without threads: what a worker would do in the background, polled between two frames; each
// returns an id for RemovePoll. With threads nothing is ever added.
int AddPoll(std::function<void()> poll);
void RemovePoll(int id);

// The frame loop calls this after each frame is shown: without threads it runs the oldest work
// waiting aside and every poll; with threads it does nothing.
void BetweenFrames();

}  // namespace engine
