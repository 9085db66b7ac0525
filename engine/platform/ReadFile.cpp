#include "engine/platform/ReadFile.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;  // a folder would read as ""
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::ostringstream text;
    // Copying an empty stream sets failbit on `text`, not an error: only a bad read of `in` counts.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

}  // namespace engine
