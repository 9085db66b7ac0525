/*
 * Keeps preferences in an in-memory map and saves changes to a SQLite table. Open checks the file,
 * loads every value and, if the file is damaged, rebuilds it from what can be salvaged; when that
 * is impossible the store works in memory only. Changes gather in pending_, Commit moves them to
 * handed_ under the mutex, and Attempt writes them in one transaction, on a writer thread where
 * threads exist. The counters handedGen_ and writtenGen_ tell Settle and dirty whether everything
 * handed over is on disk.
 */
#include "engine/platform/PrefsStore.h"

#include "engine/platform/Log.h"

#include <fcntl.h>
#include <sqlite3.h>

#include "engine/platform/Storage.h"
#include "engine/platform/Threads.h"
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Value = PrefsStore::Value;

// The length is given because the magic's sixteenth byte is a NUL, which a view built from the
// bare literal would stop at.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// Reading a damaged table steps over at most this many rows it cannot read.
constexpr int kMaxSkippedRows = 1000;
constexpr int kMaxDamagedCopies = 1000;

// Checks the file itself before SQLite sees it; an empty string means "go on".
std::string CheckFile(const fs::path& file) {
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    // ENOTDIR: some parent is a file; the folder step below says which.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) return "cannot be inspected (" + ec.message() + ")";
    if (!fs::exists(st)) {
        const fs::path dir = file.parent_path();
        // A bare file name lives in the current folder, so there is nothing to make.
        if (dir.empty()) return {};
        // SQLite creates a missing file but not its missing folder.
        fs::create_directories(dir, ec);
        if (ec || !fs::is_directory(dir)) return "cannot be created: its folder " + dir.string() + " cannot be made (" +
                                              (ec ? ec.message() : std::string("not a folder")) + ")";
        return {};
    }
    if (fs::is_directory(st)) return "is a folder, not a file";
    // Turns away pipes and devices before the read below; opening a pipe with no writer would
    // block.
    if (!fs::is_regular_file(st)) return "is not a regular file";
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string("cannot be read (") + std::strerror(errno) + ")";
    std::array<char, 100> header{};
    in.read(header.data(), header.size());
    const auto got = in.gcount();
    if (got == 0) return {};  // an empty file is a new database to SQLite
    // A SQLite database begins with a 100-byte header, so a shorter file that is not empty is
    // refused even if its first 16 bytes match.
    if (got < static_cast<std::streamsize>(header.size()) || std::string_view(header.data(), 16) != kSqliteMagic)
        return "is not a SQLite database";
    return {};
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// A file with SQLite's header that SQLite cannot make sense of is a damaged store.
bool Corrupt(sqlite3* db) {
    // The low byte of an extended code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT. The
    // connection holds only its latest error, so this has to be asked before another call replaces
    // it.
    const int rc = sqlite3_extended_errcode(db) & 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

std::string Why(sqlite3* db) {
    if (Corrupt(db)) return std::string(sqlite3_errmsg(db));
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

// SQLite's first finding, on one line: the log gets one line per damaged store.
std::string OneLine(std::string s) {
    constexpr std::string_view kHeader = "*** in database main ***";
    if (s.starts_with(kHeader)) s.erase(0, kHeader.size());
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    const size_t b = s.find_first_not_of(' ');
    // When only spaces are left the result is empty; otherwise the leading ones go, including the
    // one made from the newline after the header.
    s.erase(0, b == std::string::npos ? s.size() : b);
    if (s.size() > 160) s = s.substr(0, 160) + "...";
    return s;
}

// The lead byte gives the number of continuation bytes, n, and the first bits of the code point;
// each continuation byte adds six more. E2 82 AC starts with n = 2 and cp = 0x2, becomes 0x82,
// then 0x20AC, which is above 0x800 and so not overlong. An empty string passes.
bool IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) { ++i; continue; }
        // C0 and C1 could only begin overlong forms, so they are left out here and the two-byte
        // case needs no range check further down.
        if (c >= 0xC2 && c <= 0xDF) n = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) n = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) n = 3, cp = c & 0x07;
        else return false;
        // The last continuation byte sits at i + n, so a sequence cut off by the end of the string
        // is refused before it is read.
        if (i + static_cast<size_t>(n) >= s.size()) return false;
        for (int k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(n) + 1;
    }
    return true;
}

