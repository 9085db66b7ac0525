/*
 * Produces integers and floats from one 64-bit state that moves on with each NextU32 call. Results
 * therefore depend on the seed and on the number of draws made before. The Random functions share
 * the current engine's generator and need a live engine.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

void Rng::Seed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through all 2^64 values before repeating.
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

std::uint32_t Rng::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask handles rot 0: 32 & 31 gives a shift of 0, where a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Rng::Range(int lo, int hi) {
    // An empty or reversed range uses up no draw.
    if (hi <= lo) return lo;
    // Widened first, because hi - lo can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (0x100000000ULL / span) * span;
    std::uint64_t r;
    // For a span of 10 the limit is 4294967290, so the six highest draws are thrown away and drawn
    // again.
    do r = NextU32();
    while (r >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

float Rng::UnitFromBits(std::uint32_t bits) {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(bits >> 8) / static_cast<float>((1u << 24) - 1);
}

float Rng::Value() { return UnitFromBits(NextU32()); }

float Rng::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

void Random::InitState(std::uint64_t seed) { generator().Seed(seed); }
int Random::Range(int lo, int hi) { return generator().Range(lo, hi); }
float Random::Range(float lo, float hi) { return generator().Range(lo, hi); }
float Random::value() { return generator().Value(); }
Rng& Random::generator() { return Engine::Current().rng(); }

}  // namespace engine
