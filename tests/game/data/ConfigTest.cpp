#include "game/data/Config.h"

#include <gtest/gtest.h>

#include "tests/game/data/DataTestEnv.h"

namespace {

using engine::Prefs;
using gulliver::Config;
using gulliver::DataUseInGame;
using Property = gulliver::RecordingAnalytics::Property;

class ConfigTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees another's stored keys or
    // recorded properties.
    gvtest::DataTestEnv env;
};

TEST_F(ConfigTest, CheckNewDayCountsDaysOfTheYear) {
    const struct Step {
        engine::LocalDateTime now;
        bool result;
        int dayStored;
        int count;
        bool reported;  // days_playing sent with count
    } steps[] = {
        {{2024, 3, 10, 9, 0, 0}, false, 70, 1, true},   // first run: counted, but not "new"
        {{2024, 3, 10, 23, 59, 0}, false, 70, 1, false}, // same day: nothing written
        {{2024, 3, 11, 0, 1, 0}, true, 71, 2, true},    // next day
        {{2025, 3, 12, 12, 0, 0}, false, 71, 2, false}, // day 71 of a later year: the same day
        {{2025, 12, 31, 12, 0, 0}, true, 365, 3, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dayStored);
        env.clock.SetLocal(s.now);
        env.analytics.properties.clear();
        EXPECT_EQ(Config::CheckNewDay(), s.result);
        EXPECT_EQ(Prefs::GetInt("day_check_active", -1), s.dayStored);
        EXPECT_EQ(Prefs::GetInt("count_day_active", 0), s.count);
        EXPECT_TRUE(env.OnDisk());
        if (s.reported) EXPECT_EQ(env.analytics.properties, (std::vector<Property>{{"days_playing", s.count}}));
        else EXPECT_TRUE(env.analytics.properties.empty());
    }
}

TEST_F(ConfigTest, SetCurrLevelCompleteKeepsTheHighest) {
    Config::SetCurrLevelComplete(7);
    Config::SetCurrLevelComplete(5);
    EXPECT_EQ(Config::GetCurrLevelComplete_Save_Now(), 7);
    EXPECT_EQ(Config::currLevelComplete, 7);
    EXPECT_TRUE(env.OnDisk());
    EXPECT_EQ(env.analytics.properties, (std::vector<Property>{{"level_reach", 7}}));
    EXPECT_TRUE(env.log.lines().empty());

    Config::SetCurrLevelComplete(0);
    EXPECT_TRUE(env.log.Contains("SetCurrentLevel fail : 0"));
    EXPECT_EQ(Config::GetCurrLevelComplete(), 7);

    // A fresh run starts from 0 in memory; the stored highest must not go down.
    env.Reopen();
    Config::currLevelComplete = 0;
    Config::SetCurrLevelComplete(3);
    EXPECT_EQ(Config::GetCurrLevelComplete_Save_Now(), 7);
    Config::SetCurrLevelComplete(8);
    EXPECT_EQ(Config::GetCurrLevelComplete_Save_Now(), 8);
    EXPECT_EQ(env.analytics.properties.back(), (Property{"level_reach", 8}));
}

TEST_F(ConfigTest, NegativeLevelIsLoggedAndRecordedOnlyAboveTheHighest) {
    Config::SetCurrLevelComplete(-3);
    EXPECT_TRUE(env.log.Contains("SetCurrentLevel fail : -3"));
    EXPECT_FALSE(Prefs::HasKey("curr_level_complete"));
    EXPECT_TRUE(env.analytics.properties.empty());
}

// The totals go to disk with the record's save that follows the payout or the purchase, in its
// transaction: never a counter of coins the record does not hold yet.
TEST_F(ConfigTest, CurrencyTotalsAddUpGoToDiskWithTheRecordAndReport) {
    Config::AddGoldEarn(250);
    EXPECT_TRUE(env.store->dirty());
    DataUseInGame::SaveData();
    EXPECT_TRUE(env.OnDisk());
    Config::AddGoldEarn(250);
    Config::AddGoldSpent(120);
    EXPECT_TRUE(env.store->dirty());
    DataUseInGame::SaveData();
    EXPECT_TRUE(env.OnDisk());
    env.Reopen();
    EXPECT_EQ(Prefs::GetInt("gold_earn"), 500);
    EXPECT_EQ(Prefs::GetInt("gold_spent"), 120);
    EXPECT_EQ(env.analytics.properties,
              (std::vector<Property>{{"total_earn", 250}, {"total_earn", 500}, {"total_spent", 120}}));
}

