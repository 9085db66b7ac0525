/*
 * Starts the opener as a child process with the address as its single argument. An address that
 * fails the first check is logged and starts nothing. The caller either returns at once, with a
 * detached thread collecting the child, or waits and learns whether the child exited with 0.
 */
#include "engine/platform/OpenUrl.h"

#include "engine/platform/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace engine {

bool OpenUrlWith(const std::string& program, std::string_view url, bool wait) {
    // A leading '-' would be read as an option of the opener.
    if (url.empty() || url.front() == '-' || url.find('\0') != std::string_view::npos) {
        Log::Warn("Address \"{}\" refused", url);
        return false;
    }
    // Local copies, because argv needs writable, NUL-terminated strings and a string_view promises
    // neither.
    std::string prog = program;
    std::string arg(url);
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc goes to strerror and not errno.
    if (const int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ); rc != 0) {
        Log::Warn("Cannot open {}: {} does not start ({})", arg, prog, std::strerror(rc));
        return false;
    }
    if (!wait) {
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reaped, not waited for
        return true;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) Log::Warn("Cannot open {}: {} failed", arg, prog);
    return ok;
}

bool OpenUrl(std::string_view url) { return OpenUrlWith("xdg-open", url, false); }

}  // namespace engine
