#include "game/data/DataUseInGame.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/game/data/DataTestEnv.h"

namespace {

using engine::Prefs;
using gulliver::DataUseInGame;
using gulliver::GameData;

class DataUseInGameTest : public testing::Test {
protected:
    gvtest::DataTestEnv env;
};

TEST_F(DataUseInGameTest, FirstRunLoadsTheDefaultRecordAndWritesNothing) {
    DataUseInGame::gameData.userLevel = 9;
    DataUseInGame::LoadData();
    EXPECT_EQ(DataUseInGame::gameData, GameData{});
    EXPECT_FALSE(Prefs::HasKey("gamedata"));
    EXPECT_TRUE(env.log.lines().empty());
}

TEST_F(DataUseInGameTest, SavedRecordSurvivesARestart) {
    DataUseInGame::gameData.userLevel = 12;
    DataUseInGame::gameData.listAdItem = {"1/4/2"};
    DataUseInGame::SaveData();
    EXPECT_TRUE(env.OnDisk());  // the save commits it
    env.Reopen();
    DataUseInGame::gameData = {};
    DataUseInGame::LoadData();
    EXPECT_EQ(DataUseInGame::gameData.userLevel, 12);
    EXPECT_EQ(DataUseInGame::gameData.listAdItem, std::vector<std::string>{"1/4/2"});
}

TEST_F(DataUseInGameTest, ResetNewItemClearsTheBarWithoutSaving) {
    DataUseInGame::gameData.currentNewItemID = 4;
    DataUseInGame::gameData.newItemProgress = 70;
    DataUseInGame::ResetNewItem();
    EXPECT_EQ(DataUseInGame::gameData.currentNewItemID, -1);
    EXPECT_EQ(DataUseInGame::gameData.newItemProgress, 0);
    EXPECT_FALSE(Prefs::HasKey("gamedata"));
}

// A damaged record must neither stop the game nor be lost: it is copied aside, durably, before
// the next save can overwrite it.
TEST_F(DataUseInGameTest, UnreadableRecordIsKeptAsideAndTheGameGoesOn) {
    struct Case {
        const char* text;
        int userLevel;    // after loading
        int userDiamond;
        const char* then;  // what the log says happens next
    };
    const char* const kNew = "the game goes on with a new record";
    const char* const kMembers = "those members start at their defaults";
    const Case cases[] = {
        {"{\"userLevel\":5,\"userDiam", 1, 0, kNew},                    // cut short
        {"[5]", 1, 0, kNew},                                            // not an object
        {"{\"userLevel\":\"5\",\"userDiamond\":80}", 1, 80, kMembers},   // one member of the wrong type
        {"{\"userLevel\":5,\"userDiamond\":4294967296}", 5, 0, kMembers},  // beyond 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Prefs::SetString("gamedata", c.text);
        Prefs::DeleteKey("gamedata_unreadable");
        Prefs::Flush();
        env.log.Clear();

        DataUseInGame::LoadData();
        EXPECT_EQ(DataUseInGame::gameData.userLevel, c.userLevel);
        EXPECT_EQ(DataUseInGame::gameData.userDiamond, c.userDiamond);
        ASSERT_EQ(env.log.lines().size(), 1u);
        EXPECT_NE(env.log.lines()[0].find("gamedata_unreadable"), std::string::npos) << env.log.lines()[0];
        EXPECT_NE(env.log.lines()[0].find(c.then), std::string::npos) << env.log.lines()[0];
        EXPECT_EQ(Prefs::GetString("gamedata"), c.text);  // untouched until the next save
        EXPECT_TRUE(env.OnDisk());

        DataUseInGame::SaveData();
        env.Reopen();
        EXPECT_EQ(Prefs::GetString("gamedata_unreadable"), c.text);
        EXPECT_EQ(Prefs::GetString("gamedata"), gulliver::ToJson(DataUseInGame::gameData));
    }
}

// A record stored as another kind of SQLite value (another tool, or damage) is kept aside as it
// was stored; a BLOB holding the record's text is the record.
TEST_F(DataUseInGameTest, RecordStoredAsAnotherKindIsKeptAsideAsItWas) {
    using V = engine::PrefsStore::Value;
    const struct {
        const char* name;
        V stored;
        int userLevel;  // after loading
        bool keptAside;
    } cases[] = {
        {"blob of the record's text", V{V::Kind::Blob, 0, 0, "{\"userLevel\":14,\"userDiamond\":9}"}, 14, false},
        {"blob of other bytes", V{V::Kind::Blob, 0, 0, std::string("\x00\xff\x7b", 3)}, 1, true},
        {"integer", V::Int(14), 1, true},
        {"integer beyond 32 bits", V::Int(1LL << 40), 1, true},
        {"real", V{V::Kind::Real, 0, 14.5, ""}, 1, true},
        {"null", V{}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteKey("gamedata_unreadable");
        Prefs::Set("gamedata", c.stored);
        Prefs::Flush();
        env.Reopen();
        env.log.Clear();

        DataUseInGame::LoadData();
        EXPECT_EQ(DataUseInGame::gameData.userLevel, c.userLevel);
        EXPECT_EQ(env.log.lines().size(), c.keptAside ? 1u : 0u);
        DataUseInGame::SaveData();
        env.Reopen();
        EXPECT_EQ(Prefs::GetString("gamedata"), gulliver::ToJson(DataUseInGame::gameData));
        if (!c.keptAside) {
            EXPECT_FALSE(Prefs::HasKey("gamedata_unreadable"));
            continue;
        }
        EXPECT_TRUE(env.log.Contains("kept under \"gamedata_unreadable\"")) << testing::PrintToString(env.log.lines());
        EXPECT_EQ(Prefs::Get("gamedata_unreadable"), c.stored);
    }
}

TEST_F(DataUseInGameTest, EarlierUnreadableRecordIsNotOverwrittenByALaterOne) {
    Prefs::SetString("gamedata", "first bad");
    DataUseInGame::LoadData();
    DataUseInGame::LoadData();  // the same text again: already kept
    DataUseInGame::SaveData();
    Prefs::SetString("gamedata", "{\"userLevel\":[]}");
    DataUseInGame::LoadData();
    env.Reopen();
    EXPECT_EQ(Prefs::GetString("gamedata_unreadable"), "first bad");
    EXPECT_EQ(Prefs::GetString("gamedata_unreadable_2"), "{\"userLevel\":[]}");
    EXPECT_FALSE(Prefs::HasKey("gamedata_unreadable_3"));
    EXPECT_TRUE(env.log.Contains("kept under \"gamedata_unreadable_2\""));
}

TEST_F(DataUseInGameTest, HolderSavesOnFocusLossOnly) {
    engine::Engine e;
    engine::NewObject("data")->AddComponent<DataUseInGame>();
    e.Step(1.0 / 60);
    DataUseInGame::gameData.currentKey = 2;  // a key pickup changes the record without saving
    e.SendApplicationFocus(true);
    EXPECT_FALSE(Prefs::HasKey("gamedata"));
    e.SendApplicationFocus(false);
    EXPECT_EQ(Prefs::GetString("gamedata"), gulliver::ToJson(DataUseInGame::gameData));
    EXPECT_NE(Prefs::GetString("gamedata").find("\"currentKey\":2"), std::string::npos);
}

TEST_F(DataUseInGameTest, SecondHolderDestroysTheFirstAndRegisters) {
    engine::Engine e;
    engine::GameObject* first = engine::NewObject("first");
    auto* a = first->AddComponent<DataUseInGame>();
    EXPECT_EQ(DataUseInGame::instance, a);
    engine::Ref<engine::GameObject> firstRef(first);
    auto* b = engine::NewObject("second")->AddComponent<DataUseInGame>();
    EXPECT_EQ(DataUseInGame::instance, b);
    e.Step(1.0 / 60);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(DataUseInGame::instance, b);
}

// isRate blocks the rate-us offer: only a run on a new day of the year may offer it.
TEST_F(DataUseInGameTest, IsRateFollowsTheNewDayCheckOnStart) {
    const struct {
        engine::LocalDateTime now;
        bool isRate;
    } runs[] = {
        {{2024, 3, 10, 9, 0, 0}, true},    // very first run
        {{2024, 3, 10, 18, 0, 0}, true},   // same day
        {{2024, 3, 11, 8, 0, 0}, false},   // next day
    };
    for (const auto& r : runs) {
        env.clock.SetLocal(r.now);
        engine::Engine e;
        engine::NewObject("data")->AddComponent<DataUseInGame>();
        e.Step(1.0 / 60);
        EXPECT_EQ(DataUseInGame::isRate, r.isRate);
    }
}

}  // namespace

namespace {

// In the game, analytics runs the new-day check in the loading scene, before the holder starts;
// the holder must still hear the run's answer, and a later holder (the next scene load) the
// same-day answer, so only the first play scene of a new day may offer the popup.
TEST_F(DataUseInGameTest, IsRateHearsTheRunsFirstNewDayAnswerWhoeverAskedFirst) {
    const struct Run {
        engine::LocalDateTime now;
        bool analyticsFirst;
        bool isRate;  // at the first holder start of the run; every later one sets it
    } runs[] = {
        {{2024, 3, 10, 9, 0, 0}, true, true},    // very first run
        {{2024, 3, 11, 8, 0, 0}, true, false},   // next day, analytics first
        {{2024, 3, 11, 9, 0, 0}, true, true},    // again that day
        {{2024, 3, 12, 8, 0, 0}, false, false},  // next day, the holder first
        {{2024, 3, 13, 8, 0, 0}, false, false},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.now.day);
        gulliver::Config::ForgetNewDay();  // a new run of the app
        DataUseInGame::isRate = false;
        env.clock.SetLocal(r.now);
        if (r.analyticsFirst) gulliver::Config::CheckNewDay();
        for (int load = 0; load < 2; ++load) {
            engine::Engine e;
            engine::NewObject("data")->AddComponent<DataUseInGame>();
            e.Step(1.0 / 60);
            EXPECT_EQ(DataUseInGame::isRate, load == 0 ? r.isRate : true) << "load " << load;
        }
        if (!r.analyticsFirst) {
            EXPECT_FALSE(gulliver::Config::CheckNewDay()) << "analytics asks after the holder";
        }
    }
}

}  // namespace
