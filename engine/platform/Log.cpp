/*
 * Sends a line either to the live captures or to stderr, never to both. Emit asks Wanted before it
 * formats, so a line nobody wants costs no formatting, and Write then decides where the text goes.
 * One shared state, made on first use, holds the threshold, the captures and the logger. Its mutex
 * covers the capture list and the entries, while two atomics let Wanted run without locking.
 */
#include "engine/platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

// The match is exact and case-sensitive, so "Debug" or "warning" falls through to Info, just like
// an unset variable.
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

    State() {
        logger = std::make_shared<spdlog::logger>("gulliver", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        // The logger itself lets all levels through, which leaves the threshold as the single
        // filter.
        logger->set_level(spdlog::level::trace);
    }
};

// Never destroyed: objects torn down at exit may still log.
State& S() {
    static State* s = new State;
    return *s;
}

}  // namespace

bool Log::Wanted(Level level) {
    State& s = S();
    // With the threshold at Warn and no capture, Info (1) is below Warn (2) and is dropped; one
    // live capture makes it wanted.
    return s.captureCount.load() > 0 || (level != Level::Off && level >= s.threshold.load());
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
    // Tested again because the capture that made Wanted say yes may be gone by now, and Write can
    // also be called directly.
    if (level == Level::Off || level < s.threshold.load()) return;
    s.logger->log(ToSpd(level), "{}", line);
}

void Log::SetLevel(Level level) { S().threshold = level; }
Log::Level Log::level() { return S().threshold.load(); }

Log::Capture::Capture() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
    ++s.captureCount;
}

Log::Capture::~Capture() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
    --s.captureCount;
}

// The caller holds the mutex already; it is not recursive, so locking here would deadlock Write.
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