Value ReadColumn(sqlite3_stmt* st, int col) {
    Value v;
    switch (sqlite3_column_type(st, col)) {
        case SQLITE_INTEGER: v = Value::Int(sqlite3_column_int64(st, col)); break;
        case SQLITE_FLOAT:
            v.kind = Value::Kind::Real;
            v.real = sqlite3_column_double(st, col);
            break;
        case SQLITE_TEXT: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            // The length comes from SQLite, not from a terminator, so text with a NUL inside is
            // kept whole. It is asked after sqlite3_column_text, which may convert the value and
            // change its size.
            v = Value::Str(std::string_view(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, col))));
            break;
        }
        case SQLITE_BLOB: {
            const auto* b = static_cast<const char*>(sqlite3_column_blob(st, col));
            v.kind = Value::Kind::Blob;
            // SQLite returns a null pointer for an empty BLOB; the value then keeps the Blob kind
            // with no bytes.
            if (b) v.bytes.assign(b, static_cast<size_t>(sqlite3_column_bytes(st, col)));
            break;
        }
        default: break;  // NULL
    }
    return v;
}

// SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so v must stay alive and
// unchanged until the statement has run and its bindings are cleared. The callers bind from a map
// they hold for that long.
int Bind(sqlite3_stmt* st, int i, const Value& v) {
    switch (v.kind) {
        case Value::Kind::Integer: return sqlite3_bind_int64(st, i, v.integer);
        case Value::Kind::Real: return sqlite3_bind_double(st, i, v.real);
        case Value::Kind::Text:
            return sqlite3_bind_text(st, i, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC);
        case Value::Kind::Blob:
            // An empty buffer would bind as NULL.
            if (v.bytes.empty()) return sqlite3_bind_zeroblob(st, i, 0);
            return sqlite3_bind_blob(st, i, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC);
        case Value::Kind::Null: return sqlite3_bind_null(st, i);
    }
    return SQLITE_MISUSE;
}

// ---------------------------------------------------------------------------------------------
// A damaged store: what can still be read, the copy kept aside, the new store in its place.

using ValueMap = std::map<std::string, Value, std::less<>>;

// Every value the table or its index still reaches. A row's key is stored twice, in the table and
// in the index; where damage changed one copy both keys are kept, so the right one is among them.
ValueMap Salvage(sqlite3* db) {
    struct Row {
        // Stays empty when the table's copy of the key is NULL; the value can still be recovered
        // under the key the index gives.
        std::optional<std::string> key;
        Value value;
    };
    std::map<std::int64_t, Row> rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid, key, value FROM prefs WHERE rowid > ?1 ORDER BY rowid", -1, &st, nullptr) ==
        SQLITE_OK) {
        std::int64_t after = INT64_MIN;
        // Each pass resumes after the last rowid reached. If rows 1 and 2 are read and row 3
        // fails, after goes from 2 to 3 and the next pass asks for rowid > 3. Rows already read
        // stay in the map.
        for (int skipped = 0; skipped <= kMaxSkippedRows; ++skipped) {
            sqlite3_bind_int64(st, 1, after);
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                after = sqlite3_column_int64(st, 0);
                Row& r = rows[after];
                if (sqlite3_column_type(st, 1) != SQLITE_NULL) {
                    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                    r.key = std::string(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
                }
                r.value = ReadColumn(st, 2);
            }
            // A statement must be reset before its parameter can be bound again for the next pass.
            sqlite3_reset(st);
            // The test for INT64_MAX also keeps the increment below from overflowing.
            if (rc == SQLITE_DONE || after == INT64_MAX) break;
            ++after;  // steps over the row that cannot be read
        }
    }
    sqlite3_finalize(st);

    std::vector<std::pair<std::string, std::int64_t>> indexed;
    const std::optional<std::string> index =
        QueryText(db, "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'prefs'");
    if (index && !index->empty()) {
        // INDEXED BY makes SQLite read the index, not the table. The index holds both the key and
        // the rowid, so this works even where the table's own pages are damaged.
        std::string sql = "SELECT key, rowid FROM prefs INDEXED BY \"";
        // Doubles any quote inside the name, as a quoted SQL identifier needs: a"b becomes a""b.
        for (char c : *index) sql += c == '"' ? std::string("\"\"") : std::string(1, c);
        sql += "\"";
        st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                if (k) indexed.emplace_back(std::string(k, static_cast<size_t>(sqlite3_column_bytes(st, 0))),
                                            sqlite3_column_int64(st, 1));
            }
        sqlite3_finalize(st);
    }

    ValueMap out;
    // Keys both copies agree on first, then what the index names, then what only the table does.
    for (const auto& [key, rowid] : indexed)
        if (auto it = rows.find(rowid); it != rows.end() && it->second.key == key) out.try_emplace(key, it->second.value);
    sqlite3_stmt* one = nullptr;
    // If this cannot be prepared, one stays null and the lookups below are skipped.
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE rowid = ?1", -1, &one, nullptr);
    // Suppose the index says "volume" for row 7 while the table says "volumf". The first loop
    // finds no agreement, this one stores the row's value under "volume", and the last loop adds
    // it under "volumf" too.
    for (const auto& [key, rowid] : indexed) {
        if (out.contains(key)) continue;
        if (auto it = rows.find(rowid); it != rows.end()) {
            out.emplace(key, it->second.value);
        } else if (one) {
            // The scan did not reach this row, but a direct search by rowid takes its own path
            // through the table and may still find it.
            sqlite3_bind_int64(one, 1, rowid);
            if (sqlite3_step(one) == SQLITE_ROW) out.emplace(key, ReadColumn(one, 0));
            sqlite3_reset(one);
        }
    }
    sqlite3_finalize(one);
    // try_emplace leaves earlier entries alone, so a key from the table cannot replace a value
    // already chosen through the index.
    for (const auto& [rowid, row] : rows)
        if (row.key) out.try_emplace(*row.key, row.value);
    return out;
}

