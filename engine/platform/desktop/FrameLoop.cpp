/*
 * Runs turns back to back on the calling thread until one returns false, then ended.
 */
#include "engine/platform/FrameLoop.h"

#include "engine/platform/Threads.h"

namespace engine {

void RunFrames(std::function<bool()> turn, std::function<void()> ended) {
    while (turn()) BetweenFrames();
    if (ended) ended();
}

bool FramesPacedByPlatform() { return false; }

}  // namespace engine
