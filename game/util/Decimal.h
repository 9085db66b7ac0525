#pragma once
// Numbers as a person types them on a command line: plain decimal ("60", "-3", "0.5"), nothing
// before or after. strtod and CLI11 alone also take " 5", "0x10", "1e3", "nan" and "inf".
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace gulliver {

// Digits with an optional leading minus and, when fraction is true, an optional ".digits".
inline bool IsPlainDecimal(std::string_view s, bool fraction) {
    size_t i = s.starts_with('-') ? 1 : 0;
    const size_t intStart = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == intStart) return false;
    if (fraction && i < s.size() && s[i] == '.') {
        const size_t fracStart = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == fracStart) return false;
    }
    return i == s.size();
}

inline std::optional<double> ParseDecimal(std::string_view s) {
    if (!IsPlainDecimal(s, true)) return std::nullopt;
    const std::string text(s);
    errno = 0;
    const double v = std::strtod(text.c_str(), nullptr);
    if (errno != 0 || !std::isfinite(v)) return std::nullopt;
    return v;
}

inline std::optional<long long> ParseWholeNumber(std::string_view s) {
    if (!IsPlainDecimal(s, false)) return std::nullopt;
    const std::string text(s);
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0) return std::nullopt;
    return v;
}

}  // namespace gulliver
