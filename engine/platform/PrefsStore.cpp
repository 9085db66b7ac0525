#include "engine/platform/PrefsStore.h"

#include "engine/platform/Log.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};

// Checks the file itself before SQLite sees it; an empty string means "go on".
std::string CheckFile(const fs::path& file) {
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    // ENOTDIR: some parent is a file; the folder step below says which.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) return "cannot be inspected (" + ec.message() + ")";
    if (!fs::exists(st)) {
        const fs::path dir = file.parent_path();
        if (dir.empty()) return {};
        fs::create_directories(dir, ec);
        if (ec || !fs::is_directory(dir)) return "cannot be created: its folder " + dir.string() + " cannot be made (" +
                                              (ec ? ec.message() : std::string("not a folder")) + ")";
        return {};
    }
    if (fs::is_directory(st)) return "is a folder, not a file";
    if (!fs::is_regular_file(st)) return "is not a regular file";
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string("cannot be read (") + std::strerror(errno) + ")";
    std::array<char, 100> header{};
    in.read(header.data(), header.size());
    const auto got = in.gcount();
    if (got == 0) return {};  // an empty file is a new database to SQLite
    if (got < static_cast<std::streamsize>(header.size()) || std::string_view(header.data(), 16) != kSqliteMagic)
        return "is not a SQLite database";
    return {};
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string Why(sqlite3* db) {
    const int rc = sqlite3_extended_errcode(db);
    if ((rc & 0xff) == SQLITE_NOTADB) return "is not a SQLite database";
    if ((rc & 0xff) == SQLITE_CORRUPT) return "is damaged (" + std::string(sqlite3_errmsg(db)) + ")";
    return "cannot be read (" + std::string(sqlite3_errmsg(db)) + ")";
}

// Runs a one-row query; nullopt when it fails, an empty string when it has no row.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> out;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out = t ? t : "";
    } else if (rc == SQLITE_DONE) {
        out = "";
    }
    sqlite3_finalize(st);
    return out;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::InMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& file, std::string* message) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->path_ = file;
    auto fail = [&](const std::string& what) {
        store->Close();
        const std::string m = "Preference store " + file.string() + " " + what +
                              "; it is left untouched and nothing will be saved this run";
        Log::Error("{}", m);
        if (message) *message = m;
        return std::move(store);
    };
    if (message) message->clear();
    if (file.empty() || !file.has_filename()) return fail("is not a file name");

    if (std::string problem = CheckFile(file); !problem.empty()) return fail(problem);

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    store->db_ = db;
    if (rc != SQLITE_OK) return fail("cannot be opened (" + std::string(db ? sqlite3_errmsg(db) : "out of memory") + ")");
    sqlite3_busy_timeout(db, 2000);

    // Nothing below writes until the file has proved to be a sound store (or an empty database).
    const std::optional<std::string> check = QueryText(db, "PRAGMA quick_check");
    if (!check) return fail(Why(db));
    if (*check != "ok") return fail("is damaged (" + *check + ")");
    const std::optional<std::string> tables = QueryText(db, "SELECT count(*) FROM sqlite_schema");
    const std::optional<std::string> ours =
        QueryText(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    if (!tables || !ours) return fail(Why(db));
    const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
    if (ours->empty()) {
        if (*tables != "0") return fail("is a SQLite database of another program (it has no prefs table)");
        if (readOnly) return fail("is read-only");
    }

    if (!ours->empty()) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) != SQLITE_OK)
            return fail("has a prefs table of another shape (" + std::string(sqlite3_errmsg(db)) + ")");
        int step;
        while ((step = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!k) continue;
            const std::string key(k, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
            switch (sqlite3_column_type(st, 1)) {
                case SQLITE_INTEGER: store->values_[key] = static_cast<int>(sqlite3_column_int64(st, 1)); break;
                case SQLITE_TEXT: {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                    store->values_[key] = std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, 1)));
                    break;
                }
                default: break;  // not written by us; left in the file, not offered to the game
            }
        }
        sqlite3_finalize(st);
        if (step != SQLITE_DONE) {
            store->values_.clear();
            return fail(Why(db));
        }
        // The values stay readable; only saving is off.
        if (readOnly) return fail("is read-only");
    }

    // EXTRA (not just FULL) also syncs the folder after the journal is deleted: that deletion is the commit.
    if (!Exec(db, "PRAGMA journal_mode = DELETE") || !Exec(db, "PRAGMA synchronous = EXTRA") ||
        !Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)"))
        return fail("cannot be written (" + std::string(sqlite3_errmsg(db)) + ")");
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, &store->upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &store->erase_, nullptr) != SQLITE_OK)
        return fail("cannot be used (" + std::string(sqlite3_errmsg(db)) + ")");
    return store;
}

PrefsStore::~PrefsStore() {
    Flush();
    Close();
}

void PrefsStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool PrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

void PrefsStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
    it->second = value;
    pending_.insert_or_assign(std::string(key), std::optional<Value>(std::move(value)));
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

bool PrefsStore::Flush() {
    if (pending_.empty()) return true;
    if (!db_) {
        pending_.clear();
        return true;
    }
    auto abort = [&](const char* what) {
        Log::Error("Preference store {}: {} ({}); {} change(s) kept for the next flush", path_.string(), what,
                   std::string(sqlite3_errmsg(db_)), pending_.size());
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return false;
    };
    if (!Exec(db_, "BEGIN IMMEDIATE")) return abort("cannot start a write");
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* st = value ? upsert_ : erase_;
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const int* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(st, 2, *i);
            } else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_text(st, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) {
            const bool ok = abort("cannot write");
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            return ok;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (!Exec(db_, "COMMIT")) return abort("cannot commit");
    pending_.clear();
    return true;
}

}  // namespace engine
