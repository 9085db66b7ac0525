#pragma once
// Who turns the frames. The desktop's loop runs here until the game ends; a browser tab must
// return to the page after every frame, so there each turn is called from its animation frames.
#include <functional>

namespace engine {

// Calls turn() once a frame until it returns false, then ended(). The desktop returns once
// ended() has run; the browser returns at once, and whatever turn and ended use must outlive
// the call. Between two turns the work waiting aside gets its gap (BetweenFrames).
void RunFrames(std::function<bool()> turn, std::function<void()> ended);

// True where the platform shows the frames at its own pace (the browser's animation frames):
// the game then neither holds frames to a rate nor sleeps between them.
bool FramesPacedByPlatform();

}  // namespace engine
