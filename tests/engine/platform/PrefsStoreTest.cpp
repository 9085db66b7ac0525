/*
 * Exercises the key-value store that keeps its settings in a SQLite file, from plain reads and
 * writes through crashes, locks and unusable files to damaged databases. Tests change values
 * through the store, flush or drop it, then look at the file by reopening it, through a separate
 * SQLite connection, or as raw bytes. Values read at once come from memory, while the file changes
 * when pending changes are committed, and many checks rest on that difference. The damage tests
 * first build a sound database, spoil chosen bytes, and then expect a copy of the old bytes plus a
 * working store.
 */
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/TempDir.h"
#include "tests/engine/platform/Files.h"
#include "tests/engine/platform/StoreCrash.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <functional>
#include <map>
#include <random>

namespace {

using engine::PrefsStore;
namespace fs = std::filesystem;

// A second, independent connection: what another process would find in the file.
class RawDb {
public:
    // Waits for the store's writer as another program would: its retry of a failed commit may
    // hold the file for a moment on a loaded machine.
    explicit RawDb(const fs::path& p) {
        EXPECT_EQ(sqlite3_open(p.c_str(), &db_), SQLITE_OK);
        // SQLite retries for up to ten seconds before it reports the file as busy.
        sqlite3_busy_timeout(db_, 10000);
    }
    ~RawDb() { sqlite3_close(db_); }
    // A failed ASSERT here returns from Exec alone; the calling test is marked as failed but runs
    // on.
    void Exec(const std::string& sql) {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    }
    // The condition is pasted into the SQL, so it must be a valid expression; the default "1" is
    // true for each row and counts the whole table. A statement that yields no row gives -1, which
    // no real count can equal.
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
    // For files that must open cleanly: the store has to be backed by the file and have nothing to
    // report.
    std::unique_ptr<PrefsStore> Open() {
        std::string message;
        auto s = PrefsStore::Open(file, &message);
        EXPECT_TRUE(s->persistent()) << message;
        EXPECT_EQ(message, "");
        return s;
    }

