// Share codes from outside, any bytes: refused in one line, or the bytes a code held (never more
// than a level file may have), which encode to a code that gives them back again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/levels/LevelFile.h"
#include "game/levels/ShareCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gulliver;
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto bytes = DecodeShareCode(code, &error);
    if (!bytes) {
        if (error.rfind("The code is refused: ", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (bytes->size() > kLevelMaxBytes || code.size() > kShareCodeMaxChars) std::abort();
    const auto again = EncodeShareCode(*bytes);
    if (!again || DecodeShareCode(*again, &error) != bytes) std::abort();
    return 0;
}
