#pragma once
// gulliver-sim --check FILE [--level N]: the checks of --validate for a level file that has no
// designer's solution, such as one made in the level editor. A winning size schedule is searched
// for (app/sim/ScheduleSearch.h); on a level with bridges, that schedule made too big on a bridge
// must lose by a fall; in a race, dragging a little must lose. Each run is printed as it ends.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/ScheduleSearch.h"
#include "app/sim_validate.h"

namespace gulliver::sim {

struct FileCheck {
    std::string file;
    int level = 2;
    SearchResult search;
    std::optional<std::vector<ScheduleEntry>> lose;  // the losing schedule that was played
    LevelCheck runs;                                 // the winning, losing and careless runs and their faults
    std::vector<std::string> notes;                  // said, not held against the level
    bool passed() const { return search.win && runs.faults.empty(); }
};

// Checks the level file at path, played as `level` (level 3 and every third one carries a key).
// Every line of progress goes to progress. None, with the reason, when the file cannot be read.
// maxRuns bounds the search (the daily level's prover gives up on a candidate early).
std::optional<FileCheck> CheckLevelFile(const std::string& path, int level, const SearchProgress& progress,
                                        std::string* error, int maxRuns = 100);

// "--check FILE [--level N]" (options.checkFile, options.level); 0 when the level passes, 1 when it
// fails, 2 on a bad --assets, 3 when the file cannot be read as a level.
int CheckMain(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gulliver::sim
