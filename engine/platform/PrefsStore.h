#pragma once
// Integers and strings by key, kept in a SQLite file. A write lands in memory at once; Flush
// commits every pending change in one durable transaction, so a crash loses at most what was
// not flushed yet.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    // Never null. When the file cannot serve as the store (not a SQLite database, damaged,
    // unreadable, read-only, its folder cannot be made) the file is left exactly as it is, the
    // reason goes to *message and the log, and the store runs in memory only (persistent() false).
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, std::string* message = nullptr);
    static std::unique_ptr<PrefsStore> InMemory();

    ~PrefsStore();  // flushes what is pending
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool HasKey(std::string_view key) const;
    // A key holding the other kind of value reads as absent.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // True when every pending change is on disk (a memory-only store has nothing to write). On
    // failure nothing of this flush is written and the changes stay pending for the next one.
    bool Flush();

    bool persistent() const { return db_ != nullptr; }
    bool dirty() const { return !pending_.empty(); }
    const std::filesystem::path& path() const { return path_; }

private:
    using Value = std::variant<int, std::string>;

    PrefsStore() = default;
    void Set(std::string_view key, Value value);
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