// Forces a file's data to disk, or, for a folder, its entries; without the latter a rename can be
// lost in a power cut.
bool SyncPath(const fs::path& p, bool folder) {
    const int fd = ::open(p.c_str(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

fs::path Folder(const fs::path& file) { return file.parent_path().empty() ? fs::path(".") : file.parent_path(); }

bool SameContent(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // On failure file_size returns the largest value, so one failure makes the sizes differ. If
    // both fail the sizes match, and ec catches it.
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::vector<char> bx(1 << 16), by(1 << 16);
    while (x && y) {
        x.read(bx.data(), static_cast<std::streamsize>(bx.size()));
        y.read(by.data(), static_cast<std::streamsize>(by.size()));
        // The last block is usually short, so the byte counts are compared and only the bytes
        // actually read are looked at.
        if (x.gcount() != y.gcount() || !std::equal(bx.begin(), bx.begin() + x.gcount(), by.begin())) return false;
    }
    return !x.bad() && !y.bad() && x.eof() && y.eof();
}

// Copies the damaged file aside, durably, before anything replaces it; the copy's path, or
// nothing with the reason in *why.
std::optional<fs::path> KeepCopy(const fs::path& file, std::string* why) {
    std::error_code ec;
    fs::path copy;
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const fs::path p = PrefsStore::DamagedCopy(file, n);
        if (!fs::exists(p, ec)) {
            copy = p;
            break;
        }
        // Matching bytes mean this damage is already saved, so repeated starts with the same
        // damaged file do not pile up copies.
        if (SameContent(file, p)) return p;  // kept by an earlier run that stopped before replacing it
    }
    if (copy.empty()) {
        *why = "too many earlier copies";
        return std::nullopt;
    }
    // The final name appears only by rename, after the copy is synced and compared. A crash
    // halfway leaves a .part file, which the next try overwrites.
    const fs::path tmp = copy.string() + ".part";
    fs::copy_file(file, tmp, fs::copy_options::overwrite_existing, ec);
    if (ec || !SyncPath(tmp, false) || !SameContent(file, tmp)) {
        *why = ec ? ec.message() : "the copy does not match";
        // remove writes to ec as well, which is why the reason is stored first.
        fs::remove(tmp, ec);
        return std::nullopt;
    }
    fs::rename(tmp, copy, ec);
    if (ec) {
        *why = ec.message();
        fs::remove(tmp, ec);
        return std::nullopt;
    }
    // A journal SQLite could not roll back belongs with the damaged file, not with the new store.
    const fs::path journal = file.string() + "-journal";
    // Left under its old name, the journal could be taken for the new store's own and rolled back
    // into it.
    if (fs::exists(journal, ec)) fs::rename(journal, copy.string() + "-journal", ec);
    // Makes the renames durable before the caller puts a new store in the damaged file's place.
    SyncPath(Folder(file), true);
    return copy;
}

// Writes the values as a new store in file's place (through a temporary file and a rename, so
// a crash leaves either the damaged file or the whole new one).
bool Replace(const fs::path& file, const ValueMap& values, std::string* why) {
    const fs::path tmp = file.string() + ".new";
    std::error_code ec;
    // A leftover from an interrupted run would otherwise be opened as it is, and its old rows
    // would mix with the salvaged ones.
    fs::remove(tmp, ec);
    fs::remove(tmp.string() + "-journal", ec);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              Exec(db, "PRAGMA journal_mode = DELETE") && Exec(db, "PRAGMA synchronous = EXTRA") &&
              Exec(db, kCreateTable) && Exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* st = nullptr;
    if (ok) ok = sqlite3_prepare_v2(db, kUpsert, -1, &st, nullptr) == SQLITE_OK;
    // Stops at the first failure. The transaction is then not committed, and the temporary file is
    // removed below.
    for (auto it = values.begin(); ok && it != values.end(); ++it) {
        ok = sqlite3_bind_text(st, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC) == SQLITE_OK &&
             Bind(st, 2, it->second) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    // Has to come before sqlite3_close, which refuses to close a connection that still has
    // statements.
    sqlite3_finalize(st);
    if (ok) ok = Exec(db, "COMMIT");
    // The message belongs to the connection, so it is copied before the close.
    if (!ok) *why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    if (ok) {
        // Renamed only after the commit and the close, when the temporary file is complete and no
        // connection uses it.
        fs::rename(tmp, file, ec);
        if (ec) *why = ec.message();
        ok = !ec;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        return false;
    }
    SyncPath(Folder(file), true);
    return true;
}

}  // namespace

// The view points into bytes and is valid only while this value lives unchanged. A BLOB counts as
// text when its bytes are valid UTF-8; numbers and NULL give nothing.
std::optional<std::string_view> PrefsStore::Value::text() const {
    if (kind == Kind::Text || (kind == Kind::Blob && IsUtf8(bytes))) return std::string_view(bytes);
    return std::nullopt;
}

std::string PrefsStore::Value::Describe() const {
    switch (kind) {
        case Kind::Integer: return integer >= INT_MIN && integer <= INT_MAX ? "an integer" : "an integer beyond 32 bits";
        case Kind::Real: return "a real number";
        case Kind::Text: return "text";
        case Kind::Blob: return "a BLOB of " + std::to_string(bytes.size()) + " bytes";
        case Kind::Null: return "NULL";
    }
    return "?";
}

// For prefs.db, n = 1 gives prefs.db.damaged and n = 2 gives prefs.db.damaged-2.
fs::path PrefsStore::DamagedCopy(const fs::path& file, int n) {
    return n <= 1 ? fs::path(file.string() + ".damaged") : fs::path(file.string() + ".damaged-" + std::to_string(n));
}

// With no database handle, Commit discards the queued changes and Flush reports success at once.
std::unique_ptr<PrefsStore> PrefsStore::InMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

// Returns a usable store on every path. An empty *message means it will save; a message may also
// report a successful repair, so it does not by itself mean that saving is off.
std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& file, std::string* message) {
    if (message) message->clear();
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->path_ = file;
    // The store keeps what it has read, in memory only.
    auto fail = [&](const std::string& what) {
        // Closing the handle is what turns saving off: Commit and Settle both test db_. Values
        // already loaded stay readable.
        store->Close();
        const std::string m = "Preference store " + file.string() + " " + what +
                              "; it is left untouched and nothing will be saved this run";
        Log::Error("{}", m);
        if (message) *message = m;
        return std::move(store);
    };
    if (file.empty() || !file.has_filename()) return fail("is not a file name");
    if (std::string problem = CheckFile(file); !problem.empty()) return fail(problem);

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Stored before the result is checked, because SQLite usually returns a handle even when
    // opening fails, and Close has to release it.
    store->db_ = db;
    if (rc != SQLITE_OK) return fail("cannot be opened (" + std::string(db ? sqlite3_errmsg(db) : "out of memory") + ")");
    // Set before the first query, so that the checks below also wait for a lock held by another
    // program.
    sqlite3_busy_timeout(db, static_cast<int>(kBusyWait.count()));

    // Nothing below writes until the file has proved to be a sound store (or an empty database).
    // The full check: the quick one passes a table whose copy of a key differs from the index's.
    std::string damage;
    const std::optional<std::string> check = QueryText(db, "PRAGMA integrity_check");
    // A failure that is not corruption, such as a lock, says nothing about the content, so the
    // file is left alone and not repaired.
    if (!check && !Corrupt(db)) return fail(Why(db));
    if (!check) damage = Why(db);
    else if (*check != "ok") damage = OneLine(*check);

    const std::optional<std::string> tables = QueryText(db, "SELECT count(*) FROM sqlite_schema");
    const std::optional<std::string> ours =
        QueryText(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    if ((!tables || !ours) && !Corrupt(db)) return fail(Why(db));
    const bool hasTable = ours && !ours->empty();
    const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
    // The count is compared as text. A database with "0" schema entries is new and gets its table
    // further down; one with entries but no prefs table is not ours to write to.
    if (ours && !hasTable && tables && *tables != "0")
        return fail(std::string(damage.empty() ? "" : "is damaged and ") +
                    "is a SQLite database of another program (it has no prefs table)");

    if (damage.empty() && hasTable) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) != SQLITE_OK)
            return fail("has a prefs table of another shape (" + std::string(sqlite3_errmsg(db)) + ")");
        int step;
        while ((step = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!k) continue;
            store->values_[std::string(k, static_cast<size_t>(sqlite3_column_bytes(st, 0)))] = ReadColumn(st, 1);
        }
        sqlite3_finalize(st);
        if (step != SQLITE_DONE) {
            // Rows read before the failure are dropped, so a partial load does not pass for the
            // whole table. If the cause is corruption, Salvage starts over below.
            store->values_.clear();
            if (!Corrupt(db)) return fail(Why(db));
            damage = Why(db);
        }
    }

    if (!damage.empty()) {
        store->values_ = hasTable ? Salvage(db) : ValueMap{};
        // The connection must be gone before the file is copied and replaced, or it would go on
        // using the old file.
        store->Close();
        const std::string found = "is damaged (" + damage + ")";
        const std::string count = std::to_string(store->values_.size()) + " value(s) could be read";
        // Comes after the salvage, so this run can still read the recovered values although
        // nothing on disk changes.
        if (readOnly) return fail(found + " and read-only; " + count);
        std::string why;
        const std::optional<fs::path> copy = KeepCopy(file, &why);
        if (!copy) return fail(found + "; it cannot be copied aside (" + why + "); " + count);
        if (!Replace(file, store->values_, &why))
            return fail(found + "; it is copied to " + copy->string() + " but cannot be replaced (" + why + "); " + count);
        std::string reopened;
        // The new store goes through all the checks again and loads its values from disk, so what
        // is returned is what was really saved.
        std::unique_ptr<PrefsStore> fresh = Open(file, &reopened);
        const std::string m = "Preference store " + file.string() + " " + found + ": it is kept as " + copy->string() +
                              " and the " + std::to_string(store->values_.size()) +
                              " value(s) that could be read are in a new store in its place";
        if (reopened.empty()) Log::Error("{}", m);  // else the new store said what is wrong with it
        if (message) *message = reopened.empty() ? m : reopened;
        return fresh;
    }

    if (readOnly) return fail("is read-only");  // what was read stays readable; only saving is off

    // EXTRA (not just FULL) also syncs the folder after the journal is deleted: that deletion is the commit.
    if (!Exec(db, "PRAGMA journal_mode = DELETE") || !Exec(db, "PRAGMA synchronous = EXTRA") || !Exec(db, kCreateTable))
        return fail("cannot be written (" + std::string(sqlite3_errmsg(db)) + ")");
    // Prepared once and reused for every write; both need the prefs table to exist, so they follow
    // its creation.
    if (sqlite3_prepare_v2(db, kUpsert, -1, &store->upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &store->erase_, nullptr) != SQLITE_OK)
        return fail("cannot be used (" + std::string(sqlite3_errmsg(db)) + ")");
    return store;
}
// The order matters: flush while the writer still runs, then join it, then close. The writer uses
// the connection without holding the mutex, so closing before the join would pull it away during a
// write.
PrefsStore::~PrefsStore() {
    // A file still held by another program had its wait at the last flush (the quit's).
    Flush(blocked() ? std::chrono::milliseconds(0) : kFlushWait);
    StopWriter();
    std::lock_guard lock(mutex_);
    // A failed attempt puts its changes back into handed_, so what is left here is exactly what
    // did not reach the disk.
    if (db_ && !handed_.empty())
        Log::Error("Preference store {}: {} change(s) could not be saved ({})", path_.string(), handed_.size(),
                   problem_.empty() ? std::string("the writer was stopped") : problem_);
    Close();
}

