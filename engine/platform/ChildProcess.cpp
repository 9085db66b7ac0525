/*
 * Starts a program with its output tied to a pipe, then follows it until it has ended. Start
 * returns an object owning the process and the read end; callers poll Read and Running, or block
 * in Wait. Running and Wait both hand the wait status to Reaped, which fixes the exit code once.
 * Output left in the pipe can still be read after the end.
 */
#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine {

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                                                  std::string* error) {
    if (::access(program.c_str(), X_OK) != 0) {
        *error = program.string() + " cannot be run (" + std::strerror(errno) + ")";
        return nullptr;
    }
    int pipeFds[2];
    // Close-on-exec keeps both original ends out of the child; the copies made by dup2 stay open
    // there.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        *error = std::string("no pipe: ") + std::strerror(errno);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    std::vector<std::string> owned;
    owned.push_back(program.string());
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of owned, which must not change or go away before the spawn.
    for (std::string& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next, or reading would never reach the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // posix_spawn returns the error number itself, so errno is not used.
    if (rc != 0) {
        ::close(pipeFds[0]);
        *error = program.string() + " does not start (" + std::strerror(rc) + ")";
        return nullptr;
    }
    ::fcntl(pipeFds[0], F_SETFL, ::fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid, pipeFds[0]));
}

ChildProcess::~ChildProcess() {
    // Stopped before the pipe closes, so the child does not write to a pipe without a reader.
    Stop();
    if (fd_ >= 0) ::close(fd_);
}

std::string ChildProcess::Read() {
    std::string out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) out.append(buf, static_cast<size_t>(n));
        else if (n < 0 && errno == EINTR) continue;
        else break;  // nothing more now (EAGAIN) or the end of its output
    }
    return out;
}

void ChildProcess::Reaped(int status) {
    done_ = true;
    // Exit code 3 gives 3; an end by SIGTERM, signal 15, gives 143.
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

bool ChildProcess::Running() {
    if (done_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) Reaped(status);
    return !done_;
}

int ChildProcess::Wait() {
    int status = 0;
    while (!done_) {
        if (::waitpid(pid_, &status, 0) == pid_) Reaped(status);
        else if (errno != EINTR) break;
    }
    return code_;
}

void ChildProcess::Stop() {
    // Running also reaps a child that has already ended, so no signal goes to a process id that
    // may have been reused.
    if (!Running()) return;
    ::kill(pid_, SIGTERM);
    Wait();
}

std::filesystem::path ProgramDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace engine
