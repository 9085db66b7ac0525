#pragma once
// The command lines of both programs: number flags in plain decimal within a range, and every
// fault said in one line that names the flag and what to give instead.
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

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

// A path a file is written to or read from whole that names something other than a regular file
// (a FIFO would hold the program, a device never end): why, or empty when it is a regular file or
// not there at all.
inline std::string NotARegularFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file";
}

// "PROGRAM: WHAT. See --help.": the one line a bad command line gets.
std::string UsageError(std::string_view program, std::string_view what);

// The long flag of app nearest to `typed` by edit distance, when it is near enough to be a slip of
// the keys ("--levle": "--level"); none when nothing is.
std::optional<std::string> NearestFlag(const CLI::App& app, std::string_view typed);

// Reads the arguments' shape before CLI11 does: each is one of app's flags (--name or
// --name=value), the value after a flag that takes one, or, once the flag `positionalsAfter` is
// among them, a positional; one positional ending in `onePositional` (".json") may stand anywhere. Returns what
// is wrong (an unknown flag with its nearest one, a flag without its value or given twice, a word
// that is no flag), or nothing.
std::optional<std::string> CheckArgumentShape(const CLI::App& app, int argc, const char* const* argv,
                                              std::string_view positionalsAfter = {}, std::string_view onePositional = {});

// A CLI11 error as one line naming the flag (CLI11's own text for what the shape check leaves to it).
std::string DescribeParseError(const CLI::ParseError& e);

}  // namespace gulliver
