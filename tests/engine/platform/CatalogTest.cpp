// The catalogue reader: .mo files of either byte order, plural rules, the locale's choice and a
// malformed file named as such.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Catalog.h"

namespace engine {
namespace {

// A .mo file as msgfmt lays it out: header, the two tables of (length, offset), then the strings.
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false) {
    std::string out;
    // Each byte is picked by its shift, so the result doesn't depend on the machine's own byte
    // order: 0x950412de becomes de 12 04 95 when little-endian and 95 04 12 de when big-endian.
    auto word = [&](std::uint32_t w) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((w >> (8 * (bigEndian ? 3 - i : i))) & 0xff);
    };
    const auto n = static_cast<std::uint32_t>(entries.size());
    // The header is seven words, 28 bytes, and a table entry is two words, 8 bytes. With one entry
    // the tables start at 28 and 36 and the strings at 44.
    const std::uint32_t orig = 28, trans = orig + 8 * n;
    std::uint32_t at = trans + 8 * n;
    word(0x950412de);
    word(0);
    word(n);
    word(orig);
    word(trans);
    // A hash table of size zero, so the offset after it has nothing to point to and simply gives
    // the start of the strings.
    word(0);
    word(at);
    std::string strings;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> o, t;
    // Offsets count from the start of the file, so each is taken before its string is appended.
    // The length leaves out the closing NUL but includes a NUL between plural forms.
    for (const auto& [id, tr] : entries) {
        o.emplace_back(static_cast<std::uint32_t>(id.size()), at + static_cast<std::uint32_t>(strings.size()));
        strings += id + '\0';
    }
    for (const auto& [id, tr] : entries) {
        t.emplace_back(static_cast<std::uint32_t>(tr.size()), at + static_cast<std::uint32_t>(strings.size()));
        strings += tr + '\0';
    }
    // Length goes before offset, and originals before translations, to match the table positions
    // already written in the header.
    for (auto [len, off] : o) word(len), word(off);
    for (auto [len, off] : t) word(len), word(off);
    return out + strings;
}

// 21 gives 0; 11 is barred from the first branch by n%100 and falls to 2; 22 gives 1; 12 ends in 2
// but lies between 10 and 20, so it gives 2.
const char* kRussianRule = "n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2";

TEST(Catalog, ReadsTextsAndPluralFormsInEitherByteOrder) {
    using namespace std::string_literals;
    // The s suffix keeps the NULs that separate plural forms; a plain literal would be cut at the
    // first one. The entry with the empty id carries the header, where the plural rule is found.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"", "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=3; plural=("s + kRussianRule + ");\n"},
        {"+{n} KEY\0+{n} KEYS"s, "+{n} КЛЮЧ\0+{n} КЛЮЧА\0+{n} КЛЮЧЕЙ"s},
        {"SETTINGS", "НАСТРОЙКИ"},
    };
    for (bool big : {false, true}) {
        std::string why;
        const auto c = Catalog::Parse(MoFile(entries, big), &why);
        ASSERT_TRUE(c) << why;
        EXPECT_EQ(c->pluralCount(), 3);
        ASSERT_NE(c->Find("SETTINGS"), nullptr);
        EXPECT_EQ(*c->Find("SETTINGS"), "НАСТРОЙКИ");
        EXPECT_EQ(c->Find("SHOP"), nullptr);
        const std::map<unsigned long, std::string> forms = {{1, "+{n} КЛЮЧ"}, {2, "+{n} КЛЮЧА"}, {5, "+{n} КЛЮЧЕЙ"},
                                                            {11, "+{n} КЛЮЧЕЙ"}, {21, "+{n} КЛЮЧ"}, {22, "+{n} КЛЮЧА"}};
        for (const auto& [n, want] : forms) {
            // The lookup uses the singular alone, though the stored id is singular and plural
            // joined by a NUL.
            const std::string* got = c->FindPlural("+{n} KEY", n);
            ASSERT_NE(got, nullptr) << n;
            EXPECT_EQ(*got, want) << n;
        }
    }
}

