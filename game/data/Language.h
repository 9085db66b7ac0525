#pragma once
// The languages the game ships and the one it is in: --lang, else the one picked in the settings
// (kept across starts), else the system's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), else English.
#include <string>
#include <vector>

#include "engine/platform/Catalog.h"

namespace gulliver {

using engine::I18n::Fill;
using engine::I18n::Tr;
using engine::I18n::TrN;

// The shipped languages, English first: a new one is its po/<code>.po and one line here.
const std::vector<engine::I18n::Language>& Languages();
std::vector<std::string> LanguageCodes();
// The language's own name ("DEUTSCH"); the code itself when it is not shipped.
std::string LanguageName(const std::string& code);

// The language the game starts in, given --lang (empty when not given); sets it and returns it.
std::string StartLanguage(const std::string& flag);
// The player's pick in the settings: stored and put in force; returns the language in force.
std::string PickLanguage(const std::string& code);
// The shipped language after `code` in the picker's order (English after the last).
std::string NextLanguage(const std::string& code);

}  // namespace gulliver
