/*
 * Append queues lines under a mutex, and one thread takes the whole queue at a time and writes it
 * with the lock released. Flush and the destructor both wait for that thread to catch up.
 */
#include "game/services/local/JsonLinesWriter.h"

#include <cstdio>
#include <cstring>
#include <cerrno>

#include "engine/platform/Log.h"

namespace gulliver {

// thread_ is declared last, so the mutex, conditions and flags that Run uses exist before it
// starts.
JsonLinesWriter::JsonLinesWriter(std::filesystem::path file) : file_(std::move(file)), thread_([this] { Run(); }) {}

JsonLinesWriter::~JsonLinesWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void JsonLinesWriter::Append(std::string line) {
    line.push_back('\n');
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void JsonLinesWriter::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue isn't enough: a swapped-out batch may still be being written.
    drained_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void JsonLinesWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // A stop request with lines still queued writes them first.
        if (queue_.empty()) break;  // stopping, and all written
        std::deque<std::string> batch;
        batch.swap(queue_);
        writing_ = true;
        lock.unlock();
        // Opened per batch: a file removed or moved while the game runs is made again.
        std::FILE* f = std::fopen(file_.c_str(), "ab");
        bool ok = f != nullptr;
        for (const std::string& l : batch)
            if (ok) ok = std::fwrite(l.data(), 1, l.size(), f) == l.size();
        // Buffered data may fail only at closing.
        if (f && std::fclose(f) != 0) ok = false;
        const int err = errno;
        lock.lock();
        writing_ = false;
        if (!ok && !failed_) {
            failed_ = true;
            engine::Log::Error("Cannot append to {} ({}); its events are lost", file_.string(), std::strerror(err));
        }
        drained_.notify_all();
    }
    drained_.notify_all();
}

}  // namespace gulliver