TEST(Catalog, PluralRulesEvaluateAsC) {
    struct Case {
        const char* rule;
        std::vector<unsigned long> forms;  // for n = 0, 1, 2, 5, 11, 21, 101, 112
    };
    // In the last rule n=11 gives 11%10-1 = 0, negated to 1, times 3, plus 0 for the division: 3.
    // For n=0 the subtraction leaves a nonzero value, so the negation gives 0.
    const Case cases[] = {
        {"n != 1", {1, 0, 1, 1, 1, 1, 1, 1}},
        {"(n > 1)", {0, 0, 1, 1, 1, 1, 1, 1}},
        {kRussianRule, {2, 0, 1, 2, 2, 0, 0, 2}},
        {"n==1 ? 0 : n==2 ? 1 : (n>2 && n<7) ? 2 : (n>6 && n<11) ? 3 : 4", {4, 0, 1, 2, 4, 4, 4, 4}},  // Irish
        {"0", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"!(n % 10 - 1) * 3 + n / 0", {0, 3, 0, 0, 3, 3, 3, 0}},  // division by zero gives 0, not a crash
    };
    // The order must match the forms in every case above, and each case needs eight of them,
    // because the loop indexes both by the same i.
    const unsigned long ns[] = {0, 1, 2, 5, 11, 21, 101, 112};
    for (const Case& c : cases) {
        std::string why;
        const auto r = PluralRule::Parse(c.rule, &why);
        ASSERT_TRUE(r) << c.rule << ": " << why;
        for (size_t i = 0; i < std::size(ns); ++i) EXPECT_EQ(r->Index(ns[i]), c.forms[i]) << c.rule << " n=" << ns[i];
    }
    // In turn: a missing operand, an unclosed parenthesis, a ternary with no colon, an assignment,
    // a variable other than n, and nothing at all. Each must leave a reason as well as fail.
    for (const char* bad : {"n %", "(n == 1", "n ? 1", "n = 1", "m != 1", ""}) {
        std::string why;
        EXPECT_FALSE(PluralRule::Parse(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST(Catalog, AMalformedFileIsNamedNotRead) {
    using namespace std::string_literals;
    const std::string good = MoFile({{"A", "B"}});
    std::string pastEnd = good;
    // Byte 8 is the low byte of the little-endian count, so 1 becomes 127 and each table would
    // need 1016 bytes in a file of 48.
    pastEnd[8] = '\x7f';  // the count runs the tables past the end
    std::string badOffset = MoFile({{"A", "B"}});
    // The offset's low byte turns 44 into 255, beyond the 48 bytes, while the tables themselves
    // still fit.
    badOffset[28 + 4] = '\xff';  // the first string's offset
    // The 40 x's are longer than the 28-byte header, so the magic number is what fails, not the
    // length. The last two files are well formed and fail only on their header text.
    const std::pair<std::string, const char*> cases[] = {
        {"", "too short"},
        {std::string(40, 'x'), "wrong magic number"},
        {pastEnd, "past the end"},
        {badOffset, "outside the file"},
        {MoFile({{"", "Plural-Forms: nplurals=2; plural=n >;\n"}}), "Plural-Forms expression"},
        {MoFile({{"", "Plural-Forms: nplurals=0; plural=0;\n"}}), "nplurals=0"},
    };
    for (const auto& [bytes, message] : cases) {
        std::string why;
        EXPECT_FALSE(Catalog::Parse(bytes, &why)) << message;
        EXPECT_NE(why.find(message), std::string::npos) << why;
    }
}

const char* FakeEnv(const char* name);
std::map<std::string, std::string> gEnv;
// Like getenv, gives null for an unset name. The pointer leads into gEnv and holds only until the
// map is next assigned.
const char* FakeEnv(const char* name) {
    const auto it = gEnv.find(name);
    return it == gEnv.end() ? nullptr : it->second.c_str();
}

TEST(Catalog, TheLocaleChoosesAsGettextDoes) {
    const std::vector<std::string> shipped = {"en", "de", "fr", "es", "pt_BR", "ru"};
    struct Case {
        std::map<std::string, std::string> env;
        const char* want;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG; LANGUAGE is then a list of preferences over that
    // locale. A language with no shipped match gives an empty string.
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "pt_PT.UTF-8"}}, "pt_BR"},  // the only Portuguese
        {{{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
        {{{"LANG", "fr_CA@euro"}}, "fr"},
        {{{"LANG", "ja_JP.UTF-8"}}, ""},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "ru"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_ALL", "es_ES.UTF-8"}}, "es"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja:fr:de"}}, "fr"},  // the first shipped of the list
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_GB:fr"}}, "en"},  // English asked for first
        {{{"LANG", "C"}, {"LANGUAGE", "fr"}}, ""},                    // LANGUAGE does not count under C
        {{{"LANGUAGE", "fr"}}, ""},                                   // nor with no locale at all
        {{}, ""},
    };
    for (const Case& c : cases) {
        // Replacing the whole map keeps variables of an earlier case from leaking into this one.
        gEnv = c.env;
        EXPECT_EQ(I18n::FromEnvironment(shipped, FakeEnv), c.want) << (c.env.empty() ? "(none)" : c.env.begin()->second);
    }
}

TEST(Catalog, PlaceholdersAreFilledAfterTranslation) {
    using namespace std::string_literals;
    std::string why;
    auto c = Catalog::Parse(MoFile({{"", "Plural-Forms: nplurals=2; plural=(n > 1);\n"},
                                    {"LEVEL {n}", "NIVEAU {n}"},
                                    {"{a} of {b}\0{a} of {b}s"s, "{b} : {a}\0{b}s : {a}"s}}),
                            &why);
    ASSERT_TRUE(c) << why;
    // The catalogue is moved out of c, which must not be read afterwards. It stays in use for the
    // calls below until UseCatalog is called again.
    I18n::UseCatalog("fr", std::make_shared<const Catalog>(std::move(*c)));
    EXPECT_EQ(I18n::Fill(I18n::Tr("LEVEL {n}"), {{"n", "7"}}), "NIVEAU 7");
    EXPECT_EQ(I18n::Tr("SHOP"), "SHOP");  // missing: English
    // n > 1 is 1 for a count of 2, which picks the second form. The translation also swaps the
    // placeholders, so they must be filled by name, not by position.
    EXPECT_EQ(I18n::Fill(I18n::TrN("{a} of {b}", "{a} of {b}s", 2), {{"a", "1"}, {"b", "x"}}), "xs : 1");
    EXPECT_EQ(I18n::Fill(I18n::TrN("{a} of {b}", "{a} of {b}s", 1), {{"a", "1"}, {"b", "x"}}), "x : 1");
    // Every {n} is filled, while a name with no value and a brace that never closes stay as
    // written.
    EXPECT_EQ(I18n::Fill("{n} {m} {n} {x", {{"n", "1"}}), "1 {m} 1 {x");
    // Without a catalogue the English pair is chosen by whether the count is 1, so 0 takes the
    // plural, where the French rule above would take the singular. This also drops the test's
    // catalogue.
    I18n::UseCatalog("en", nullptr);
    EXPECT_EQ(I18n::TrN("{n} KEY", "{n} KEYS", 1), "{n} KEY");
    EXPECT_EQ(I18n::TrN("{n} KEY", "{n} KEYS", 0), "{n} KEYS");
    EXPECT_EQ(I18n::Use("../etc"), "en");  // no path out of the locale folders
}

}  // namespace
}  // namespace engine
