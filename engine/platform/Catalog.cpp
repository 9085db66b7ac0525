/*
 * Loads translations from gettext .mo files and looks texts up in the current language. Use finds
 * the file, Catalog::Parse checks it and copies its strings, and PluralRule turns the header's
 * plural expression into a tree that is evaluated at each plural lookup. Code and catalogue sit
 * behind one mutex, but a lookup holds its own shared pointer and reads without the lock, so a
 * language switch cannot free what it is reading. Whatever cannot be found or loaded falls back to
 * the English text passed in.
 */
#include "engine/platform/Catalog.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"

namespace engine {

// ---- Plural-Forms expressions: a small recursive-descent parser into a tree ----

struct PluralRule::Node {
    // Binary operators all carry 'b' here and are told apart by name, those of one character
    // included.
    char op = 'n';  // 'n' the count, '#' a number, '?' the conditional, '!' not, else a binary op
    std::string name;  // binary operators of two characters ("==", "<=", "&&", ...)
    unsigned long value = 0;
    // '!' uses a, a binary operator a and b, the conditional all three (condition, yes, no).
    std::shared_ptr<const Node> a, b, c;
};

namespace {

using NodePtr = std::shared_ptr<const PluralRule::Node>;

// Each method reads from pos_ and leaves it after what it took. A null node means failure, with
// the reason already in error_. The text is only viewed and must outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}
    NodePtr Whole(std::string* error) {
        NodePtr n = Conditional();
        Skip();
        // A valid start is not enough: "n 1" parses as n and is refused for the "1" left over.
        if (n && pos_ != s_.size()) Fail("unexpected \"" + std::string(s_.substr(pos_, 8)) + "\"");
        if (!error_.empty()) {
            if (error) *error = error_;
            return nullptr;
        }
        return n;
    }

private:
    void Skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    bool Eat(std::string_view tok) {
        Skip();
        if (s_.substr(pos_, tok.size()) != tok) return false;
        // "<" must not take the first half of "<=", nor "!" of "!=", nor "=" stand alone.
        if (tok.size() == 1 && pos_ + 1 < s_.size() && s_[pos_ + 1] == '=' && (tok == "<" || tok == ">" || tok == "!"))
            return false;
        pos_ += tok.size();
        return true;
    }
    // The first reason is kept, as it is nearest the cause. For "(n +" the early end is reported,
    // and the missing ")" noticed on the way out is dropped.
    void Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
    }
    static NodePtr Bin(std::string name, NodePtr a, NodePtr b) {
        auto n = std::make_shared<PluralRule::Node>();
        n->op = 'b';
        n->name = std::move(name);
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }
    NodePtr Conditional() {
        NodePtr cond = Or();
        if (!cond || !Eat("?")) return cond;
        NodePtr yes = Conditional();
        if (!Eat(":")) {
            Fail("\"?\" without \":\"");
            return nullptr;
        }
        // The last branch may be a conditional itself, so "a ? 0 : b ? 1 : 2" groups to the right,
        // as in C.
        NodePtr no = Conditional();
        if (!yes || !no) return nullptr;
        auto n = std::make_shared<PluralRule::Node>();
        n->op = '?';
        n->a = cond;
        n->b = yes;
        n->c = no;
        return n;
    }
    // One level of left-associative binary operators, each level calling the next tighter one.
    template <typename Next>
    NodePtr Level(std::initializer_list<std::string_view> ops, Next next) {
        NodePtr left = (this->*next)();
        while (left) {
            bool found = false;
            for (std::string_view op : ops) {
                if (Eat(op)) {
                    NodePtr right = (this->*next)();
                    if (!right) return nullptr;
                    // The tree so far becomes the left operand, so "n - 2 - 1" is (n - 2) - 1.
                    left = Bin(std::string(op), left, right);
                    found = true;
                    break;
                }
            }
            if (!found) break;
        }
        return left;
    }
    // From loosest to tightest, in C's order: "n%10==1 && n%100!=11" needs no parentheses.
    NodePtr Or() { return Level({"||"}, &Parser::And); }
    NodePtr And() { return Level({"&&"}, &Parser::Equality); }
    NodePtr Equality() { return Level({"==", "!="}, &Parser::Relation); }
    NodePtr Relation() { return Level({"<=", ">=", "<", ">"}, &Parser::Sum); }
    NodePtr Sum() { return Level({"+", "-"}, &Parser::Product); }
    NodePtr Product() { return Level({"*", "/", "%"}, &Parser::Unary); }
    // Binds tighter than any binary operator: "!n == 1" is (!n) == 1.
    NodePtr Unary() {
        if (Eat("!")) {
            NodePtr inner = Unary();
            if (!inner) return nullptr;
            auto n = std::make_shared<PluralRule::Node>();
            n->op = '!';
            n->a = inner;
            return n;
        }
        return Primary();
    }
    NodePtr Primary() {
        Skip();
        if (Eat("(")) {
            NodePtr inner = Conditional();
            if (!Eat(")")) {
                Fail("\"(\" without \")\"");
                return nullptr;
            }
            return inner;
        }
        // A fresh node's op is already 'n'.
        if (Eat("n")) return std::make_shared<PluralRule::Node>();
        if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
            auto n = std::make_shared<PluralRule::Node>();
            n->op = '#';
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
                // Tested before the digit is added, so the largest value accepted is 1000000009,
                // which fits an unsigned long of 32 bits.
                if (n->value > 100000000) {
                    Fail("a number too large");
                    return nullptr;
                }
                n->value = n->value * 10 + static_cast<unsigned long>(s_[pos_++] - '0');
            }
            return n;
        }
        Fail(pos_ < s_.size() ? "unexpected \"" + std::string(s_.substr(pos_, 8)) + "\"" : "the expression ends early");
        return nullptr;
    }

    std::string_view s_;
    size_t pos_ = 0;
    std::string error_;
};

