#pragma once
// A whole file's bytes.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// nullopt when it is not a regular file, cannot be opened or a read fails; an empty file gives "".
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace engine
