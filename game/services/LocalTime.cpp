#include "game/services/LocalTime.h"

#include <cmath>

#include "engine/platform/Clock.h"

namespace gulliver {

LocalInstant LocalNow() {
    using namespace std::chrono;
    const engine::IClock& clock = engine::Clock::Get();
    const system_clock::time_point utc = clock.UtcNow();
    // The clock gives local time to the second: take its offset from UTC, which is whole minutes
    // (rounding absorbs a second boundary passed between the two readings), and keep UTC's fraction.
    const auto localSeconds = clock.LocalNow().timePoint().time_since_epoch();
    const auto offset = minutes(std::lround(duration<double>(localSeconds - utc.time_since_epoch()).count() / 60.0));
    return LocalInstant(utc.time_since_epoch() + duration_cast<system_clock::duration>(offset));
}

}  // namespace gulliver
