// The simulator's text rasteriser: it draws no frame, so its labels never become pictures. Linked
// into gulliver-sim in place of engine/ui/TextRaster.cpp, which keeps SDL2_ttf and fontconfig
// (and the libraries they load) out of the simulator; labels still lay out and take taps.
#include <string>

#include "engine/ui/Text.h"

namespace engine::TextRaster {

UiImagePtr Render(const std::string&, int, FontStyle, TextAnchor) { return nullptr; }
glm::vec2 Measure(const std::string&, int, FontStyle) { return glm::vec2(0.f); }
const std::string& FontPath(FontStyle) {
    static const std::string none;
    return none;
}
size_t cacheSize() { return 0; }
size_t cacheBytes() { return 0; }
void ClearCache() {}

}  // namespace engine::TextRaster
