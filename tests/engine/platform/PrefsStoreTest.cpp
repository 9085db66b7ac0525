#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <random>

namespace {

using engine::PrefsStore;
namespace fs = std::filesystem;

// A second, independent connection: what another process would find in the file.
class RawDb {
public:
    explicit RawDb(const fs::path& p) { EXPECT_EQ(sqlite3_open(p.c_str(), &db_), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db_); }
    void Exec(const std::string& sql) {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    }
    int Count(const std::string& where = "1") {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, ("SELECT count(*) FROM prefs WHERE " + where).c_str(), -1, &st, nullptr), SQLITE_OK);
        const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    }

private:
    sqlite3* db_ = nullptr;
};

class PrefsStoreTest : public testing::Test {
protected:
    std::unique_ptr<PrefsStore> Open() {
        std::string message;
        auto s = PrefsStore::Open(file, &message);
        EXPECT_TRUE(s->persistent()) << message;
        EXPECT_EQ(message, "");
        return s;
    }

    gvtest::TempDir dir;
    fs::path file = dir / "prefs.sqlite";
};

TEST_F(PrefsStoreTest, FlushedValuesSurviveReopening) {
    const std::string tricky = std::string("x'); DROP TABLE prefs; --\0tail", 30);
    {
        auto s = Open();
        s->SetInt("sound", 0);
        s->SetInt("gold_earn", -2147483647 - 1);
        s->SetString("gamedata", "{\"userLevel\":7}");
        s->SetString(tricky, tricky);  // keys and values are bound, never spliced into SQL
        s->SetInt("gone", 5);
        ASSERT_TRUE(s->Flush());
        s->DeleteKey("gone");
        s->SetInt("sound", 1);
        ASSERT_TRUE(s->Flush());
        EXPECT_FALSE(s->dirty());
    }
    auto s = Open();
    EXPECT_EQ(s->GetInt("sound", 9), 1);
    EXPECT_EQ(s->GetInt("gold_earn"), -2147483647 - 1);
    EXPECT_EQ(s->GetString("gamedata"), "{\"userLevel\":7}");
    EXPECT_EQ(s->GetString(tricky), tricky);
    EXPECT_FALSE(s->HasKey("gone"));
    EXPECT_EQ(s->GetInt("gone", -1), -1);
}

TEST_F(PrefsStoreTest, ReadsSeeWritesAtOnceAndKindsDoNotMix) {
    auto s = Open();
    EXPECT_FALSE(s->HasKey("rate"));
    EXPECT_EQ(s->GetInt("rate", 3), 3);
    s->SetInt("rate", 1);
    EXPECT_TRUE(s->HasKey("rate"));
    EXPECT_EQ(s->GetInt("rate"), 1);
    EXPECT_EQ(s->GetString("rate", "none"), "none");
    s->SetString("rate", "yes");
    EXPECT_EQ(s->GetInt("rate", 3), 3);
    EXPECT_EQ(s->GetString("rate"), "yes");
    s->DeleteKey("rate");
    EXPECT_FALSE(s->HasKey("rate"));
}

TEST_F(PrefsStoreTest, DestroyingTheStoreFlushes) {
    Open()->SetInt("music", 0);
    EXPECT_EQ(Open()->GetInt("music", 1), 0);
}

TEST_F(PrefsStoreTest, CrashLosesOnlyWhatWasNotFlushed) {
    EXPECT_EXIT(
        {
            auto s = PrefsStore::Open(file);
            s->SetInt("count_day_active", 1);
            s->SetString("gamedata", "flushed");
            s->Flush();
            s->SetInt("count_day_active", 2);
            s->SetInt("gold_spent", 50);
            std::_Exit(7);  // no destructor runs, as in a crash
        },
        testing::ExitedWithCode(7), "");
    auto s = Open();
    EXPECT_EQ(s->GetInt("count_day_active"), 1);
    EXPECT_EQ(s->GetString("gamedata"), "flushed");
    EXPECT_FALSE(s->HasKey("gold_spent"));
}

TEST_F(PrefsStoreTest, OtherConnectionsSeeNothingBeforeFlushAndEverythingAfter) {
    auto s = Open();
    RawDb raw(file);
    for (int i = 0; i < 200; ++i) s->SetInt("key_" + std::to_string(i), i);
    EXPECT_EQ(raw.Count(), 0);
    ASSERT_TRUE(s->Flush());
    EXPECT_EQ(raw.Count(), 200);
    EXPECT_EQ(raw.Count("key = 'key_123' AND value = 123"), 1);
}

TEST_F(PrefsStoreTest, FailedFlushWritesNothingAndKeepsTheChanges) {
    auto s = Open();
    s->SetInt("k0", -1);
    ASSERT_TRUE(s->Flush());
    RawDb raw(file);
    // Fails the write of k7, after k0..k6 have gone into the same transaction.
    raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'k7' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    for (int i = 0; i < 10; ++i) s->SetInt("k" + std::to_string(i), i);
    {
        engine::Log::Capture log;
        EXPECT_FALSE(s->Flush());
        EXPECT_TRUE(log.Contains(file.string()));
    }
    EXPECT_TRUE(s->dirty());
    EXPECT_EQ(raw.Count(), 1);
    EXPECT_EQ(raw.Count("key = 'k0' AND value = -1"), 1);
    EXPECT_EQ(s->GetInt("k7"), 7);
    raw.Exec("DROP TRIGGER refuse");
    ASSERT_TRUE(s->Flush());
    EXPECT_EQ(raw.Count(), 10);
    EXPECT_EQ(raw.Count("key = 'k0' AND value = 0"), 1);
}