void PrefsStore::StopWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the writer cannot miss it between testing its condition and
        // going to sleep. The join comes after the lock is released, because the writer needs the
        // mutex to finish.
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void PrefsStore::Close() {
    // Statements go before their connection. Finalizing null does nothing and the pointers are
    // cleared, so Close can run twice, as it does when a damaged store cannot be replaced.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// The pointer stays valid until the key is erased or the map is replaced; a later Set changes the
// value it points to.
const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool PrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    if (!v || v->kind != Value::Kind::Integer) return defaultValue;
    // Out-of-range integers are clamped, not wrapped: 3000000000 reads as 2147483647. Other kinds
    // give the default, even text such as "5".
    return static_cast<int>(std::clamp<std::int64_t>(v->integer, INT_MIN, INT_MAX));
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    const std::optional<std::string_view> t = v ? v->text() : std::nullopt;
    return std::string(t ? *t : defaultValue);
}

std::optional<PrefsStore::Value> PrefsStore::Get(std::string_view key) const {
    const Value* v = Find(key);
    return v ? std::optional<Value>(*v) : std::nullopt;
}

void PrefsStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
    // The map gets a copy first and the queue takes the original after. Reads see the change at
    // once, while the disk sees it only after Commit.
    it->second = value;
    pending_.insert_or_assign(std::string(key), std::optional<Value>(std::move(value)));
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, Value::Int(value)); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, Value::Str(value)); }

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // An absent key queues nothing. A key set but not yet committed is present here, so its queued
    // value is replaced by the deletion.
    if (it == values_.end()) return;
    values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

