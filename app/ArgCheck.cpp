/*
 * Turns a faulty command line into one readable line of text before CLI11 parses it.
 * CheckArgumentShape walks the arguments in order, pairs a flag that takes a value with the
 * argument after it, and returns at the first fault. NearestFlag supplies its suggestion for a
 * flag the app does not know, and UsageError frames a message with the program's name and a
 * pointer to the help. The app is only read, so its flags must be registered before these checks
 * run.
 */
#include "app/ArgCheck.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace gulliver {
namespace {

// Edits (insert, delete, replace, swap two neighbours) from a to b.
size_t EditDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the cost of turning the first i characters of a into the first j of b. "levle" to
    // "level" costs 1: the swap step adds 1 to d[3][3] = 0, where two replacements would cost 2.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

const CLI::Option* FindFlag(const CLI::App& app, const std::string& name) {
    // check_name can match a positional's name too, so an option with neither a long nor a short
    // name is passed over.
    for (const CLI::Option* o : app.get_options())
        if (o->check_name(name) && (!o->get_lnames().empty() || !o->get_snames().empty())) return o;
    return nullptr;
}

bool TakesValue(const CLI::Option* o) { return o->get_items_expected_max() > 0; }

// What CLI11 reads as a value rather than a flag: a word, or a negative number.
bool LooksLikeValue(std::string_view a) {
    // An empty argument and a lone "-" count as values, and so do "-5" and "-.5".
    return a.size() < 2 || a[0] != '-' || std::isdigit(static_cast<unsigned char>(a[1])) || a[1] == '.';
}

}  // namespace

std::string UsageError(std::string_view program, std::string_view what) {
    std::string line = std::string(program) + ": " + std::string(what);
    line += line.ends_with('?') || line.ends_with('.') ? " " : ". ";
    return line + "See --help.";
}

std::optional<std::string> NearestFlag(const CLI::App& app, std::string_view typed) {
    std::string_view word = typed;
    while (word.starts_with('-')) word.remove_prefix(1);
    if (word.empty()) return std::nullopt;
    std::optional<std::string> best;
    size_t bestDistance = 0;
    for (const CLI::Option* o : app.get_options())
        for (const std::string& name : o->get_lnames()) {
            const size_t d = EditDistance(word, name);
            // The strict comparison keeps the first registered name on a tie.
            if (!best || d < bestDistance) {
                best = "--" + name;
                bestDistance = d;
            }
        }
    // A slip of a key or two, never half the word.
    if (!best || bestDistance > std::max<size_t>(1, std::min<size_t>(2, word.size() / 3))) return std::nullopt;
    // The limit is 1 for words of up to five letters (5 / 3 = 1) and 2 from six letters on.
    return best;
}

std::optional<std::string> CheckArgumentShape(const CLI::App& app, int argc, const char* const* argv,
                                              std::string_view positionalsAfter, std::string_view onePositional) {
    bool positionals = false;
    int loose = 0;  // positionals ending in onePositional seen
    // A pass of its own, so positionalsAfter counts even when it stands behind the positionals it
    // permits.
    for (int i = 1; i < argc && !positionalsAfter.empty(); ++i) positionals |= argv[i] == positionalsAfter;
    std::map<const CLI::Option*, int> given;
    std::string noValue;  // the flag just before, when it takes no value
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.size() > 1 && a[0] == '-' && !LooksLikeValue(a)) {
            const size_t eq = a.find('=');
            const std::string name = a.substr(0, eq);
            // A bare "--" is refused as an unknown flag, without a suggestion since no letters
            // remain to compare.
            const CLI::Option* o = a == "--" ? nullptr : FindFlag(app, name);
            if (!o) {
                const auto near = NearestFlag(app, name);
                return "unknown flag " + name + (near ? "; did you mean " + *near + "?" : "");
            }
            noValue.clear();
            if (TakesValue(o)) {
                // Counted by option rather than by spelling, so a short and a long name of one
                // option add up. Flags without a value may repeat.
                if (++given[o] > 1) return name + " is given twice; give it once";
                if (eq == std::string::npos) {
                    // "--level --cheats" stops here, while "--level -5" passes and is left to the
                    // option's range check.
                    if (i + 1 == argc || !LooksLikeValue(argv[i + 1])) return name + " needs a value";
                    ++i;
                }
            } else if (eq == std::string::npos) {
                noValue = name;
            }
            continue;
        }
        if (positionals) continue;
        const bool file = !onePositional.empty() && a.size() > onePositional.size() && a.ends_with(onePositional);
        // The first such file passes and a second falls through to the error. The strict size test
        // above keeps a bare ".json" from counting as a file.
        if (file && ++loose == 1) continue;
        std::string why = "\"" + a + "\" is not a flag";
        if (file) why += " (one level file is played at a time)";
        if (!noValue.empty()) why += " (" + noValue + " takes no value)";
        return why;
    }
    return std::nullopt;
}

std::string DescribeParseError(const CLI::ParseError& e) { return e.what(); }

}  // namespace gulliver
