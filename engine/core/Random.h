#pragma once
// The engine's random generator (PCG32): the same seed gives the same draws on every machine.
#include <cstdint>

namespace engine {

class Rng {
public:
    explicit Rng(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    int Range(int minInclusive, int maxExclusive);           // empty range gives min
    float Range(float minInclusive, float maxInclusive);
    float Value();                                           // [0, 1], both included
    static float UnitFromBits(std::uint32_t bits);

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

struct Random {
    static void InitState(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    static Rng& generator();
};

}  // namespace engine