bool PrefsStore::dirty() const {
    // pending_ is read without the lock because the writer does not touch it; only the generation
    // counters are shared.
    if (!pending_.empty()) return true;
    std::lock_guard lock(mutex_);
    return writtenGen_ < handedGen_;
}

std::string PrefsStore::writeProblem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

bool PrefsStore::blocked() const {
    std::lock_guard lock(mutex_);
    return busy_;
}

void PrefsStore::Commit() {
    if (pending_.empty()) return;
    // A memory-only store has nowhere to save, so the queue is emptied to keep it from growing.
    if (!db_) {
        pending_.clear();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Later changes of a key replace what is still waiting: the writer takes both at once.
        for (auto& [key, value] : pending_) handed_.insert_or_assign(key, std::move(value));
        // One step per Commit that hands over changes; Settle waits for writtenGen_ to reach the
        // value it saw.
        ++handedGen_;
        retryNow_ = true;
        // The thread starts with the first commit, so a store that is only read does not have one.
        if (kHasThreads && !writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
    }
    pending_.clear();
    if constexpr (!kHasThreads) {
        // One thread: the transaction is written here, then the platform keeps the file.
        std::unique_lock lock(mutex_);
        Attempt(lock);
        return;
    }
    wake_.notify_one();
}

bool PrefsStore::Flush(std::chrono::milliseconds wait) {
    Commit();
    return Settle(wait);
}

bool PrefsStore::Settle(std::chrono::milliseconds wait) {
    // With nothing to save to, there is nothing to wait for, and this counts as success.
    if (!db_) return true;
    std::unique_lock lock(mutex_);
    const std::uint64_t target = handedGen_;
    if (writtenGen_ >= target) return true;
    if constexpr (!kHasThreads) {
        Attempt(lock);
        return writtenGen_ >= target;
    }
    retryNow_ = true;
    wake_.notify_one();
    // The attempt that takes these changes settles it: the next one, or the one after an attempt
    // under way that took only earlier changes.
    const std::uint64_t settledBy = attempts_ + 1 + (writing_ && !handed_.empty() ? 1 : 0);
    // A failed attempt ends the wait too, so the caller is not held for the full time when the
    // disk refuses; the return value tells the two apart.
    done_.wait_for(lock, wait, [&] { return writtenGen_ >= target || attempts_ >= settledBy; });
    return writtenGen_ >= target;
}

void PrefsStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // After a failure the changes are back in handed_, so this condition would be true at once
        // and the loop would spin. The other branch therefore waits for kRetryAfter or for a
        // Commit or Settle that sets retryNow_.
        if (problem_.empty()) wake_.wait(lock, [&] { return stop_ || !handed_.empty(); });
        else wake_.wait_for(lock, kRetryAfter, [&] { return stop_ || retryNow_; });
        // Stops even with changes waiting; the destructor has already given them their last flush.
        if (stop_) return;
        if (handed_.empty()) continue;
        Attempt(lock);
    }
}

