#pragma once
// The preference store's crash test, shared by the test suite (a few dozen kills) and
// bench/store_crash.cpp (thousands): a child process writes and flushes in a loop and reports each
// flush that returned done; the parent kills it with SIGKILL at a random moment, then the store
// must open sound and hold the last reported flush (or the one after it, which may have landed
// before the report did), whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "engine/platform/PrefsStore.h"

namespace gvtest {

struct CrashStats {
    int kills = 0;
    int failures = 0;
    std::int64_t flushes = 0;  // reported done, over all rounds
    int midWrite = 0;          // kills that left a journal behind: the writer was inside a flush
    std::string firstFailure;
};

// A record whose length changes from flush to flush, so rows move onto overflow pages and back.
inline std::string CrashRecord(std::int64_t n) {
    return "{\"userLevel\":" + std::to_string(n) + ",\"pad\":\"" +
           std::string(static_cast<size_t>((n * 7919) % 6000), 'x') + "\"}";
}

namespace crash_detail {

[[noreturn]] inline void Child(const std::filesystem::path& file, int out) {
    auto s = engine::PrefsStore::Open(file);
    if (!s->persistent()) ::_exit(3);
    std::int64_t n = s->GetInt("n", 0);
    for (;;) {
        ++n;
        s->SetInt("n", static_cast<int>(n));
        s->SetString("gamedata", CrashRecord(n));
        s->SetInt("k" + std::to_string(n % 50), static_cast<int>(n));
        if (n % 7 == 0) s->DeleteKey("k" + std::to_string((n + 25) % 50));
        if (!s->Flush()) ::_exit(4);
        if (::write(out, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(5);
    }
}

inline bool ReadReport(int in, std::int64_t* n) {
    size_t got = 0;
    auto* p = reinterpret_cast<char*>(n);
    while (got < sizeof *n) {
        const ssize_t r = ::read(in, p + got, sizeof *n - got);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

}  // namespace crash_detail

// One kill of a writer that starts on a store holding flush *last; an empty string when the store
// came through it, else what went wrong. *last becomes the flush the store holds, *reports the
// number of flushes the writer reported done.
inline std::string CrashOnce(const std::filesystem::path& file, std::mt19937& rng, std::int64_t* last,
                             std::int64_t* reports, bool* midWrite) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        ::close(fds[0]);
        crash_detail::Child(file, fds[1]);
    }
    ::close(fds[1]);
    // Past a few finished flushes (none: while it opens the store), then a random stretch of work.
    const int wait = static_cast<int>(rng() % 4);
    std::int64_t n = 0;
    *reports = 0;
    for (int i = 0; i < wait && crash_detail::ReadReport(fds[0], &n); ++i) *last = n, ++*reports;
    const std::uint32_t spin = rng() % 400000;
    for (std::uint32_t i = 0; i < spin; ++i) asm volatile("");
    ::kill(pid, SIGKILL);
    while (crash_detail::ReadReport(fds[0], &n)) *last = n, ++*reports;  // reports that were on their way
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
        return "the writer stopped by itself (status " + std::to_string(status) + ")";
    std::error_code ec;
    const auto journal = std::filesystem::path(file.string() + "-journal");
    *midWrite = std::filesystem::exists(journal, ec) && std::filesystem::file_size(journal, ec) > 0;
    std::string message;
    auto s = engine::PrefsStore::Open(file, &message);
    if (!message.empty()) return "after the kill: " + message;
    const std::int64_t found = s->GetInt("n", 0);
    const std::int64_t done = *last;
    *last = found;
    if (found < done) return "flush " + std::to_string(done) + " was reported done but the store holds " + std::to_string(found);
    if (found > done + 1) return "the store holds flush " + std::to_string(found) + ", past the one in progress";
    // Killed before its first flush landed, the writer leaves no record at all.
    const std::optional<engine::PrefsStore::Value> record = s->Get("gamedata");
    if (found == 0 ? record.has_value() : record != engine::PrefsStore::Value::Str(CrashRecord(found)))
        return found == 0 ? "the store holds a record but no flush" : "the record does not belong to flush " + std::to_string(found);
    if (std::filesystem::exists(engine::PrefsStore::DamagedCopy(file, 1))) return "a damaged copy appeared";
    return {};
}

inline CrashStats RunStoreCrashes(const std::filesystem::path& file, int kills, std::uint32_t seed) {
    CrashStats stats;
    std::mt19937 rng(seed);
    std::int64_t last = engine::PrefsStore::Open(file)->GetInt("n", 0);
    for (int i = 0; i < kills; ++i) {
        std::int64_t reports = 0;
        bool midWrite = false;
        const std::string why = CrashOnce(file, rng, &last, &reports, &midWrite);
        ++stats.kills;
        stats.midWrite += midWrite;
        stats.flushes += reports;
        if (!why.empty() && stats.failures++ == 0) stats.firstFailure = "kill " + std::to_string(i + 1) + ": " + why;
    }
    return stats;
}

}  // namespace gvtest
