// Every shipped level passes the rules a custom level is held to, and comes back from its share
// code byte for byte, in a code short enough to paste in a message.
#include <gtest/gtest.h>

#include "game/authoring/CustomLevel.h"
#include "game/levels/ShareCode.h"
#include "tests/game/levels_shipped/ShippedLevels.h"

namespace gulliver::levels_test {
namespace {

TEST(ShippedShareCodes, EveryLevelRoundTripsThroughItsCodeUnchanged) {
    size_t longest = 0;
    for (int n = 1; n <= kLevelFileCount; ++n) {
        const std::string text = ReadText(LevelPath(n));
        ASSERT_FALSE(text.empty()) << n;
        std::string error;
        EXPECT_TRUE(CheckCustomLevel(LevelFileName(n), text, &error)) << error;
        const auto code = EncodeShareCode(text);
        ASSERT_TRUE(code) << n;
        longest = std::max(longest, code->size());
        EXPECT_EQ(ImportShareCode(*code, &error).value_or("(refused)"), text) << LevelFileName(n) << ": " << error;
    }
    EXPECT_LE(longest, 300u) << "a few hundred characters";
}

}  // namespace
}  // namespace gulliver::levels_test