    engine::TempDir dir{"gv-platform"};
    // Must stay declared after dir, because members are initialised in order of declaration and
    // this path is built from it.
    fs::path file = dir / "prefs.sqlite";
};

TEST_F(PrefsStoreTest, FlushedValuesSurviveReopening) {
    // The length is given because the text holds a NUL after 25 characters; without it the string
    // would end there and the four letters behind it would go untested.
    const std::string tricky = std::string("x'); DROP TABLE prefs; --\0tail", 30);
    {
        auto s = Open();
        s->SetInt("sound", 0);
        // The lowest 32-bit value. It is written as a subtraction because 2147483648 does not fit
        // an int literal.
        s->SetInt("gold_earn", -2147483647 - 1);
        s->SetString("gamedata", "{\"userLevel\":7}");
        s->SetString(tricky, tricky);  // keys and values are bound, never spliced into SQL
        s->SetInt("gone", 5);
        ASSERT_TRUE(s->Flush());
        // The key is already in the file from the first flush, so the second one has to remove a
        // row, and overwrite the one for "sound", rather than just add new ones.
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

// A key holds one value of one kind. Asking for the other kind gives the caller's default, and
// setting the other kind replaces the value: after "yes" is stored, GetInt returns its default 3.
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
    // The temporary store dies at the end of this statement, so its destructor has written the
    // value before the next line opens the file again.
    Open()->SetInt("music", 0);
    EXPECT_EQ(Open()->GetInt("music", 1), 0);
}

TEST_F(PrefsStoreTest, CrashLosesOnlyWhatWasNotFlushed) {
    // The block runs in a child process, so its exit leaves the test itself alive to inspect the
    // file. Exit code 7 shows that the child got through all its writes.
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
    // The value 2 was set after the flush and died with the process; 1 is the last one that
    // reached the file.
    EXPECT_EQ(s->GetInt("count_day_active"), 1);
    EXPECT_EQ(s->GetString("gamedata"), "flushed");
    EXPECT_FALSE(s->HasKey("gold_spent"));
}

// Killed at random moments while it writes (bench/store_crash.cpp does thousands of kills).
// Seeds 2 and 27182 kill the writer before its first flush lands (a store with no record yet).
TEST_F(PrefsStoreTest, KilledWriterLosesNoReportedFlush) {
    struct Case {
        std::uint32_t seed;
        // The flush count must be greater than minFlushes, not equal to it, so that a run in which
        // the writer hardly got to work does not pass.
        int kills, minFlushes;
    };
    for (const Case c : {Case{19, 40, 40}, Case{2, 25, 12}, Case{27182, 25, 12}}) {
        SCOPED_TRACE(c.seed);
        // A file per seed, so that one case does not start from what another left behind.
        const fs::path f = dir / ("crash-" + std::to_string(c.seed) + ".sqlite");
        const gvtest::CrashStats stats = gvtest::RunStoreCrashes(f, c.kills, c.seed);
        EXPECT_EQ(stats.failures, 0) << stats.firstFailure;
        EXPECT_EQ(stats.kills, c.kills);
        EXPECT_GT(stats.flushes, c.minFlushes);
    }
}

TEST_F(PrefsStoreTest, OtherConnectionsSeeNothingBeforeFlushAndEverythingAfter) {
    auto s = Open();
    RawDb raw(file);
    // Two hundred unflushed changes stay in memory, so the other connection still counts zero
    // rows.
    for (int i = 0; i < 200; ++i) s->SetInt("key_" + std::to_string(i), i);
    EXPECT_EQ(raw.Count(), 0);
    ASSERT_TRUE(s->Flush());
    EXPECT_EQ(raw.Count(), 200);
    EXPECT_EQ(raw.Count("key = 'key_123' AND value = 123"), 1);
}

TEST_F(PrefsStoreTest, FailedFlushWritesNothingAndKeepsTheChanges) {
    auto s = Open();
    // A flushed value that the failing transaction will overwrite. Finding -1 in the file
    // afterwards proves that the write of k0 was rolled back, not merely that k7 is missing.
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
    // The failed changes are still pending and readable, so the caller need not set them again
    // before the next attempt.
    EXPECT_TRUE(s->dirty());
    EXPECT_EQ(raw.Count(), 1);
    EXPECT_EQ(raw.Count("key = 'k0' AND value = -1"), 1);
    EXPECT_EQ(s->GetInt("k7"), 7);
    raw.Exec("DROP TRIGGER refuse");
    ASSERT_TRUE(s->Flush());
    // Ten rows, not eleven: k0 is replaced in place and k1 to k9 are added.
    EXPECT_EQ(raw.Count(), 10);
    EXPECT_EQ(raw.Count("key = 'k0' AND value = 0"), 1);
}

// Another program holding a write lock on the file (a second copy of the game, a backup tool):
// the commit waits on the writer, not in the caller; the failure is said once and kept; the
// changes land whole once the lock goes.
TEST_F(PrefsStoreTest, ALockHeldByAnotherProgramDelaysTheCommitOnTheWriterUntilItGoes) {
    auto s = Open();
    s->SetInt("coins", 100);
    ASSERT_TRUE(s->Flush());
    RawDb other(file);
    // Holds the lock until the ROLLBACK below, so commits attempted in between cannot succeed.
    other.Exec("BEGIN EXCLUSIVE");
    engine::Log::Capture log;
    s->SetInt("coins", 400);
    s->SetString("gamedata", "{\"userDiamond\":400}");
    s->Commit();
    // The writer waits PrefsStore::kBusyWait for the lock: no attempt has ended when Commit returns.
    EXPECT_EQ(s->writeProblem(), "");
    EXPECT_TRUE(s->dirty());
    // Settle returns once the attempt has failed on the lock, so from here on the problem text and
    // the blocked state can be checked without racing the writer.
    EXPECT_FALSE(s->Settle());
    EXPECT_TRUE(s->blocked());
    EXPECT_NE(s->writeProblem().find("locked"), std::string::npos) << s->writeProblem();
    // A change made while the store is blocked joins those already waiting, and lands together
    // with them after the lock is gone.
    s->SetInt("gold_earn", 300);
    EXPECT_FALSE(s->Flush());
    EXPECT_EQ(s->GetInt("coins"), 400);
    // Counts the captured lines that mention the lock, each adding 0 or 1. It reads the log afresh
    // on each call, so the second use also covers the recovery.
    const auto held = [&] {
        int n = 0;
        for (const std::string& l : log.lines()) n += l.find("locked by another program") != std::string::npos;
        return n;
    };
    EXPECT_EQ(held(), 1) << "said once, not at every attempt";
    EXPECT_TRUE(log.Contains(file.string()));
    other.Exec("ROLLBACK");
    // No value is set again here: the pending changes alone must reach the file, and success
    // clears both the blocked state and the problem text.
    ASSERT_TRUE(s->Settle());
    EXPECT_FALSE(s->dirty());
    EXPECT_FALSE(s->blocked());
    EXPECT_EQ(s->writeProblem(), "");
    EXPECT_EQ(other.Count("key = 'coins' AND value = 400"), 1);
    EXPECT_EQ(other.Count("key = 'gold_earn' AND value = 300"), 1);
    EXPECT_EQ(other.Count("key = 'gamedata'"), 1);
    EXPECT_EQ(held(), 1);
}

// Files that cannot serve as the store: each must be named in the message and left exactly as found.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;  // builds the bad thing at the store's path
    const char* why;                            // expected in the message
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

// Builds a database through SQLite directly, so the caller chooses schema and page size instead of
// PrefsStore. Closing the connection before returning lets the caller read or alter the bytes of
// the file.
void MakeDatabase(const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

const BadFile kBadFiles[] = {
    {"RandomBytes",
     [](const fs::path& p) {
         // A fixed seed gives the same bytes on each run, so a failure can be repeated.
         std::mt19937 rng(42);
         std::string bytes(4096, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         gvtest::WriteFile(p, bytes);
     },
     "is not a SQLite database"},
    {"TextFile", [](const fs::path& p) { gvtest::WriteFile(p, "sound=1\nmusic=0\n"); }, "is not a SQLite database"},
    {"TruncatedHeader", [](const fs::path& p) { gvtest::WriteFile(p, std::string("SQLite format 3\0", 16)); },
     "is not a SQLite database"},
    {"OtherProgramsDatabase", [](const fs::path& p) { MakeDatabase(p, "CREATE TABLE scores (name TEXT, points INT);"); },
     "another program"},
    {"FolderInItsPlace", [](const fs::path& p) { fs::create_directories(p); }, "is a folder"},
};

class PrefsStoreBadFileTest : public testing::TestWithParam<BadFile> {};

TEST_P(PrefsStoreBadFileTest, IsReportedByNameAndLeftUntouched) {
    engine::TempDir dir{"gv-platform"};
    const fs::path file = dir / "prefs.sqlite";
    GetParam().make(file);
    // One of the cases is a folder, which has no bytes to compare; for that one the check at the
    // end is that nothing was put inside it.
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
        // Without a file behind it, a flush has nothing to write and still counts as success, so
        // callers need no special case.
        EXPECT_TRUE(s->Flush());
    }
    // Compared after the block, when the store has been destroyed, so a write from its destructor
    // would show up too.
    if (isFile) {
        EXPECT_EQ(gvtest::ReadFile(file), before);
    } else {
        EXPECT_TRUE(fs::is_empty(file));
    }
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite-journal"));
}

// The names become part of the test names, where GoogleTest accepts letters, digits and
// underscores only, and they must be unique within the table.
INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreBadFileTest, testing::ValuesIn(kBadFiles),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PrefsStoreOpen, FolderThatCannotBeMadeIsReported) {
    engine::TempDir dir{"gv-platform"};
    // A regular file takes the place of the parent folder, so creating that folder has to fail.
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
    engine::TempDir dir{"gv-platform"};
    const fs::path nested = dir / "a" / "b" / "prefs.sqlite";
    EXPECT_TRUE(PrefsStore::Open(nested)->persistent());
    const fs::path empty = dir / "empty.sqlite";
    // SQLite treats a file of zero bytes as a new, empty database, so it must not be rejected like
    // the text file or the bare header.
    gvtest::WriteFile(empty, "");
    auto s = PrefsStore::Open(empty);
    EXPECT_TRUE(s->persistent());
    s->SetInt("x", 1);
    EXPECT_TRUE(s->Flush());
    // The first store is still open here, so the value read can only come from its flush and not
    // from its destructor.
    EXPECT_EQ(PrefsStore::Open(empty)->GetInt("x"), 1);
}

TEST(PrefsStoreOpen, EmptyPathIsRefusedRatherThanATemporaryDatabase) {
    engine::Log::Capture log;
    std::string message;
    // SQLite itself would accept an empty name and open a temporary database that vanishes on
    // close, so saves would seem to work and then be lost.
    EXPECT_FALSE(PrefsStore::Open("", &message)->persistent());
    EXPECT_NE(message.find("is not a file name"), std::string::npos) << message;
}

TEST(PrefsFacade, CallsReachTheBoundStoreAndUnboundIsMemoryOnly) {
    auto store = PrefsStore::InMemory();
    EXPECT_FALSE(store->persistent());
    // Bind gets a plain pointer while the test keeps ownership, so the store must be unbound
    // before it is destroyed.
    engine::Prefs::Bind(store.get());
    engine::Prefs::SetInt("sound", 0);
    engine::Prefs::SetString("gamedata", "{}");
    EXPECT_EQ(store->GetInt("sound", 1), 0);
    EXPECT_TRUE(engine::Prefs::HasKey("gamedata"));
    EXPECT_TRUE(engine::Prefs::Flush());
    engine::Prefs::DeleteKey("gamedata");
    EXPECT_FALSE(store->HasKey("gamedata"));

    engine::Prefs::Bind(nullptr);
    // With nothing bound, calls go to a different, memory-only store. The write of 1 below must
    // therefore leave the 0 in the formerly bound store alone.
    EXPECT_NE(&engine::Prefs::Current(), store.get());
    EXPECT_FALSE(engine::Prefs::Current().persistent());
    engine::Prefs::SetInt("sound", 1);
    EXPECT_EQ(store->GetInt("sound", 1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("sound"), 1);
    // Takes the key out of the memory-only store again, so that it is not left there for code that
    // runs later in the process.
    engine::Prefs::DeleteKey("sound");
}


// ---------------------------------------------------------------------------------------------
// Damaged stores: the bytes are kept aside, what can be read carries over, the game saves again.

// A store as the game leaves it, made through PrefsStore itself.
const std::map<std::string, std::string> kSaved = {
    {"gamedata", "{\"userGold\":0,\"userTicket\":0,\"userDiamond\":480,\"userLevel\":23}"},
    {"count_day_active", "12"},
    {"curr_level_complete", "22"},
    {"gold_earn", "3150"},
    {"sound", "1"},
};

// Saves "gamedata" as text and the other entries of kSaved as integers, then adds text keys
// numbered from 0: extraKeys of 40 gives key_0 to key_39. The flush is checked here, and the store
// is closed on return, so the caller may edit the file's bytes.
void MakeStore(const fs::path& p, int extraKeys = 0) {
    auto s = PrefsStore::Open(p);
    for (const auto& [k, v] : kSaved) {
        if (k == "gamedata") s->SetString(k, v);
        else s->SetInt(k, std::stoi(v));
    }
    for (int i = 0; i < extraKeys; ++i) s->SetString("key_" + std::to_string(i), "value_" + std::to_string(i));
    ASSERT_TRUE(s->Flush());
}

// The bytes of a b-tree's page: the table's or its index's.
struct Page {
    // Half open: end is one past the last byte. Both stay 0 when the tree was not found, so no
    // offset can pass FlipKey's test against end.
    size_t begin = 0, end = 0;
};
// Finds the root page of the table or of its index, which holds the whole tree only while the tree
// is small enough for one page. SQLite numbers pages from 1: root page 3 with pages of 4096 bytes
// gives the range 8192 to 12288.
Page PageOf(const fs::path& p, const std::string& type) {
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                            "WHERE tbl_name = 'prefs' AND type = '" + type + "'").c_str(), -1, &st, nullptr);
    Page page;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const auto size = static_cast<size_t>(sqlite3_column_int(st, 1));
        page.begin = static_cast<size_t>(sqlite3_column_int(st, 0) - 1) * size;
        page.end = page.begin + size;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return page;
}

// Gives the first column of the first row, or "(error)" when the statement cannot be prepared or
// run. The connection is read-only, so looking at a damaged file cannot change it.
std::string Pragma(const fs::path& p, const char* pragma) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string out = "(error)";
    if (sqlite3_prepare_v2(db, pragma, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Flips the low bit of the last letter of `key` where the given b-tree holds it.
void FlipKey(const fs::path& p, const std::string& type, const std::string& key) {
    const Page page = PageOf(p, type);
    std::string bytes = gvtest::ReadFile(p);
    // The search runs on to the end of the file, so the next line also checks that the hit lies
    // inside the wanted page and not in the other tree.
    const size_t at = bytes.find(key, page.begin);
    ASSERT_TRUE(at != std::string::npos && at < page.end) << key << " not in the " << type << "'s page";
    // One bit changes and the length stays the same, so the page's layout remains valid and just
    // the key differs: the final "a" (0x61) becomes 0x60.
    bytes[at + key.size() - 1] ^= 1;
    gvtest::WriteFile(p, bytes);
}

struct Damage {
    const char* name;
    // Builds a store at the path and then spoils it. A failed ASSERT inside leaves this function
    // alone, so the test has to look for it afterwards.
    std::function<void(const fs::path&)> make;
    size_t minRecovered;  // of the values kSaved and the extra keys put in the file
    bool recordIntact;    // "gamedata" reads back as saved
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

const Damage kDamages[] = {
    // quick_check passes this one: only the full check sees the table and its index disagree.
    {"KeyChangedInTheTable",
     [](const fs::path& p) {
         // The index still holds the true key while the table has the changed one. The whole of
         // kSaved is expected back, so recovery cannot rely on the table's keys alone.
         MakeStore(p);
         FlipKey(p, "table", "gamedata");
         ASSERT_EQ(Pragma(p, "PRAGMA quick_check"), "ok");
         ASSERT_NE(Pragma(p, "PRAGMA integrity_check"), "ok");
     },
     kSaved.size(), true},
    {"KeyChangedInTheIndex",
     [](const fs::path& p) {
         // The reverse case: the table is right and the index is wrong.
         MakeStore(p);
         FlipKey(p, "index", "gamedata");
         ASSERT_NE(Pragma(p, "PRAGMA integrity_check"), "ok");
     },
     kSaved.size(), true},
    // One leaf page of a large table overwritten: its rows are lost, the others carry over.
    {"LeafPageOverwritten",
     [](const fs::path& p) {
         // The page size has to be set before the first table is created. Small pages spread the
         // 500 rows over many leaves, so that spoiling one loses few of them.
         MakeDatabase(p, "PRAGMA page_size=1024; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 500)"
                         "INSERT INTO prefs SELECT 'key_' || i, 'value_' || i FROM n;");
         std::string bytes = gvtest::ReadFile(p);
         // Integer division rounds the offset down to the start of its page: 5000 / 1024 * 1024 is
         // 4096. A row here takes about 24 bytes, so the page holds some 42 of them, and the 450
         // expected back allow for their loss.
         const size_t page = bytes.find("value_250") / 1024 * 1024;
         for (size_t i = page; i < page + 1024; ++i) bytes[i] = static_cast<char>(0xA5);
         gvtest::WriteFile(p, bytes);
     },
     450, false},
    // The schema page itself: nothing can be read, the bytes are still kept.
    {"SchemaPageOverwritten",
     [](const fs::path& p) {
         MakeStore(p, 40);
         std::string bytes = gvtest::ReadFile(p);
         // The first 100 bytes are SQLite's file header. They stay, so the file still presents
         // itself as a database and is handled as damaged, not refused as a foreign file.
         for (size_t i = 100; i < 4096; ++i) bytes[i] = static_cast<char>(0x5A);
         gvtest::WriteFile(p, bytes);
     },
     0, false},
};

class PrefsStoreDamageTest : public testing::TestWithParam<Damage> {};

TEST_P(PrefsStoreDamageTest, IsCopiedAsideAndWhatCanBeReadCarriesOver) {
    engine::TempDir dir{"gv-platform"};
    const fs::path file = dir / "prefs.sqlite";
    GetParam().make(file);
    // Stops when the damage could not be made as intended; the checks below would otherwise judge
    // a sound store.
    if (HasFatalFailure()) return;
    const std::string damaged = gvtest::ReadFile(file);
    size_t recovered = 0;
    {
        engine::Log::Capture log;
        std::string message;
        auto s = PrefsStore::Open(file, &message);
        EXPECT_TRUE(s->persistent()) << message;
        // One line for the whole repair, the same text the caller gets, without line breaks and
        // naming both the file and the copy.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], message);
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find("is damaged"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_NE(message.find(PrefsStore::DamagedCopy(file, 1).string()), std::string::npos) << message;
        for (const auto& [k, v] : kSaved) recovered += s->HasKey(k);
        // Covers both numberings, from 0 in MakeStore and from 1 to 500 in the large table. Keys
        // the case never stored add 0.
        for (int i = 0; i <= 500; ++i) recovered += s->HasKey("key_" + std::to_string(i));
        EXPECT_GE(recovered, GetParam().minRecovered);
        if (GetParam().recordIntact) {
            EXPECT_EQ(s->GetString("gamedata"), kSaved.at("gamedata"));
            EXPECT_EQ(s->GetInt("gold_earn"), 3150);
        }
        // Recovery must leave a store that can be written, not just read; the reopened store below
        // looks for this key.
        s->SetInt("after", 1);
        EXPECT_TRUE(s->Flush());
    }
    // The copy must hold the bytes from before the repair, not those of the rebuilt database.
    EXPECT_EQ(gvtest::ReadFile(PrefsStore::DamagedCopy(file, 1)), damaged);
    EXPECT_EQ(Pragma(file, "PRAGMA integrity_check"), "ok");
    // The new store is sound: no message, no second copy, and it holds what carried over.
    engine::Log::Capture log;
    std::string message;
    auto s = PrefsStore::Open(file, &message);
    EXPECT_EQ(message, "");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(s->GetInt("after"), 1);
    if (GetParam().recordIntact) {
        EXPECT_EQ(s->GetString("gamedata"), kSaved.at("gamedata"));
    }
    // A sound store makes no further copy, and the file with the ".new" suffix must not remain
    // beside it.
    EXPECT_FALSE(fs::exists(PrefsStore::DamagedCopy(file, 2)));
    EXPECT_FALSE(fs::exists(file.string() + ".new"));
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreDamageTest, testing::ValuesIn(kDamages),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PrefsStoreDamage, EarlierCopiesAreKeptAndAnIdenticalOneIsReused) {
    engine::TempDir dir{"gv-platform"};
    const fs::path file = dir / "prefs.sqlite";
    MakeStore(file);
    FlipKey(file, "table", "gamedata");
    const std::string damaged = gvtest::ReadFile(file);
    // Number 1 is taken by different bytes and must not be overwritten. Number 2 already equals
    // the damaged file, so it serves as the copy and no number 3 appears.
    gvtest::WriteFile(PrefsStore::DamagedCopy(file, 1), "an older damaged store");
    // A run that stopped after copying but before replacing left this one.
    gvtest::WriteFile(PrefsStore::DamagedCopy(file, 2), damaged);
    engine::Log::Capture log;
    EXPECT_EQ(PrefsStore::Open(file)->GetString("gamedata"), kSaved.at("gamedata"));
    EXPECT_TRUE(log.Contains(PrefsStore::DamagedCopy(file, 2).string()));
    EXPECT_EQ(gvtest::ReadFile(PrefsStore::DamagedCopy(file, 1)), "an older damaged store");
    EXPECT_FALSE(fs::exists(PrefsStore::DamagedCopy(file, 3)));
}

TEST(PrefsStoreDamage, ReadOnlyDamagedStoreIsReadButLeftUntouched) {
    // Permission bits do not stop root, so the file would be writable and the case could not
    // arise.
    if (geteuid() == 0) GTEST_SKIP() << "root writes to read-only files";
    engine::TempDir dir{"gv-platform"};
    const fs::path file = dir / "prefs.sqlite";
    MakeStore(file);
    FlipKey(file, "table", "gamedata");
    const std::string damaged = gvtest::ReadFile(file);
    fs::permissions(file, fs::perms::owner_read);
    engine::Log::Capture log;
    std::string message;
    auto s = PrefsStore::Open(file, &message);
    // The store cannot be replaced in place, so the recovered values live in memory only, and no
    // copy is made because the original stays as it is.
    EXPECT_FALSE(s->persistent());
    EXPECT_NE(message.find("read-only"), std::string::npos) << message;
    EXPECT_EQ(s->GetString("gamedata"), kSaved.at("gamedata"));
    EXPECT_EQ(gvtest::ReadFile(file), damaged);
    EXPECT_FALSE(fs::exists(PrefsStore::DamagedCopy(file, 1)));
}

// ---------------------------------------------------------------------------------------------
// Values of every SQLite kind: read as they are, never offered as another kind, written back unchanged.

TEST_F(PrefsStoreTest, ValuesOfOtherKindsAreKeptAsTheyAre) {
    // Creates the file and its table. The temporary store is closed again before the other
    // connection writes to them.
    Open();
    {
        RawDb raw(file);
        raw.Exec("INSERT INTO prefs VALUES ('blob_json', CAST('{\"userLevel\":4}' AS BLOB)), ('blob_bin', x'00ff80fe'),"
                 "('empty_blob', x''), ('int', 42), ('big', 4294967296), ('small', -4294967296), ('real', 2.5),"
                 "('null', NULL)");
    }
    using K = PrefsStore::Value::Kind;
    const struct {
        const char* key;
        K kind;
        // The odd default -7 is not among the stored values, so getting it back shows that the
        // default was used.
        int asInt;              // GetInt(key, -7)
        const char* asString;   // GetString(key, "none")
    } cases[] = {
        {"blob_json", K::Blob, -7, "{\"userLevel\":4}"},  // text stored as a BLOB reads as text
        {"blob_bin", K::Blob, -7, "none"},
        {"empty_blob", K::Blob, -7, ""},
        {"int", K::Integer, 42, "none"},
        {"big", K::Integer, 2147483647, "none"},  // the nearest 32-bit value, not a wrapped one
        {"small", K::Integer, -2147483647 - 1, "none"},
        {"real", K::Real, -7, "none"},
        {"null", K::Null, -7, "none"},
    };
    std::map<std::string, PrefsStore::Value> before;
    {
        auto s = Open();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            // An ASSERT, because the next line dereferences the result of Get.
            ASSERT_TRUE(s->HasKey(c.key));
            EXPECT_EQ(s->Get(c.key)->kind, c.kind);
            EXPECT_EQ(s->GetInt(c.key, -7), c.asInt);
            EXPECT_EQ(s->GetString(c.key, "none"), c.asString);
            before[c.key] = *s->Get(c.key);
        }
        // Get keeps the full 64-bit number, although GetInt clamps the same value to 2147483647.
        EXPECT_EQ(s->Get("big")->integer, 4294967296);
        EXPECT_EQ(s->Get("real")->real, 2.5);
        // A copy under another key keeps the kind and the bytes.
        for (const auto& c : cases) s->Set(std::string("copy_") + c.key, *s->Get(c.key));
        s->SetInt("other", 1);
        ASSERT_TRUE(s->Flush());
    }
    auto s = Open();
    // Compares both the untouched originals and their copies after a flush and a reopen, so a
    // change of kind or bytes on the way to the file or back would show.
    for (const auto& [key, value] : before) {
        SCOPED_TRACE(key);
        EXPECT_EQ(s->Get(key), value);
        EXPECT_EQ(s->Get("copy_" + key), value);
    }
    RawDb raw(file);
    // Asks SQLite for the stored type, since a comparison made through PrefsStore alone could miss
    // a kind that is altered the same way in writing and in reading.
    EXPECT_EQ(raw.Count("key = 'copy_real' AND typeof(value) = 'real'"), 1);
    EXPECT_EQ(raw.Count("key = 'copy_empty_blob' AND typeof(value) = 'blob'"), 1);
    EXPECT_EQ(raw.Count("key = 'copy_null' AND value IS NULL"), 1);
}

TEST(PrefsStoreValue, TextIsTextOrABlobOfValidUtf8) {
    using V = PrefsStore::Value;
    // Fills the fields in order: kind, integer, real, then the bytes.
    auto blob = [](std::string b) { return V{V::Kind::Blob, 0, 0, std::move(b)}; };
    EXPECT_EQ(V::Str("\xff").text(), "\xff");  // stored as text: whatever it holds
    EXPECT_EQ(blob("h\xC3\xA9llo \xF0\x9F\x98\x80").text(), "h\xC3\xA9llo \xF0\x9F\x98\x80");
    // Truncated sequences, overlong forms, surrogates and code points past U+10FFFF are not valid
    // UTF-8, so such a BLOB has no text, even when it starts with plain letters.
    for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "ab\xE2\x82"})
        EXPECT_FALSE(blob(bad).text()) << testing::PrintToString(std::string(bad));
    EXPECT_FALSE(V::Int(3).text());
    // 4294967296 is 2 to the power of 32, one more than even an unsigned 32-bit number can hold.
    EXPECT_EQ(V::Int(4294967296).Describe(), "an integer beyond 32 bits");
    EXPECT_EQ(blob("abc").Describe(), "a BLOB of 3 bytes");
}

}  // namespace
