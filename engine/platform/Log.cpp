/*
 * Sends each log line either to the live captures or to one spdlog logger, which has a stderr sink
 * and, while a file is open, a rotating file sink. The header's templates ask Wanted first, so a
 * line nobody takes is not even formatted; Write then routes what is left. All state sits in one
 * process-wide State made on first use. Its two mutexes cover separate things, captures and the
 * file side, and are not held together.
 */
#include "engine/platform/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

// An unset variable and an unknown word both give Info. The match is exact, so "DEBUG" gives Info
// as well.
Log::Level LevelFromEnv() {
    const char* v = std::getenv("GV_LOG_LEVEL");
    const std::string_view s = v ? v : "";
    if (s == "debug") return Log::Level::Debug;
    if (s == "warn") return Log::Level::Warn;
    if (s == "error") return Log::Level::Error;
    if (s == "off") return Log::Level::Off;
    return Log::Level::Info;
}

spdlog::level::level_enum ToSpd(Log::Level l) {
    switch (l) {
        case Log::Level::Debug: return spdlog::level::debug;
        case Log::Level::Info: return spdlog::level::info;
        case Log::Level::Warn: return spdlog::level::warn;
        case Log::Level::Error: return spdlog::level::err;
        case Log::Level::Off: break;
    }
    return spdlog::level::off;
}

struct State {
    std::atomic<Log::Level> threshold{LevelFromEnv()};
    std::atomic<int> captureCount{0};
    std::mutex mutex;  // guards captures and every capture's entries
    std::vector<Log::Capture*> captures;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> stderrSink;
    std::mutex fileMutex;  // guards the file sink's place in the logger and the header
    std::shared_ptr<spdlog::sinks::sink> fileSink;
    std::atomic<bool> fileOpen{false};
    std::string header;

    State() {
        stderrSink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        stderrSink->set_level(ToSpd(threshold.load()));
        logger = std::make_shared<spdlog::logger>("gulliver", stderrSink);
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        // The logger itself lets everything through and each sink filters by its own level. That
        // is how the file can take info while stderr shows errors only.
        logger->set_level(spdlog::level::trace);
    }
};

constexpr Log::Level kFileLevel = Log::Level::Info;

// Never destroyed: objects torn down at exit may still log.
State& S() {
    static State* s = new State;
    return *s;
}

}  // namespace

bool Log::Wanted(Level level) {
    State& s = S();
    // A capture records every level, so this comes before the threshold test; otherwise Emit would
    // drop the line before Write could hand it over.
    if (s.captureCount.load() > 0) return true;
    if (level == Level::Off) return false;
    // With the threshold at Error and a file open, Info is wanted for the file's sake and Debug is
    // not.
    return level >= s.threshold.load() || (s.fileOpen.load() && level >= kFileLevel);
}

void Log::Write(Level level, std::string_view line) {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        if (!s.captures.empty()) {
            for (Capture* c : s.captures) c->Add(level, line);
            return;
        }
    }
    if (level == Level::Off) return;
    // Tested again because Write is public and can be called without Wanted, and because a capture
    // that made Wanted say yes may have ended since.
    if (level < s.threshold.load() && !(s.fileOpen.load() && level >= kFileLevel)) return;
    std::lock_guard lock(s.fileMutex);  // the sinks' list may change under a concurrent OpenFile
    s.logger->log(ToSpd(level), "{}", line);
}

void Log::SetLevel(Level level) {
    State& s = S();
    s.threshold = level;
    s.stderrSink->set_level(ToSpd(level));
}

bool Log::OpenFile(const std::filesystem::path& file, std::size_t maxBytes, std::size_t keep, std::string* error) {
    State& s = S();
    // Has to come before the lock below, since CloseFile takes the same non-recursive mutex. It
    // also keeps the logger to one file sink at a time.
    CloseFile();
    spdlog::file_event_handlers events;
    // Every file, the first and each one after a rotation, starts with what a bug report needs.
    events.after_open = [&s](const spdlog::filename_t&, std::FILE* f) {
        // Runs with fileMutex already held, by OpenFile for the first file and by Write for a
        // rotation, so it must not lock it again.
        if (!s.header.empty()) std::fputs(s.header.c_str(), f);
    };
    try {
        std::lock_guard lock(s.fileMutex);
        // rotate_on_open: each start begins a file of its own, the last runs' files are kept.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), maxBytes, keep, true, events);
        sink->set_level(ToSpd(kFileLevel));
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        // A line on disk at once: the file is for the runs that end badly. The game logs little.
        s.logger->flush_on(spdlog::level::info);
        s.fileSink = sink;
        s.logger->sinks().push_back(sink);
        s.fileOpen = true;
    } catch (const spdlog::spdlog_ex& e) {
        if (error) *error = e.what();
        // The earlier file is closed by now, so after a failure only stderr is left.
        return false;
    }
    return true;
}

void Log::CloseFile() {
    State& s = S();
    std::lock_guard lock(s.fileMutex);
    if (!s.fileSink) return;
    s.fileSink->flush();
    // The sink is found by comparing with fileSink, so it must leave the list before that pointer
    // is reset.
    std::erase(s.logger->sinks(), s.fileSink);
    s.fileSink.reset();
    s.fileOpen = false;
}

void Log::AddFileHeader(std::string line) {
    State& s = S();
    std::lock_guard lock(s.fileMutex);
    s.header += line + "\n";
}

void Log::ClearFileHeader() {
    State& s = S();
    std::lock_guard lock(s.fileMutex);
    s.header.clear();
}
Log::Level Log::level() { return S().threshold.load(); }

Log::Capture::Capture() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
    // Mirrors the size of captures, which lets Wanted look without taking the mutex.
    ++s.captureCount;
}

Log::Capture::~Capture() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Once this lock is released no Write can reach the capture, so its entries can be destroyed.
    std::erase(s.captures, this);
    --s.captureCount;
}

// Called by Write with the State mutex held; locking here would deadlock.
void Log::Capture::Add(Level level, std::string_view line) { entries_.push_back({level, std::string(line)}); }

std::vector<Log::Capture::Entry> Log::Capture::entries() const {
    std::lock_guard lock(S().mutex);
    return entries_;
}

std::vector<std::string> Log::Capture::lines() const {
    std::lock_guard lock(S().mutex);
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.text);
    return out;
}

bool Log::Capture::Contains(std::string_view text) const {
    std::lock_guard lock(S().mutex);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.text.find(text) != std::string::npos; });
}

void Log::Capture::Clear() {
    std::lock_guard lock(S().mutex);
    entries_.clear();
}

}  // namespace engine
