#pragma once
// Integers and strings by key, kept in a SQLite file. A write lands in memory at once; Commit
// hands every pending change to the store's writer thread, which commits them in one durable
// transaction (the frame never waits on the disk or on another program's lock); Flush does the
// same and waits for it. A crash loses at most what was not committed yet.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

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

    // Hands every pending change to the writer and returns at once: they go to disk together, in
    // one transaction. A commit that fails (the file locked by another program, a full disk) is
    // kept whole and tried again, merged with what comes after it, until it lands.
    void Commit();
    // Commit, then waits until everything handed over is on disk: true when it is (a memory-only
    // store has nothing to write). False when the writer's attempt failed or took longer than
    // `wait`; nothing of a failed attempt is written and the changes stay with the writer.
    bool Flush(std::chrono::milliseconds wait = kFlushWait);
    // Waits as Flush does for what was handed to the writer, handing nothing more: true when it
    // is on disk. For a caller that must know the commits made so far have landed.
    bool Settle(std::chrono::milliseconds wait = kFlushWait);

    // Why the last commit failed while it is not retried successfully yet; empty when all is
    // well. blocked(): the failure is another program holding the file.
    std::string writeProblem() const;
    bool blocked() const;

    bool persistent() const { return db_ != nullptr; }
    bool dirty() const;  // some change is not on disk yet
    const std::filesystem::path& path() const { return path_; }

    // Longest wait of a Flush: a commit waits this long for another program's lock.
    static constexpr std::chrono::milliseconds kFlushWait{2500};
    // A commit that finds the file locked waits for it this long on the writer, then again after
    // kRetryAfter.
    static constexpr std::chrono::milliseconds kBusyWait{1000};
    static constexpr std::chrono::milliseconds kRetryAfter{1000};

private:
    using Changes = std::map<std::string, std::optional<Value>, std::less<>>;  // nullopt: delete

    PrefsStore() = default;
    const Value* Find(std::string_view key) const;
    void Close();
    void StopWriter();
    void WriterLoop();
    // Writes what is handed over in one transaction (lock held on entry and return; released
    // while writing): the writer's loop, or Commit itself where there are no threads.
    void Attempt(std::unique_lock<std::mutex>& lock);
    // One transaction of the changes; false (with the reason in *why) when nothing was written.
    bool Write(const Changes& changes, std::string* why, bool* busy);

    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    Changes pending_;  // not handed to the writer yet
    sqlite3* db_ = nullptr;  // the writer's alone once it runs
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;

    // Shared with the writer thread, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the writer: changes handed over, or stop
    std::condition_variable done_;  // Flush: an attempt finished
    Changes handed_;                // handed over, not taken by the writer yet
    std::uint64_t handedGen_ = 0;   // the latest change handed over
    std::uint64_t writtenGen_ = 0;  // every change up to this one is on disk
    std::uint64_t attempts_ = 0;    // finished attempts
    bool writing_ = false;  // an attempt is under way
    bool retryNow_ = false;
    bool stop_ = false;
    bool busy_ = false;
    std::string problem_;
    bool told_ = false;  // the log has said the file is held
    std::thread writer_;
};

}  // namespace engine
