// The integer reader shared by the progress record and the level files.
#include "game/util/JsonInt.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(ReadInt32, AcceptsExactlyTheIntegersOf32Bits) {
    const struct {
        const char* json;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"-1", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},   // one past either end: refused, never wrapped
        {"-2147483649", std::nullopt},
        {"4294967296", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"99999999999999999999999", std::nullopt},  // past 64 bits: the parser makes it a fraction
        {"7.0", std::nullopt},  // written as a fraction
        {"7.5", std::nullopt},
        {"1e3", std::nullopt},
        {"\"7\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[7]", std::nullopt},
        {"{\"v\":7}", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(gulliver::ReadInt32(nlohmann::json::parse(c.json)), c.value) << c.json;
}

}  // namespace
