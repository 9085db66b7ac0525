#pragma once
// gulliver-sim --validate: plays every shipped level with the designer's solution
// (assets/levels/solutions.json) and prints one row per level; the tests run the same checks.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/Sim.h"
#include "game/levels/Road.h"
#include "game/play/Solutions.h"

namespace gulliver::sim {

using gulliver::LoadSolutions;
using gulliver::ParseSolutions;
using gulliver::Solution;

// A solution's winning run takes this much game time.
struct TimeWindow {
    double min, max;
};
TimeWindow WinWindow(int level);

struct LevelCheck {
    int level = 0;
    std::string file;
    int kind = 0;
    double roadLength = 0;  // from the first tile's start to the last tile's end
    double chest = 0;
    bool hasBridge = false;
    SimReport win;                      // the solution's run
    std::optional<SimReport> lose;      // levels with a bridge: the losing schedule's run
    std::optional<SimReport> careless;  // races: the run that only drags a little
    std::vector<std::string> faults;    // empty when the level passes
};

// Plays the level with its solution (and, where they apply, the losing and the careless runs).
LevelCheck ValidateLevel(const Solution& s);
// The same runs of a level's entries, played as level s.level (from levelFile when one is given,
// else the level rule's file); the time window is checked only when asked.
void CheckRuns(LevelCheck& c, const std::vector<Road>& list, const std::string& levelFile, const Solution& s,
               bool timeWindow);

// Counts of one event name in a run.
int CountEvents(const SimReport& r, std::string_view what);

// "--validate [N ...]" (options.validateLevels: all levels, or the ones named). Returns 0 when every
// level passes, 1 when one fails, 2 on a bad --assets, 3 when the solutions cannot be read.
int ValidateMain(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gulliver::sim
