/*
 * Asks fontconfig for the font file that best fits a family and weight, and words a message when
 * the family is missing or nothing fits. Both public functions load a configuration, run Match
 * against it and let it go when they return. The results are plain string copies, so they outlive
 * fontconfig's objects.
 */
#include "engine/platform/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine {
namespace {

struct ConfigCloser {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternCloser {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};

// The string fontconfig hands back belongs to the pattern, so it is copied out here; a missing
// value gives an empty string.
std::string StringOf(FcPattern* p, const char* key) {
    FcChar8* s = nullptr;
    return FcPatternGetString(p, key, 0, &s) == FcResultMatch && s ? reinterpret_cast<const char*>(s) : "";
}

FontMatch Match(FcConfig* config, const std::string& family, bool bold) {
    const std::string wanted = family + (bold ? " Bold" : "");
    const std::string none = "No font for text: fontconfig finds no \"" + wanted +
                             "\" nor any font to stand in (install fonts-dejavu-core)";
    std::unique_ptr<FcPattern, PatternCloser> pattern(FcPatternCreate());
    if (!config || !pattern) return {"", "", none};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch: they put in the configuration's rules and
    // the default values the matching relies on.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternCloser> match(FcFontMatch(config, pattern.get(), &result));
    if (!match) return {"", "", none};
    FontMatch m{StringOf(match.get(), FC_FILE), StringOf(match.get(), FC_FAMILY), ""};
    if (m.file.empty()) {
        m.message = none;
    } else if (m.family != family) {
        m.message = "\"" + family + "\" is not installed; text is drawn with " + m.family + " (" + m.file +
                    "); install fonts-dejavu-core for the game's own look";
    }
    return m;
}

// A configuration of our own, dropped after the look-up: nothing of fontconfig stays behind.
std::unique_ptr<FcConfig, ConfigCloser> Configuration() {
    return std::unique_ptr<FcConfig, ConfigCloser>(FcInitLoadConfigAndFonts());
}

}  // namespace

FontMatch FindFont(const std::string& family, bool bold) { return Match(Configuration().get(), family, bold); }

FontFaces FindFontFaces(const std::string& family) {
    // One configuration serves both faces, so the fonts are loaded once.
    const auto config = Configuration();
    return {Match(config.get(), family, false), Match(config.get(), family, true)};
}

}  // namespace engine