// Files that cannot serve as the store: each must be named in the message and left exactly as found.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;  // builds the bad thing at the store's path
    const char* why;                            // expected in the message
};

void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

void MakeDatabase(const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

const BadFile kBadFiles[] = {
    {"RandomBytes",
     [](const fs::path& p) {
         std::mt19937 rng(42);
         std::string bytes(4096, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         gvtest::WriteFile(p, bytes);
     },
     "is not a SQLite database"},
    {"TextFile", [](const fs::path& p) { gvtest::WriteFile(p, "sound=1\nmusic=0\n"); }, "is not a SQLite database"},
    {"TruncatedHeader", [](const fs::path& p) { gvtest::WriteFile(p, std::string("SQLite format 3\0", 16)); },
     "is not a SQLite database"},
    {"DamagedDatabase",
     [](const fs::path& p) {
         MakeDatabase(p, "PRAGMA page_size=1024; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 500)"
                         "INSERT INTO prefs SELECT 'key_' || i, 'value_' || i FROM n;");
         std::string bytes = gvtest::ReadFile(p);
         for (size_t i = 1024 + 8; i < 3 * 1024; ++i) bytes[i] = static_cast<char>(0xA5);
         gvtest::WriteFile(p, bytes);
     },
     "is damaged"},
    {"OtherProgramsDatabase", [](const fs::path& p) { MakeDatabase(p, "CREATE TABLE scores (name TEXT, points INT);"); },
     "another program"},
    {"FolderInItsPlace", [](const fs::path& p) { fs::create_directories(p); }, "is a folder"},
};

class PrefsStoreBadFileTest : public testing::TestWithParam<BadFile> {};

TEST_P(PrefsStoreBadFileTest, IsReportedByNameAndLeftUntouched) {
    gvtest::TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    GetParam().make(file);
    const bool isFile = fs::is_regular_file(file);
    const std::string before = isFile ? gvtest::ReadFile(file) : "";
    {
        engine::Log::Capture log;
        std::string message;
        auto s = PrefsStore::Open(file, &message);
        EXPECT_FALSE(s->persistent());
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().why), std::string::npos) << message;
        EXPECT_TRUE(log.Contains(message));
        s->SetInt("sound", 0);
        EXPECT_EQ(s->GetInt("sound", 1), 0);  // the game goes on, in memory
        EXPECT_TRUE(s->Flush());
    }
    if (isFile) {
        EXPECT_EQ(gvtest::ReadFile(file), before);
    } else {
        EXPECT_TRUE(fs::is_empty(file));
    }
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite-journal"));
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreBadFileTest, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsStoreOpen, FolderThatCannotBeMadeIsReported) {
    gvtest::TempDir dir;
    gvtest::WriteFile(dir / "data", "a file where the folder should be");
    const fs::path file = dir / "data" / "prefs.sqlite";
    engine::Log::Capture log;
    std::string message;
    auto s = PrefsStore::Open(file, &message);
    EXPECT_FALSE(s->persistent());
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find("cannot be created"), std::string::npos) << message;
    EXPECT_EQ(gvtest::ReadFile(dir / "data"), "a file where the folder should be");
}

TEST(PrefsStoreOpen, MakesMissingFoldersAndAcceptsAnEmptyFile) {
    gvtest::TempDir dir;
    const fs::path nested = dir / "a" / "b" / "prefs.sqlite";
    EXPECT_TRUE(PrefsStore::Open(nested)->persistent());
    const fs::path empty = dir / "empty.sqlite";
    gvtest::WriteFile(empty, "");
    auto s = PrefsStore::Open(empty);
    EXPECT_TRUE(s->persistent());
    s->SetInt("x", 1);
    EXPECT_TRUE(s->Flush());
    EXPECT_EQ(PrefsStore::Open(empty)->GetInt("x"), 1);
}

TEST(PrefsStoreOpen, EmptyPathIsRefusedRatherThanATemporaryDatabase) {
    engine::Log::Capture log;
    std::string message;
    EXPECT_FALSE(PrefsStore::Open("", &message)->persistent());
    EXPECT_NE(message.find("is not a file name"), std::string::npos) << message;
}

TEST(PrefsFacade, CallsReachTheBoundStoreAndUnboundIsMemoryOnly) {
    auto store = PrefsStore::InMemory();
    EXPECT_FALSE(store->persistent());
    engine::Prefs::Bind(store.get());
    engine::Prefs::SetInt("sound", 0);
    engine::Prefs::SetString("gamedata", "{}");
    EXPECT_EQ(store->GetInt("sound", 1), 0);
    EXPECT_TRUE(engine::Prefs::HasKey("gamedata"));
    EXPECT_TRUE(engine::Prefs::Flush());
    engine::Prefs::DeleteKey("gamedata");
    EXPECT_FALSE(store->HasKey("gamedata"));

    engine::Prefs::Bind(nullptr);
    EXPECT_NE(&engine::Prefs::Current(), store.get());
    EXPECT_FALSE(engine::Prefs::Current().persistent());
    engine::Prefs::SetInt("sound", 1);
    EXPECT_EQ(store->GetInt("sound", 1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("sound"), 1);
    engine::Prefs::DeleteKey("sound");
}

}  // namespace
