/*
 * Checks that the pixel buffer matches the given size before stb encodes it, and reports either
 * failure through the optional error string.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>  // the implementation comes with the system's libstb

namespace engine {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error) {
    // Widening before the multiplication keeps large sizes from overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        if (error) *error = "no image to write to " + file.string();
        return false;
    }
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
