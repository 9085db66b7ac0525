// The language the game starts in: --lang, else the pick kept in the record, else the system's;
// an unknown one is English with one log line. Reads the build's compiled catalogues.
#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "game/data/Language.h"
#include "tests/game/data/DataTestEnv.h"

namespace gulliver {
namespace {

class LanguageTest : public testing::Test {
protected:
    void TearDown() override { engine::I18n::Use("en"); }
    gvtest::DataTestEnv env;
};

TEST_F(LanguageTest, ThePickIsKeptAcrossStartsAndTheFlagGoesBeforeIt) {
    StartLanguage("en");  // as the game starts: the catalogues' folders are found
    ASSERT_EQ(PickLanguage("ru"), "ru") << "no Russian catalogue in the build";
    EXPECT_EQ(Tr("SETTINGS"), "НАСТРОЙКИ");
    EXPECT_EQ(Fill(TrN("+{n} KEY", "+{n} KEYS", 5), {{"n", "5"}}), "+5 КЛЮЧЕЙ");
    env.Reopen();  // a new start, on the record read back from its file
    engine::I18n::Use("en");
    EXPECT_EQ(StartLanguage(""), "ru");
    EXPECT_EQ(StartLanguage("de"), "de");  // --lang, for this run only
    EXPECT_EQ(Tr("SETTINGS"), "EINSTELLUNGEN");
    EXPECT_EQ(engine::Prefs::GetString("language"), "ru");
    EXPECT_EQ(StartLanguage("pt_BR.UTF-8"), "pt_BR");  // a locale name is taken as its language
}

TEST_F(LanguageTest, AnUnknownLanguageIsEnglishWithOneLogLine) {
    struct Case {
        const char* flag;
        const char* saved;
        const char* line;
    };
    const Case cases[] = {
        {"xx", "", "Language \"xx\" is not one the game has; the game is in English"},
        {"", "klingon", "The saved language \"klingon\" is not one the game has"},
    };
    for (const Case& c : cases) {
        engine::Prefs::SetString("language", c.saved);
        env.log.Clear();
        EXPECT_EQ(StartLanguage(c.flag), "en") << c.flag;
        EXPECT_EQ(Tr("SETTINGS"), "SETTINGS");
        int said = 0;
        for (const std::string& l : env.log.lines()) said += l.find("anguage") != std::string::npos;
        EXPECT_EQ(said, 1) << c.flag;
        EXPECT_TRUE(env.log.Contains(c.line)) << c.flag;
    }
}

TEST_F(LanguageTest, ThePickerGoesThroughEveryLanguageAndBackToEnglish) {
    std::string code = "en";
    std::vector<std::string> seen;
    for (size_t i = 0; i < Languages().size(); ++i) {
        seen.push_back(code);
        code = NextLanguage(code);
    }
    EXPECT_EQ(code, "en");
    EXPECT_EQ(seen, LanguageCodes());
    EXPECT_EQ(NextLanguage("xx"), "en");
    EXPECT_EQ(LanguageName("ru"), "РУССКИЙ");
}

}  // namespace
}  // namespace gulliver