// Comparisons and logic give 1 or 0, as in C, so a rule such as "n != 1" is itself the index.
unsigned long Eval(const PluralRule::Node& e, unsigned long n) {
    switch (e.op) {
        case 'n': return n;
        case '#': return e.value;
        case '!': return Eval(*e.a, n) == 0 ? 1 : 0;
        case '?': return Eval(*e.a, n) != 0 ? Eval(*e.b, n) : Eval(*e.c, n);
        default: break;
    }
    const unsigned long a = Eval(*e.a, n);
    // Decided before the right side is evaluated, as is "||".
    if (e.name == "&&") return a != 0 && Eval(*e.b, n) != 0;
    if (e.name == "||") return a != 0 || Eval(*e.b, n) != 0;
    const unsigned long b = Eval(*e.b, n);
    if (e.name == "==") return a == b;
    if (e.name == "!=") return a != b;
    if (e.name == "<") return a < b;
    if (e.name == "<=") return a <= b;
    if (e.name == ">") return a > b;
    if (e.name == ">=") return a >= b;
    if (e.name == "+") return a + b;
    // Unsigned: 0 - 1 wraps to the largest value. As an index it is then refused by FindPlural's
    // range check.
    if (e.name == "-") return a - b;
    if (e.name == "*") return a * b;
    // The expression comes from a file, so dividing by zero gives 0 here and in "%" instead of
    // stopping the program.
    if (e.name == "/") return b == 0 ? 0 : a / b;
    return b == 0 ? 0 : a % b;  // "%"
}

}  // namespace

std::optional<PluralRule> PluralRule::Parse(std::string_view expression, std::string* error) {
    NodePtr root = Parser(expression).Whole(error);
    if (!root) return std::nullopt;
    PluralRule r;
    r.root_ = std::move(root);
    return r;
}

// The result is not limited to the number of forms, so the caller must check it.
unsigned long PluralRule::Index(unsigned long n) const {
    if (!root_) return n == 1 ? 0 : 1;  // English's rule when the header gave none
    return Eval(*root_, n);
}

// ---- .mo files ----

