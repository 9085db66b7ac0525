#pragma once
// The editor's check: gulliver-sim --check on a copy of the level as it stands, run beside the
// game so the window goes on while it searches; its lines come back as it prints them.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ChildProcess.h"
#include "engine/platform/TempDir.h"

namespace gulliver {

class CheckRun {
public:
    // Null, with the reason, when the copy cannot be written or the simulator cannot start.
    static std::unique_ptr<CheckRun> Start(const std::string& levelText, int level, std::string* error);

    // Lines printed since the last call.
    std::vector<std::string> Poll();
    bool done();
    void Wait() { proc_->Wait(); }  // until it ends (its lines are read at the next Poll)
    int exitCode() const { return proc_->exitCode(); }  // 0 passed, 1 failed, other: could not check
    const std::vector<std::string>& lines() const { return lines_; }

    // What the screen shows: the search while it runs, the outcome once it is done (three lines).
    std::string Summary() const;
    // One line for the My Levels list, once done: "PASSED: wins with 0.500:10 in 9.3 s", "FAILED: ...".
    std::string Outcome() const;

private:
    CheckRun() = default;
    std::unique_ptr<engine::TempDir> dir_;
    std::unique_ptr<engine::ChildProcess> proc_;
    std::string partial_;
    std::vector<std::string> lines_;
    bool finished_ = false;
};

}  // namespace gulliver
