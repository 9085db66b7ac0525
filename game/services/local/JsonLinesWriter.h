#pragma once
// Appends lines to a file from a thread of its own, so a frame never waits for the disk.
// Every line handed over before destruction is written (a clean quit loses nothing). A file that
// would grow past its limit is moved aside first (events.jsonl -> events.1.jsonl -> ... ->
// events.<keep>.jsonl, the oldest dropped), so the files never hold more than (keep + 1) limits.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace gulliver {

class JsonLinesWriter {
public:
    static constexpr std::uintmax_t kDefaultLimit = 1024 * 1024;
    static constexpr int kDefaultKeep = 2;

    explicit JsonLinesWriter(std::filesystem::path file, std::uintmax_t limitBytes = kDefaultLimit,
                             int keep = kDefaultKeep);
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    void Append(std::string line);  // returns at once; the newline is added
    void Flush();                   // waits until every line so far is on disk
    const std::filesystem::path& file() const { return file_; }

    // events.jsonl's n-th older file: events.<n>.jsonl (n = 0 is the file itself).
    static std::filesystem::path Older(const std::filesystem::path& file, int n);

private:
    void Run();
    void WriteQueued(std::unique_lock<std::mutex>& lock);  // the queue, as one batch
    bool WriteBatch(const std::deque<std::string>& batch);
    void Rotate();

    const std::filesystem::path file_;
    const std::uintmax_t limit_;
    const int keep_;
    std::mutex mutex_;
    std::condition_variable wake_, drained_;
    std::deque<std::string> queue_;
    bool writing_ = false;
    bool stop_ = false;
    bool failed_ = false;  // reported once
    std::thread thread_;
};

}  // namespace gulliver
