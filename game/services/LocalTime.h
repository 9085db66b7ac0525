#pragma once
// Instants on the device's local clock, finer than a second: the ads' pacing gates compare them.
#include <chrono>

namespace gulliver {

using LocalInstant = std::chrono::local_time<std::chrono::system_clock::duration>;

// Now on the engine's clock (engine::Clock), in local time.
LocalInstant LocalNow();

inline LocalInstant AddSeconds(LocalInstant t, double seconds) {
    return t + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace gulliver
