#pragma once
// The one reading of an integer from the game's JSON files (the progress record, the levels).
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace gulliver {

// The value when it is a JSON integer within 32 bits; nothing for a fraction, a string, any
// other type, or an integer outside that range (never wrapped).
std::optional<int> ReadInt32(const nlohmann::json& j);

}  // namespace gulliver
