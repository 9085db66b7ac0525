/*
 * Matches the line from the front, cutting each accepted piece off the view, so the checks depend
 * on their order and a trailing newline fails.
 */
#pragma once
// Whether a line is what --version prints: "PROGRAM X.Y.Z", then " (commit abcdef1)" when the
// program was built from a git checkout.
#include <cctype>
#include <string>
#include <string_view>

namespace gvtest {

inline bool IsVersionLine(std::string_view line, std::string_view program) {
    // A line equal to the program name gives an empty substr here, not a throw, and is rejected.
    if (!line.starts_with(program) || line.substr(program.size(), 1) != " ") return false;
    line.remove_prefix(program.size() + 1);
    auto digits = [&line] {
        size_t n = 0;
        while (n < line.size() && std::isdigit(static_cast<unsigned char>(line[n]))) ++n;
        line.remove_prefix(n);
        return n > 0;
    };
    for (int part = 0; part < 3; ++part) {
        if (!digits()) return false;
        if (part < 2) {
            if (!line.starts_with(".")) return false;
            line.remove_prefix(1);
        }
    }
    if (line.empty()) return true;
    constexpr std::string_view kCommit = " (commit ";
    if (!line.starts_with(kCommit) || !line.ends_with(")")) return false;
    // The prefix ends in a space, so the ")" is a separate character and this length cannot
    // underflow; " (commit )" gives 0.
    const std::string_view sha = line.substr(kCommit.size(), line.size() - kCommit.size() - 1);
    // Seven is a minimum: longer hashes pass too.
    if (sha.size() < 7) return false;
    for (const char c : sha)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace gvtest
