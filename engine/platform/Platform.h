#pragma once
// Which of the two platforms this build is for: the one place the build's target is asked.

namespace engine {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

// A page served without cross-origin isolation has no shared memory, so no threads.
inline constexpr bool kHasThreads = !kInBrowser;

}  // namespace engine
