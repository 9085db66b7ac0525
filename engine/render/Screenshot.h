#pragma once
// Writing a frame read back from the renderer to a PNG file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// rgba: width * height * 4 bytes, rows from the top. False, with the reason in *error, on failure.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error = nullptr);

}  // namespace engine
