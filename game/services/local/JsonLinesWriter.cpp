/*
 * Appends lines to a file and rotates it by size, on a worker thread so that Append only queues.
 * Run hands the whole queue to WriteQueued as one batch, and the mutex is released while the batch
 * is written. Without threads, Append calls WriteQueued itself. Destruction writes what is still
 * queued.
 */
#include "game/services/local/JsonLinesWriter.h"

#include "engine/platform/Threads.h"

#include <cstdio>
#include <string>
#include <cstring>
#include <cerrno>

#include "engine/platform/Log.h"

namespace gulliver {

JsonLinesWriter::JsonLinesWriter(std::filesystem::path file, std::uintmax_t limitBytes, int keep)
    : file_(std::move(file)), limit_(limitBytes), keep_(keep) {
    if constexpr (engine::kHasThreads) thread_ = std::thread([this] { Run(); });
}

std::filesystem::path JsonLinesWriter::Older(const std::filesystem::path& file, int n) {
    if (n == 0) return file;
    // For n = 1, "events.jsonl" becomes "events.1.jsonl" in the same folder.
    return file.parent_path() / (file.stem().string() + "." + std::to_string(n) + file.extension().string());
}

void JsonLinesWriter::Rotate() {
    std::error_code ec;
    std::filesystem::remove(Older(file_, keep_), ec);
    // Goes from the oldest down, so no file is overwritten before it has moved: with keep_ 2, .1
    // becomes .2, then the file itself becomes .1.
    for (int n = keep_; n >= 1; --n) std::filesystem::rename(Older(file_, n - 1), Older(file_, n), ec);
    if (keep_ <= 0) std::filesystem::remove(file_, ec);
}

bool JsonLinesWriter::WriteBatch(const std::deque<std::string>& batch) {
    // Opened per batch: a file removed or moved while the game runs is made again.
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file_, ec);
    if (ec) size = 0;
    std::FILE* f = std::fopen(file_.c_str(), "ab");
    bool ok = f != nullptr;
    for (const std::string& l : batch) {
        if (!ok) break;
        // An empty file is not rotated, so a single line longer than the limit is still written,
        // into a file of its own.
        if (size > 0 && size + l.size() > limit_) {
            ok = std::fclose(f) == 0;
            Rotate();
            f = std::fopen(file_.c_str(), "ab");
            size = 0;
            if (!ok || !f) {
                ok = false;
                break;
            }
        }
        ok = std::fwrite(l.data(), 1, l.size(), f) == l.size();
        size += l.size();
    }
    if (f && std::fclose(f) != 0) ok = false;
    return ok;
}

JsonLinesWriter::~JsonLinesWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void JsonLinesWriter::Append(std::string line) {
    line.push_back('\n');
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(line));
    }
    if constexpr (!engine::kHasThreads) {
        // One thread: the line is written here (a few lines a level).
        std::unique_lock lock(mutex_);
        WriteQueued(lock);
        return;
    }
    wake_.notify_one();
}

void JsonLinesWriter::Flush() {
    std::unique_lock lock(mutex_);
    drained_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void JsonLinesWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // stop_ alone does not end the loop; lines queued before the destructor ran are written
        // first.
        if (queue_.empty()) break;  // stopping, and all written
        WriteQueued(lock);
    }
    drained_.notify_all();
}

void JsonLinesWriter::WriteQueued(std::unique_lock<std::mutex>& lock) {
    {
        std::deque<std::string> batch;
        batch.swap(queue_);
        // Set before the lock is released: the queue is already empty by now, and Flush would
        // otherwise return before the batch is written.
        writing_ = true;
        lock.unlock();
        errno = 0;
        const bool ok = WriteBatch(batch);
        // Saved at once, as later calls may change errno.
        const int err = errno;
        lock.lock();
        writing_ = false;
        // Only the first failure is logged.
        if (!ok && !failed_) {
            failed_ = true;
            engine::Log::Error("Cannot append to {} ({}); its events are lost", file_.string(), std::strerror(err));
        }
        drained_.notify_all();
    }
}

}  // namespace gulliver
