#pragma once
// Number flags of both programs: plain decimal within a range, refused with a message that says
// what to give instead.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "game/util/Decimal.h"

namespace gulliver {

inline std::string FormatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// A whole number from lo to hi.
inline CLI::Validator WholeNumber(long long lo, long long hi) {
    const std::string range = "from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& s) -> std::string {
            const auto v = ParseWholeNumber(s);
            if (!v) return "\"" + s + "\" is not a whole number in decimal; give one " + range;
            if (*v < lo || *v > hi) return s + " is out of range; give a whole number " + range;
            return {};
        },
        "INT " + range);
}

// A number above lo (or from lo, when lo itself is allowed) up to hi.
inline CLI::Validator DecimalNumber(double lo, double hi, bool loAllowed = true) {
    const std::string range = loAllowed ? "from " + FormatNumber(lo) + " to " + FormatNumber(hi)
                                        : "above " + FormatNumber(lo) + " and at most " + FormatNumber(hi);
    return CLI::Validator(
        [lo, hi, loAllowed, range](std::string& s) -> std::string {
            const auto v = ParseDecimal(s);
            if (!v) return "\"" + s + "\" is not a decimal number; give one " + range;
            if (*v < lo || (!loAllowed && *v == lo) || *v > hi) return s + " is out of range; give a number " + range;
            return {};
        },
        "NUMBER " + range);
}

}  // namespace gulliver
