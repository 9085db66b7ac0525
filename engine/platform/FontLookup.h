#pragma once
// The font file of a family, found through fontconfig as the desktop finds it.
#include <string>

namespace engine {

struct FontMatch {
    std::string file;    // empty: no font at all
    std::string family;  // the family fontconfig gave, which may stand in for the one asked for
    std::string message; // why there is no file, or which family stands in; empty when all is well
};

// The regular or bold face of `family`, else fontconfig's nearest installed font (said in message).
FontMatch FindFont(const std::string& family, bool bold);

struct FontFaces {
    FontMatch regular, bold;
};
// Both faces through one reading of fontconfig's configuration, which is most of a look-up's time.
FontFaces FindFontFaces(const std::string& family);

}  // namespace engine
