/*
 * Starts an opener program with the address as its single argument, either leaving it to run or
 * waiting for its exit code. The async calls go through OpenOnThread, which runs the waiting form
 * on a detached thread and delivers the answer through a promise. Both routes check the address
 * before anything starts.
 */
#include "engine/platform/OpenUrl.h"

#include "engine/platform/Log.h"
#include "engine/platform/Threads.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <memory>
#include <thread>

extern char** environ;

namespace engine {

bool AddressAccepted(std::string_view url) {
    if (!url.empty() && url.front() != '-' && url.find('\0') == std::string_view::npos) return true;
    Log::Warn("Address \"{}\" refused", url);
    return false;
}

std::future<bool> OpenOnThread(std::string_view url, std::function<bool(const std::string&)> open) {
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> out = answer->get_future();
    if (!AddressAccepted(url)) {
        answer->set_value(false);
        return out;
    }
    if constexpr (!kHasThreads) {
        answer->set_value(open(std::string(url)));  // the browser's opener does not wait
        return out;
    }
    // The thread may outlive the call, so it owns copies of the address and the opener. A future
    // taken from a promise does not block when destroyed, unlike one from std::async.
    std::thread([answer, open = std::move(open), u = std::string(url)] { answer->set_value(open(u)); }).detach();
    return out;
}

bool OpenUrlWith(const std::string& program, std::string_view url, bool wait) {
    if (!AddressAccepted(url)) return false;
    std::string prog = program;
    std::string arg(url);
    // posix_spawnp wants mutable strings and a null at the end, hence the local copies.
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (const int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ); rc != 0) {
        Log::Warn("Cannot open {}: {} does not start ({})", arg, prog, std::strerror(rc));
        return false;
    }
    if (!wait) {
        // Without a waitpid the finished child would stay a zombie until this process ends.
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reaped, not waited for
        return true;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // An opener killed by a signal has no exit code and counts as failed.
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok && WIFEXITED(status)) Log::Warn("Cannot open {}: {} exited with {}", arg, prog, WEXITSTATUS(status));
    else if (!ok) Log::Warn("Cannot open {}: {} failed", arg, prog);
    return ok;
}

bool OpenUrl(std::string_view url) { return OpenUrlWith("xdg-open", url, false); }

std::future<bool> OpenUrlAsync(std::string_view url) { return OpenUrlAsyncWith("xdg-open", url); }

std::future<bool> OpenUrlAsyncWith(const std::string& program, std::string_view url) {
    return OpenOnThread(url, [program](const std::string& u) { return OpenUrlWith(program, u, true); });
}

}  // namespace engine
