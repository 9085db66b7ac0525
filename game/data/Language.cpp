/*
 * Settles which language the game uses and puts it in force through engine::I18n. Requests are
 * matched against the list in Languages(), whose order is also the order NextLanguage steps
 * through. StartLanguage comes first, because it sets the catalogue folders. PickLanguage alone
 * stores the choice, so a flag or the environment decides for one run.
 */
#include "game/data/Language.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"

namespace gulliver {

namespace {

constexpr std::string_view kLanguageKey = "language";

// share/gulliver/assets -> share/locale: the build tree and an install lay the catalogues so;
// the installed share folder after them.
std::vector<std::filesystem::path> LocaleDirs() {
    std::vector<std::filesystem::path> dirs;
    if (const auto& root = engine::Resources::Root(); !root.empty())
        dirs.push_back(root.parent_path().parent_path() / "locale");
#ifdef GV_INSTALLED_LOCALE_DIR
    dirs.emplace_back(GV_INSTALLED_LOCALE_DIR);
#endif
    return dirs;
}

}  // namespace

const std::vector<engine::I18n::Language>& Languages() {
    static const std::vector<engine::I18n::Language> list = {
        {"en", "ENGLISH"},
        {"de", "DEUTSCH"},
        {"fr", "FRANÇAIS"},
        {"es", "ESPAÑOL"},
        {"pt_BR", "PORTUGUÊS (BR)"},
        {"ru", "РУССКИЙ"},
    };
    return list;
}

std::vector<std::string> LanguageCodes() {
    std::vector<std::string> codes;
    for (const auto& l : Languages()) codes.push_back(l.code);
    return codes;
}

std::string LanguageName(const std::string& code) {
    for (const auto& l : Languages())
        if (l.code == code) return l.name;
    return code;
}

std::string StartLanguage(const std::string& flag) {
    engine::I18n::SetLocaleDirs(LocaleDirs(), "gulliver");
    const std::vector<std::string> codes = LanguageCodes();
    std::string code;
    if (!flag.empty()) {
        code = engine::I18n::Match(flag, codes);
        if (code.empty()) code = flag;  // unknown: Use says so once and keeps English
    } else if (const std::string saved = engine::Prefs::GetString(kLanguageKey); !saved.empty()) {
        code = engine::I18n::Match(saved, codes);
        // A saved code that matches nothing goes on to Use as an empty string; the environment is
        // not asked in its place.
        if (code.empty()) engine::Log::Warn("The saved language \"{}\" is not one the game has", saved);
    } else {
        code = engine::I18n::FromEnvironment(codes);
    }
    return engine::I18n::Use(code);
}

std::string PickLanguage(const std::string& code) {
    const std::string inForce = engine::I18n::Use(code);
    // Stores what Use returned, not what was asked for, so the next start reads the language
    // really in force.
    engine::Prefs::SetString(kLanguageKey, inForce);
    return inForce;
}

std::string NextLanguage(const std::string& code) {
    const auto& list = Languages();
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l.code == code; });
    // An unknown code is treated like the last one: "ru" and "xx" both give "en", while "en" gives
    // "de". The end test comes first because it + 1 is invalid there.
    if (it == list.end() || it + 1 == list.end()) return list.front().code;
    return (it + 1)->code;
}

}  // namespace gulliver