std::optional<Catalog> Catalog::Parse(std::string_view bytes, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Catalog> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Must come first, because word() reads the header without checking bounds.
    if (bytes.size() < 28) return fail("too short for a catalogue (" + std::to_string(bytes.size()) + " bytes)");
    // Builds the number byte by byte, so neither alignment nor the machine's byte order matters.
    // Bytes 1,0,0,0 read as 1, or as 0x01000000 with swap.
    auto word = [&](size_t at, bool swap) {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]));
            w |= swap ? b << (8 * (3 - i)) : b << (8 * i);
        }
        return w;
    };
    bool swap = false;
    // The magic number also shows the byte order: if it only fits when swapped, every later word
    // is read swapped.
    if (word(0, false) != 0x950412deu) {
        swap = true;
        if (word(0, true) != 0x950412deu) return fail("not a gettext catalogue (wrong magic number)");
    }
    // The upper half is the major revision, where 0 and 1 are accepted. The minor one is ignored.
    if ((word(4, swap) >> 16) > 1) return fail("catalogue revision " + std::to_string(word(4, swap) >> 16) + " is not known");
    // Kept in 64 bits so that count * 8 plus an offset cannot overflow in the check below.
    const std::uint64_t count = word(8, swap), origAt = word(12, swap), transAt = word(16, swap);
    if (origAt + count * 8 > bytes.size() || transAt + count * 8 > bytes.size())
        return fail("its string tables run past the end of the file");
    auto str = [&](std::uint64_t tableAt, std::uint64_t i, std::string_view* out) {
        // A table entry is 8 bytes, the length and then the offset.
        const std::uint64_t len = word(static_cast<size_t>(tableAt + i * 8), swap);
        const std::uint64_t at = word(static_cast<size_t>(tableAt + i * 8 + 4), swap);
        // The offset is tested first, so the subtraction cannot wrap.
        if (at > bytes.size() || len > bytes.size() - at) return false;
        *out = bytes.substr(static_cast<size_t>(at), static_cast<size_t>(len));
        return true;
    };
    Catalog c;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string_view id, tr;
        if (!str(origAt, i, &id) || !str(transAt, i, &tr))
            return fail("string " + std::to_string(i) + " lies outside the file");
        // gettext stores the header as the translation of the empty text. It stays out of the
        // entries, so translating an empty text does not print it.
        if (id.empty()) {
            c.header_ = std::string(tr);
            continue;
        }
        // "singular\0plural" for a plural entry; the key is the singular.
        id = id.substr(0, id.find('\0'));
        std::vector<std::string> forms;
        // Forms are separated by NUL. There is at least one, even if empty, and Find treats an
        // empty one as untranslated.
        for (size_t start = 0;;) {
            const size_t end = tr.find('\0', start);
            forms.emplace_back(tr.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        c.entries_[std::string(id)] = std::move(forms);
    }
    // "Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);"
    if (const size_t at = c.header_.find("Plural-Forms:"); at != std::string::npos) {
        // Without a newline the count is huge, and substr stops at the end of the header.
        const std::string line = c.header_.substr(at, c.header_.find('\n', at) - at);
        const size_t np = line.find("nplurals=");
        // Searched for only after "nplurals=", so the two must come in that order.
        const size_t pl = line.find("plural=", np == std::string::npos ? 0 : np + 9);
        if (np == std::string::npos || pl == std::string::npos) return fail("its Plural-Forms lacks nplurals= or plural=");
        // Text that is not a number gives 0, which the range check refuses.
        c.nplurals_ = std::atoi(line.c_str() + np + 9);
        if (c.nplurals_ < 1 || c.nplurals_ > 6) return fail("its Plural-Forms gives nplurals=" + std::to_string(c.nplurals_));
        std::string expr = line.substr(pl + 7);
        // Drops the closing semicolon. Without one the rest of the line is the expression.
        if (const size_t semi = expr.rfind(';'); semi != std::string::npos) expr.resize(semi);
        std::string why;
        auto rule = PluralRule::Parse(expr, &why);
        if (!rule) return fail("its Plural-Forms expression \"" + expr + "\": " + why);
        c.plural_ = std::move(*rule);
    }
    return c;
}

// The pointer is into this catalogue and lasts only as long as it does. Null means no translation,
// or an empty one.
const std::string* Catalog::Find(std::string_view msgid) const {
    const auto it = entries_.find(msgid);
    if (it == entries_.end() || it->second.empty() || it->second[0].empty()) return nullptr;
    return &it->second[0];
}

const std::string* Catalog::FindPlural(std::string_view singular, unsigned long n) const {
    const auto it = entries_.find(singular);
    if (it == entries_.end()) return nullptr;
    const unsigned long i = plural_.Index(n);
    // The rule may name a form the entry lacks; null then makes TrN use the English text.
    if (i >= it->second.size() || it->second[i].empty()) return nullptr;
    return &it->second[i];
}

// ---- the current language ----

