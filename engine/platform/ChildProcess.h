#pragma once
// A program run beside the game, given an argument vector (never a shell line): what it writes
// to its standard output and error comes back through one pipe, read without waiting, so a
// frame never blocks on it.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ChildProcess {
public:
    // Null, with the reason in *error, when the program cannot be started.
    static std::unique_ptr<ChildProcess> Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                                               std::string* error);
    ~ChildProcess();  // stops it if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // What it has written since the last call; empty when nothing new.
    std::string Read();
    // False once it has ended (then exitCode() holds its code).
    bool Running();
    // Blocks until it ends; returns its exit code.
    int Wait();
    // Ends it now (SIGTERM) and waits for it.
    void Stop();
    // Its exit status, or 128 + the signal that ended it.
    int exitCode() const { return code_; }

private:
    ChildProcess(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
    void Reaped(int status);

    pid_t pid_;
    int fd_;
    bool done_ = false;
    int code_ = -1;
};

// The folder of the running program: other programs of the game are installed beside it.
std::filesystem::path ProgramDir();

}  // namespace engine
