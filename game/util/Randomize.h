#pragma once
// Weighted random choice of an index.
#include <span>
#include <vector>

namespace gulliver {

class Randomize {
public:
    // Chances of 0 or less are never chosen; 0 when no chance is positive.
    static int GetRandomIndexOfChances(std::span<const float> chances);
    static int GetRandomIndexOfChances(std::span<const int> chances);
    static int GetRandomIndexOfChances(const std::vector<float>& chances) {
        return GetRandomIndexOfChances(std::span<const float>(chances));
    }
    static int GetRandomIndexOfChances(const std::vector<int>& chances) {
        return GetRandomIndexOfChances(std::span<const int>(chances));
    }
};

}  // namespace gulliver
