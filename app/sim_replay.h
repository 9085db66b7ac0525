#pragma once
// gulliver-sim --replay FILE: a recorded run (a ghost file of the game's data folder, or one the
// simulator's --record wrote) played again headless, its sizes going into the slider at the
// physics steps they were recorded at; it ends as recorded when the result and the physics step
// of the end are the same.
#include <optional>
#include <ostream>
#include <string>

#include "app/sim/SimOptions.h"
#include "game/ghost/RunRecord.h"

namespace gulliver::sim {

struct ReplayOutcome {
    int exitCode = 0;  // 0 it ends as recorded, 1 it does not, 2 the file is not a run, 3 the level cannot be played
    std::string error;
    ghost::RunRecord recorded, replayed;
    bool asRecorded = false;
};

// The run of `file` played again with the options' frame rate and assets.
ReplayOutcome ReplayRun(const SimOptions& options, const std::string& file);
// The whole --replay: the comparison as one JSON object on out; the reason of a failure on err.
int ReplayMain(const SimOptions& options, std::ostream& out, std::ostream& err);

// The version line runs are stamped with: the game's, so a run of either program replays in the other.
std::string VersionForRuns();

}  // namespace gulliver::sim
