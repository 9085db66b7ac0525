#pragma once
// Appends lines to a file from a thread of its own, so a frame never waits for the disk.
// Every line handed over before destruction is written (a clean quit loses nothing).
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace gulliver {

class JsonLinesWriter {
public:
    explicit JsonLinesWriter(std::filesystem::path file);
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    void Append(std::string line);  // returns at once; the newline is added
    void Flush();                   // waits until every line so far is on disk
    const std::filesystem::path& file() const { return file_; }

private:
    void Run();

    const std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wake_, drained_;
    std::deque<std::string> queue_;
    bool writing_ = false;
    bool stop_ = false;
    bool failed_ = false;  // reported once
    std::thread thread_;
};

}  // namespace gulliver
