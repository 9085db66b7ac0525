#pragma once
// Balances and counters of the record and the store stop at the ends of the int range instead of
// wrapping round: a stored value may already sit at the top.
#include <climits>

namespace gulliver {

inline int SaturatingAdd(int a, int b) {
    int sum;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
    return sum;
}

inline void AddSaturated(int& counter, int amount) { counter = SaturatingAdd(counter, amount); }

}  // namespace gulliver
