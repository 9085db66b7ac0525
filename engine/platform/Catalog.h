#pragma once
// Translated texts: GNU gettext's compiled catalogues (.mo), read by our own reader, with the
// catalogue's Plural-Forms rule evaluated here, so that no generated system locale is needed.
// The English text is the key: a text the catalogue lacks is shown in English.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A Plural-Forms "plural=" expression (C's operators on n: ?:, ||, &&, ==, !=, <, <=, >, >=,
// +, -, *, /, %, !, parentheses, decimal numbers).
class PluralRule {
public:
    // nullopt, with the reason in *error, for an expression that does not parse.
    static std::optional<PluralRule> Parse(std::string_view expression, std::string* error);
    unsigned long Index(unsigned long n) const;  // the form for n (division by zero gives 0)
    struct Node;

private:
    std::shared_ptr<const Node> root_;
};

class Catalog {
public:
    // A .mo file's bytes (either byte order); nullopt with the reason in *error when malformed.
    static std::optional<Catalog> Parse(std::string_view bytes, std::string* error);

    // The translation of msgid; null when the catalogue has none.
    const std::string* Find(std::string_view msgid) const;
    // The form for n of a plural entry (keyed by its singular); null when the catalogue has none.
    const std::string* FindPlural(std::string_view singular, unsigned long n) const;
    size_t size() const { return entries_.size(); }
    int pluralCount() const { return nplurals_; }
    const std::string& header() const { return header_; }

private:
    std::map<std::string, std::vector<std::string>, std::less<>> entries_;  // msgid -> forms
    std::string header_;
    PluralRule plural_;
    int nplurals_ = 2;
};

namespace I18n {

// One language the game ships: its code ("pt_BR") and its own name ("Português (Brasil)").
struct Language {
    std::string code;
    std::string name;
};

// The language a locale name asks for among `available` (codes): "pt_BR.UTF-8" -> "pt_BR",
// "de_AT@euro" -> "de", "pt_PT" -> "pt_BR" (the only Portuguese); empty when none matches.
std::string Match(std::string_view locale, const std::vector<std::string>& available);
// The system's choice as gettext reads it: LANGUAGE (a colon list, unless the locale is C), then
// LC_ALL, LC_MESSAGES, LANG; `env` gives the variables (getenv when null). Empty: English.
std::string FromEnvironment(const std::vector<std::string>& available,
                            const char* (*env)(const char*) = nullptr);

// Where the compiled catalogues are looked for: <dir>/<code>/LC_MESSAGES/<domain>.mo.
void SetLocaleDirs(std::vector<std::filesystem::path> dirs, std::string domain);
// Makes `code` the current language ("en" or empty: English, no catalogue). An unknown code or a
// catalogue that cannot be read gives English and one log line; returns the language in force.
std::string Use(const std::string& code);
std::string Current();  // "en" when English
// Installs a catalogue directly (tests); null: English.
void UseCatalog(std::string code, std::shared_ptr<const Catalog> catalog);

// The current language's text for msgid.
std::string Tr(std::string_view msgid);
// The form for n ("{n} KEY" / "{n} KEYS"); English: singular when n == 1.
std::string TrN(std::string_view singular, std::string_view plural, long long n);
// Fills "{name}" placeholders: Fill("LEVEL {n}", {{"n", "7"}}) -> "LEVEL 7".
std::string Fill(std::string_view text, const std::vector<std::pair<std::string_view, std::string>>& values);

}  // namespace I18n

}  // namespace engine