// Enters and leaves with the lock held but releases it around the SQLite work, so Commit and the
// status calls need not wait for the disk.
void PrefsStore::Attempt(std::unique_lock<std::mutex>& lock) {
    {
        if (handed_.empty()) return;
        retryNow_ = false;
        Changes changes = std::move(handed_);
        // A moved-from map has no specified content, so it is emptied explicitly.
        handed_.clear();
        // Taken together with the batch. If this is 3 and a Commit during the write raises
        // handedGen_ to 4, success sets writtenGen_ to 3 and the store still counts as dirty.
        const std::uint64_t gen = handedGen_;
        writing_ = true;
        lock.unlock();
        std::string why;
        bool busy = false;
        const bool ok = Write(changes, &why, &busy);
        lock.lock();
        writing_ = false;
        // Counts failures as well as successes, since Settle waits for the attempt and not only
        // for a good result.
        ++attempts_;
        if (ok) {
            writtenGen_ = gen;
            if (!problem_.empty()) Log::Info("Preference store {}: saved again", path_.string());
            problem_.clear();
            busy_ = false;
        } else {
            // Kept whole, under anything handed over since: the next attempt writes both.
            for (auto& [key, value] : changes) handed_.try_emplace(key, std::move(value));
            // A lock is reported once in the store's life. Other problems are logged when they
            // first appear or follow a lock, so repeated retries do not fill the log.
            if (busy && !told_) {
                told_ = true;
                Log::Error("Preference store {} is locked by another program ({}); progress cannot be saved while it "
                           "holds the file, and the game keeps trying",
                           path_.string(), why);
            } else if (!busy && (problem_.empty() || busy_)) {
                Log::Error("Preference store {}: {}; {} change(s) kept for the next attempt", path_.string(), why,
                           handed_.size());
            }
            problem_ = why;
            busy_ = busy;
        }
        if (ok) KeepFiles();
        done_.notify_all();
    }
}

