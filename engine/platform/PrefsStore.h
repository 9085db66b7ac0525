#pragma once
// Integers and strings by key, kept in a SQLite file. A write lands in memory at once; Flush
// commits every pending change in one durable transaction, so a crash loses at most what was
// not flushed yet.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    // A value as the file holds it. The game writes integers and text; a value of another kind
    // (written by another tool, or changed by damage) is kept as it is, so it can be kept aside
    // rather than overwritten unseen.
    struct Value {
        enum class Kind : std::uint8_t { Integer, Real, Text, Blob, Null };
        Kind kind = Kind::Null;
        std::int64_t integer = 0;
        double real = 0;
        std::string bytes;  // Text and Blob

        static Value Int(std::int64_t v) { return {Kind::Integer, v, 0, {}}; }
        static Value Str(std::string_view s) { return {Kind::Text, 0, 0, std::string(s)}; }
        // The text, for Text and for a Blob that holds valid UTF-8; nothing otherwise.
        std::optional<std::string_view> text() const;
        // For messages: "text", "an integer", "a real number", "a BLOB of 12 bytes", "NULL".
        std::string Describe() const;
        bool operator==(const Value&) const = default;
    };

    // Never null. A store that SQLite finds damaged (its full integrity check fails, or a read
    // fails as corrupt) is copied aside byte for byte (DamagedCopy), what can still be read of it
    // is written to a new store in its place, and one line goes to the log. When the file cannot
    // serve at all (not a SQLite database, another program's, unreadable, read-only, its folder
    // cannot be made) it is left exactly as it is, the reason goes to *message and the log, and
    // the store runs in memory only (persistent() false). *message is empty for a sound store.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, std::string* message = nullptr);
    static std::unique_ptr<PrefsStore> InMemory();

    // Where a damaged store's bytes are kept: <file>.damaged, then .damaged-2, -3 ... so no
    // earlier copy is overwritten (an identical one is reused).
    static std::filesystem::path DamagedCopy(const std::filesystem::path& file, int n);

    ~PrefsStore();  // flushes what is pending
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool HasKey(std::string_view key) const;
    // An integer beyond 32 bits reads as the nearest 32-bit value; a key holding another kind of
    // value reads as absent.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Text, or a BLOB holding valid UTF-8; a key holding another kind of value reads as absent.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The value as stored, whatever its kind.
    std::optional<Value> Get(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void Set(std::string_view key, Value value);
    void DeleteKey(std::string_view key);

    // True when every pending change is on disk (a memory-only store has nothing to write). On
    // failure nothing of this flush is written and the changes stay pending for the next one.
    bool Flush();

    bool persistent() const { return db_ != nullptr; }
    bool dirty() const { return !pending_.empty(); }
    const std::filesystem::path& path() const { return path_; }

private:
    PrefsStore() = default;
    const Value* Find(std::string_view key) const;
    void Close();

    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: delete
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace engine
