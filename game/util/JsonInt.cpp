/*
 * Reads a JSON number as an int, checking the range before it narrows.
 */
#include "game/util/JsonInt.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace gulliver {

std::optional<int> ReadInt32(const nlohmann::json& j) {
    // Must come first: is_number_integer also accepts unsigned values, and one above the signed
    // 64-bit range would wrap when read as signed.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
        return std::nullopt;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    }
    return std::nullopt;
}

}  // namespace gulliver