// Counters already at the top of the int range (a long life, or a value from elsewhere) stay there.
TEST_F(ConfigTest, CountersStopAtTheEndsOfTheIntRange) {
    Prefs::SetInt("count_day_active", 2147483647);
    // Adding 250 would give 2147483850, which is 203 past the top, so the total must stop at
    // 2147483647.
    Prefs::SetInt("gold_earn", 2147483600);
    Prefs::SetInt("gold_spent", -2147483647 - 1);
    Config::CheckNewDay();
    Config::AddGoldEarn(250);
    Config::AddGoldSpent(-5);  // a refund below the bottom
    EXPECT_EQ(Prefs::GetInt("count_day_active"), 2147483647);
    EXPECT_EQ(Prefs::GetInt("gold_earn"), 2147483647);
    EXPECT_EQ(Prefs::GetInt("gold_spent"), -2147483647 - 1);
}

TEST_F(ConfigTest, SwitchesAreStoredAndFlushed) {
    EXPECT_TRUE(Config::GetSound());
    EXPECT_TRUE(Config::GetMusic());
    EXPECT_FALSE(Config::GetRate());
    Config::SetSound(false);
    Config::SetMusic(false);
    Config::SetRate();
    EXPECT_TRUE(env.OnDisk());
    EXPECT_FALSE(Config::isSound);
    env.Reopen();
    Config::isSound = Config::isMusic = true;
    EXPECT_FALSE(Config::GetSound());
    EXPECT_FALSE(Config::GetMusic());
    EXPECT_FALSE(Config::isSound);
    EXPECT_TRUE(Config::GetRate());
    EXPECT_EQ(Prefs::GetInt("sound", -1), 0);
    EXPECT_EQ(Prefs::GetInt("rate", -1), 1);
}

// The limit itself is not wide: 1080/1920 is exactly 0.5625, 1080/1800 is 0.6 and 720/1600 is
// 0.45.
TEST_F(ConfigTest, WideScreenIsWiderThanNineBySixteen) {
    EXPECT_FALSE(Config::CheckWideScreen(1080, 1920));
    EXPECT_TRUE(Config::CheckWideScreen(1080, 1800));
    EXPECT_FALSE(Config::CheckWideScreen(720, 1600));
}

// The desktop settings: their defaults on a first start, and what the player set is read back
// after a restart (the store reopened from its file).
TEST_F(ConfigTest, TheDesktopSettingsKeepTheirDefaultsAndWhatThePlayerSetAcrossARestart) {
    EXPECT_EQ(Config::GetSoundVolume(), 100);
    EXPECT_EQ(Config::GetMusicVolume(), 100);
    EXPECT_TRUE(Config::GetVsync());
    EXPECT_FALSE(Config::GetReducedMotion());

    Config::SetSoundVolume(35);
    Config::SetMusicVolume(0);
    Config::SetVsync(false);
    Config::SetReducedMotion(true);
    EXPECT_TRUE(env.OnDisk()) << "each is committed as it is set";
    env.Reopen();
    EXPECT_EQ(Config::GetSoundVolume(), 35);
    EXPECT_EQ(Config::GetMusicVolume(), 0);
    EXPECT_FALSE(Config::GetVsync());
    EXPECT_TRUE(Config::GetReducedMotion());

    Config::SetSoundVolume(140);  // a slider never sends this; the store keeps the range all the same
    Config::SetMusicVolume(-5);
    EXPECT_EQ(Prefs::GetInt(Config::SOUND_VOLUME, -1), 100);
    EXPECT_EQ(Prefs::GetInt(Config::MUSIC_VOLUME, -1), 0);
    EXPECT_TRUE(env.log.lines().empty());
}

// A stored value out of its range (a hand-edited or damaged store) is not used: the default is,
// with one log line naming the key however often it is read, and the stored value is left alone.
TEST_F(ConfigTest, AStoredSettingOutOfRangeKeepsTheDefaultWithOneLogLine) {
    const struct Case {
        std::string_view key;
        int stored;
        int (*read)();
        int fallback;
    } cases[] = {
        {Config::SOUND_VOLUME, 101, [] { return Config::GetSoundVolume(); }, 100},
        {Config::MUSIC_VOLUME, -1, [] { return Config::GetMusicVolume(); }, 100},
        {Config::VSYNC, 2, [] { return int{Config::GetVsync()}; }, 1},
        {Config::REDUCED_MOTION, 7, [] { return int{Config::GetReducedMotion()}; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        env.log.Clear();
        Prefs::SetInt(c.key, c.stored);
        for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(c.read(), c.fallback);
        const auto lines = env.log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(std::string(c.key)), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(std::to_string(c.stored)), std::string::npos) << lines[0];
        EXPECT_EQ(Prefs::GetInt(c.key, 0), c.stored) << "the player's store is not overwritten by a read";
    }
}

}  // namespace
