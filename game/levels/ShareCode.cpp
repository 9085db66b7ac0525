/*
 * Turns a level file's bytes into a line of text and back. Encoding deflates the bytes and then
 * spells them in base64; decoding undoes the steps in reverse and stops at the first one that
 * fails, leaving the reason in *error. Both directions hold to kLevelMaxBytes, so a file that can
 * be encoded is also within the size the decoder accepts.
 */
#include "game/levels/ShareCode.h"

#include <array>
#include <cctype>

#include <zlib.h>

#include "game/levels/LevelFile.h"

namespace gulliver {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Six bits leave from the top of the accumulator as bytes enter at the bottom; being unsigned, it
// sheds bits already written without harm. The byte 0x4D gives 19 and then 16, so "TQ".
std::string Base64(const std::string& bytes) {
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (unsigned char c : bytes) {
        bits = (bits << 8) | c;
        count += 8;
        while (count >= 6) out += kAlphabet[(bits >> (count -= 6)) & 63];
    }
    // Two or four bits left over are filled with zeros on the right; no "=" is added, so the
    // length alone tells the decoder how the text ends.
    if (count > 0) out += kAlphabet[(bits << (6 - count)) & 63];
    return out;
}

// Nothing for a character outside the alphabet or a length no encoding gives.
std::optional<std::string> FromBase64(std::string_view text, std::string* error) {
    std::array<int, 256> value{};
    value.fill(-1);
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = i;
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int v = value[static_cast<unsigned char>(text[i])];
        if (v < 0) {
            *error = "character " + std::to_string(i + 1) + " after \"GV1.\" is not one a code is written in";
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) out += static_cast<char>((bits >> (count -= 8)) & 0xFF);
    }
    // Four characters carry three bytes, and a remainder of two or three carries one or two more.
    // A single character over holds six bits, too few for a byte.
    if (text.size() % 4 == 1) {
        *error = "it is cut short or has a character too many";
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<std::string> EncodeShareCode(std::string_view fileText) {
    if (fileText.size() > kLevelMaxBytes) return std::nullopt;
    // The worst-case size, so compress2 has room even for text that does not shrink; it then sets
    // size to the bytes really written.
    uLongf size = compressBound(static_cast<uLong>(fileText.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(fileText.data()),
                  static_cast<uLong>(fileText.size()), Z_BEST_COMPRESSION) != Z_OK)
        return std::nullopt;
    packed.resize(size);
    return std::string(kShareCodePrefix) + Base64(packed);
}

std::optional<std::string> DecodeShareCode(std::string_view code, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        *error = "The code is refused: " + std::move(why);
        return std::nullopt;
    };
    // Measured before whitespace is dropped, so line breaks count towards the limit.
    if (code.size() > kShareCodeMaxChars)
        return fail("it has " + std::to_string(code.size()) + " characters; a level's code has at most " +
                    std::to_string(kShareCodeMaxChars));
    std::string compact;
    for (char c : code)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    if (compact.empty()) return fail("it is empty");
    if (!compact.starts_with(kShareCodePrefix)) return fail("it does not begin with \"GV1.\", as a level's code does");
    std::string why;
    const auto packed = FromBase64(std::string_view(compact).substr(kShareCodePrefix.size()), &why);
    if (!packed) return fail(why);

    // The zeroed fields make zlib use its own allocator.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return fail("it cannot be unpacked here");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed->data()));
    z.avail_in = static_cast<uInt>(packed->size());
    // One byte more than a level file may have: reaching it means the code holds too much.
    std::string out(kLevelMaxBytes + 1, '\0');
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // All input and the whole output buffer are given at once, so one call suffices. Z_STREAM_END
    // comes only for a complete stream whose checksum matches.
    const int rc = inflate(&z, Z_FINISH);
    const size_t made = out.size() - z.avail_out;
    const bool trailing = z.avail_in != 0;
    inflateEnd(&z);
    if (made > kLevelMaxBytes || (rc != Z_STREAM_END && made == out.size()))
        return fail("it unpacks to more than a level file may have (" + std::to_string(kLevelMaxBytes) + " bytes)");
    if (rc == Z_STREAM_END && !trailing) {
        out.resize(made);
        return out;
    }
    if (rc == Z_STREAM_END) return fail("it has characters after its end");
    return fail("it is damaged (a character is wrong, missing or too many)");
}

}  // namespace gulliver
