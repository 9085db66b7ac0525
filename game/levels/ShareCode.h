#pragma once
// A level file as one short line of text to pass on: "GV1." and the file's bytes deflated (zlib,
// with its Adler-32 check, so a damaged character is caught) in URL-safe base64. A code comes
// from outside: its length, its decompressed size and its contents are all checked.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gulliver {

inline constexpr std::string_view kShareCodePrefix = "GV1.";
inline constexpr std::size_t kShareCodeMaxChars = 16 * 1024;  // a shipped level's is 154 to 223

// The code of a level file's bytes (at most kLevelMaxBytes of them: none otherwise).
std::optional<std::string> EncodeShareCode(std::string_view fileText);

// The bytes a code holds, exactly as they were encoded; nothing, with the reason in *error, for a
// code that is too long, not a code, damaged, or holding more than a level file may. Whitespace
// (a code broken over lines by a mail) is passed over. The bytes still have to be read as a level.
std::optional<std::string> DecodeShareCode(std::string_view code, std::string* error);

}  // namespace gulliver
