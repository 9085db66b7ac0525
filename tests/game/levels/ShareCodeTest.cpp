// Share codes: any bytes come back exactly, and a code from outside that is too long, not a
// code, damaged, cut short or unpacking to more than a level file may have is refused with the
// reason, without unpacking more than that.
#include <gtest/gtest.h>

#include <string>

#include <zlib.h>

#include "game/levels/LevelFile.h"
#include "game/levels/ShareCode.h"

namespace gulliver {
namespace {

// "GV1." and the URL-safe base64 of bytes, as an encoder elsewhere would write them.
std::string CodeOf(const std::string& packed) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out = "GV1.";
    unsigned bits = 0;
    int n = 0;
    for (unsigned char c : packed) {
        bits = (bits << 8) | c;
        for (n += 8; n >= 6;) out += k[(bits >> (n -= 6)) & 63];
    }
    if (n > 0) out += k[(bits << (6 - n)) & 63];
    return out;
}

std::string Deflate(const std::string& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              static_cast<uLong>(bytes.size()), 9);
    out.resize(size);
    return out;
}

TEST(ShareCode, AnyBytesComeBackExactly) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    for (const std::string& bytes : {std::string(), std::string("["), all, std::string(kLevelMaxBytes, 'x'),
                                     std::string("\xEF\xBB\xBF[\r\n]\n")}) {
        const auto code = EncodeShareCode(bytes);
        ASSERT_TRUE(code);
        EXPECT_EQ(code->rfind("GV1.", 0), 0u);
        EXPECT_EQ(code->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.", 0),
                  std::string::npos)
            << "one word of URL-safe characters";
        std::string error;
        EXPECT_EQ(DecodeShareCode(*code, &error).value_or("(refused)"), bytes) << error;
    }
    EXPECT_FALSE(EncodeShareCode(std::string(kLevelMaxBytes + 1, 'x'))) << "more than a level file";
}

TEST(ShareCode, ABadCodeIsRefusedWithTheReason) {
    const std::string code = *EncodeShareCode("[{\"index\":1,\"obstruct\":[40]}]");
    std::string flipped = code;
    flipped[12] = flipped[12] == 'A' ? 'B' : 'A';
    const std::string bomb = CodeOf(Deflate(std::string(kLevelMaxBytes + 1, ' ')));  // one byte too many
    const std::string bigBomb = CodeOf(Deflate(std::string(8 * 1024 * 1024, ' ')));  // 8 MiB in under 16,384 characters
    ASSERT_LT(bomb.size(), 400u) << "a small code";
    ASSERT_LT(bigBomb.size(), kShareCodeMaxChars) << "a code of the size allowed";
    const struct {
        std::string code, why;
    } cases[] = {
        {"", "it is empty"},
        {"   \n", "it is empty"},
        {"GV2." + code.substr(4), "does not begin with \"GV1.\""},
        {"[{\"index\":1}]", "does not begin with \"GV1.\""},
        {"GV1.abc+def", "character 4 after \"GV1.\" is not one"},
        {"GV1.abc=", "character 4 after \"GV1.\" is not one"},
        {code.substr(0, code.size() - 4), "damaged"},  // cut short by whole bytes
        {code + "AAAA", "characters after its end"},
        {flipped, "damaged"},
        {"GV1.A", "cut short"},
        {"GV1.", "damaged"},
        {CodeOf(Deflate("[]") + "zz"), "characters after its end"},
        {bomb, "unpacks to more than a level file may have (65536 bytes)"},
        {bigBomb, "unpacks to more than a level file may have (65536 bytes)"},
        {"GV1." + std::string(kShareCodeMaxChars, 'A'), "has 16388 characters; a level's code has at most 16384"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeShareCode(c.code, &error)) << c.code;
        EXPECT_EQ(error.rfind("The code is refused: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.code.substr(0, 40) << ": " << error;
    }
    // Exactly as much as a level file may hold still unpacks.
    std::string error;
    EXPECT_EQ(DecodeShareCode(CodeOf(Deflate(std::string(kLevelMaxBytes, ' '))), &error).value_or("").size(), kLevelMaxBytes)
        << error;
    // A mail's line breaks and spaces are passed over.
    EXPECT_TRUE(DecodeShareCode(" " + code.substr(0, 9) + "\r\n" + code.substr(9) + "\n", &error)) << error;
}

}  // namespace
}  // namespace gulliver