namespace I18n {

namespace {

// The mutex guards all the other fields. A null catalogue means English.
struct State {
    std::mutex mutex;
    std::vector<std::filesystem::path> dirs;
    std::string domain = "gulliver";
    std::string code = "en";
    std::shared_ptr<const Catalog> catalog;
};

State& S() {
    // Made on first use, so other static objects may call in here during start-up.
    static State s;
    return s;
}

// The caller must keep the returned pointer while it uses strings found through it.
std::shared_ptr<const Catalog> CurrentCatalog() {
    std::lock_guard lock(S().mutex);
    return S().catalog;
}

}  // namespace

// An exact match wins wherever it stands in the list; only then does the language alone count.
// "de_AT.UTF-8" becomes "de_AT" and, with only "de" available, gives "de". An empty result means
// no match.
std::string Match(std::string_view locale, const std::vector<std::string>& available) {
    // language[_TERRITORY][.codeset][@modifier]
    std::string_view l = locale.substr(0, locale.find_first_of(".@"));
    if (l.empty() || l == "C" || l == "POSIX") return "";
    for (const std::string& a : available)
        if (a == l) return a;
    const std::string_view lang = l.substr(0, l.find('_'));
    for (const std::string& a : available)
        if (std::string_view(a).substr(0, a.find('_')) == lang) return a;
    return "";
}

std::string FromEnvironment(const std::vector<std::string>& available, const char* (*env)(const char*)) {
    auto get = [&](const char* name) -> std::string_view {
        const char* v = env ? env(name) : std::getenv(name);
        return v ? std::string_view(v) : std::string_view();
    };
    std::string_view locale;
    // The first variable that is not empty decides; an empty one counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = get(name);
        if (!locale.empty()) break;
    }
    // As gettext does: LANGUAGE's list counts unless the locale itself is C.
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    if (!locale.empty() && base != "C" && base != "POSIX") {
        std::string_view list = get("LANGUAGE");
        while (!list.empty()) {
            const size_t colon = list.find(':');
            const std::string m = Match(list.substr(0, colon), available);
            if (!m.empty()) return m;
            // English needs no catalogue, so reaching it ends the search. With "fr:en:de" and only
            // German available the answer is English, because the user ranks it above German.
            if (list.substr(0, colon).substr(0, 2) == "en") return "";
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    return Match(locale, available);
}

// Takes effect at the next Use; the catalogue in force stays.
void SetLocaleDirs(std::vector<std::filesystem::path> dirs, std::string domain) {
    std::lock_guard lock(S().mutex);
    S().dirs = std::move(dirs);
    S().domain = std::move(domain);
}

// Returns the code really in force, which is "en" after any failure.
std::string Use(const std::string& code) {
    if (code.empty() || code == "en") {
        UseCatalog("en", nullptr);
        return "en";
    }
    std::vector<std::filesystem::path> dirs;
    std::string domain;
    {
        // The lock covers only the copying. UseCatalog takes the same mutex, which is not
        // recursive, so holding it further would deadlock.
        std::lock_guard lock(S().mutex);
        dirs = S().dirs;
        domain = S().domain;
    }
    // The code becomes a directory name, so separators and dots are refused: "de_AT" passes,
    // "../x" does not. A refused code searches no directory and ends at the warning below.
    const bool plain = !code.empty() && code.find_first_of("/\\.") == std::string::npos;
    for (const auto& dir : plain ? dirs : std::vector<std::filesystem::path>{}) {
        const std::filesystem::path file = dir / code / "LC_MESSAGES" / (domain + ".mo");
        std::error_code ec;
        // With the error code, a path that cannot be examined is skipped instead of throwing.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        const auto bytes = ReadFile(file);
        // Stands when reading fails; a failed Parse replaces it with its own reason.
        std::string why = "cannot be read";
        std::optional<Catalog> c = bytes ? Catalog::Parse(*bytes, &why) : std::nullopt;
        // A broken file ends the search; later directories are not tried.
        if (!c) {
            Log::Warn("Language {}: {} {}; the game is in English", code, file.string(), why);
            UseCatalog("en", nullptr);
            return "en";
        }
        UseCatalog(code, std::make_shared<const Catalog>(std::move(*c)));
        return code;
    }
    Log::Warn("Language \"{}\" is not one the game has; the game is in English", code);
    UseCatalog("en", nullptr);
    return "en";
}

std::string Current() {
    std::lock_guard lock(S().mutex);
    return S().code;
}

// Both change under one lock, so the code and the catalogue always belong together. The old
// catalogue lives on until its last reader lets go.
void UseCatalog(std::string code, std::shared_ptr<const Catalog> catalog) {
    std::lock_guard lock(S().mutex);
    S().code = std::move(code);
    S().catalog = std::move(catalog);
}

std::string Tr(std::string_view msgid) {
    const auto c = CurrentCatalog();
    const std::string* t = c ? c->Find(msgid) : nullptr;
    // Copied out while c still holds the catalogue.
    return t ? *t : std::string(msgid);
}

std::string TrN(std::string_view singular, std::string_view plural, long long n) {
    const auto c = CurrentCatalog();
    // The form follows the size without the sign, so -1 is singular.
    const unsigned long un = static_cast<unsigned long>(n < 0 ? -n : n);
    const std::string* t = c ? c->FindPlural(singular, un) : nullptr;
    return t ? *t : std::string(un == 1 ? singular : plural);
}

// Goes over the text once and never rescans what it inserted, so a value containing "{name}"
// appears as it is. Unknown placeholders are copied unchanged.
std::string Fill(std::string_view text, const std::vector<std::pair<std::string_view, std::string>>& values) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        bool filled = false;
        if (text[i] == '{') {
            for (const auto& [name, value] : values) {
                // The closing brace must follow the name directly, so the name "n" does not match
                // "{name}". For "{n} left" with n = "3", "3" is written and i moves on by 3.
                if (text.substr(i + 1, name.size()) == name && i + 1 + name.size() < text.size() &&
                    text[i + 1 + name.size()] == '}') {
                    out += value;
                    i += name.size() + 2;
                    filled = true;
                    break;
                }
            }
        }
        if (!filled) out += text[i++];
    }
    return out;
}

}  // namespace I18n

}  // namespace engine
