#include "engine/platform/FontLookup.h"

#include <filesystem>

namespace engine {

namespace {

// A browser has no fontconfig: the page's data carries the two faces, subset, under /fonts.
constexpr const char* kFolder = "/fonts/";

FontMatch Packed(const std::string& family, bool bold) {
    FontMatch m;
    const std::string file = std::string(kFolder) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    if (!std::filesystem::exists(file)) {
        m.message = "No font for text: " + file + " is not in the page's data";
        return m;
    }
    m.file = file;
    m.family = "DejaVu Sans";
    if (family != m.family) m.message = "\"" + family + "\" is not packed; text is drawn with DejaVu Sans";
    return m;
}

}  // namespace

FontMatch FindFont(const std::string& family, bool bold) { return Packed(family, bold); }

FontFaces FindFontFaces(const std::string& family) { return {Packed(family, false), Packed(family, true)}; }

}  // namespace engine
