/*
 * Picks an index with a probability in proportion to its chance, by drawing below the total and
 * walking the running sum until it passes the draw.
 */
#include "game/util/Randomize.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Random.h"

namespace gulliver {

int Randomize::GetRandomIndexOfChances(std::span<const float> chances) {
    float total = 0;
    for (float c : chances) total += c;
    const float r = engine::Random::Range(0.f, total);
    float sum = 0;
    for (size_t i = 0; i < chances.size(); ++i) {
        if (chances[i] <= 0) continue;
        sum += chances[i];
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

int Randomize::GetRandomIndexOfChances(std::span<const int> chances) {
    // Summed in 64 bits, since int chances can add up past the int range; the clamp fits the total
    // to Range.
    std::int64_t total = 0;
    for (int c : chances) total += c;
    const int r = engine::Random::Range(0, static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX)));
    std::int64_t sum = 0;
    for (size_t i = 0; i < chances.size(); ++i) {
        if (chances[i] <= 0) continue;
        sum += chances[i];
        // Chances 2, 0, 3 draw from 0 to 4: 0 and 1 pick index 0, the rest index 2.
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace gulliver