// All changes go in one transaction, so a failure leaves the file as it was and the whole batch
// can be tried again. It runs without the mutex, since one attempt at a time uses the connection.
bool PrefsStore::Write(const Changes& changes, std::string* why, bool* busy) {
    auto abort = [&](const char* what) {
        // Read before the rollback, which would replace the error code and message.
        const int rc = sqlite3_errcode(db_) & 0xff;
        *busy = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
        *why = std::string(what) + " (" + sqlite3_errmsg(db_) + ")";
        // Autocommit is on when no transaction is open, as after a failed BEGIN or an error that
        // made SQLite roll back by itself; a ROLLBACK would then fail.
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return false;
    };
    // IMMEDIATE takes the write lock at once, so a file held by another program shows up here and
    // not halfway through the changes.
    if (!Exec(db_, "BEGIN IMMEDIATE")) return abort("cannot start a write");
    for (const auto& [key, value] : changes) {
        // A change without a value is a deletion, and that statement has only the key to bind.
        sqlite3_stmt* st = value ? upsert_ : erase_;
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) Bind(st, 2, *value);
        const int rc = sqlite3_step(st);
        // abort returns false, so on failure it fills in the reason and makes ok false in one
        // step. The statement is still reset and cleared before returning, ready for the next
        // attempt.
        const bool ok = rc == SQLITE_DONE || abort("cannot write");
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (!ok) return false;
    }
    if (!Exec(db_, "COMMIT")) return abort("cannot commit");
    return true;
}

}  // namespace engine
