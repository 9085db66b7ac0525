#pragma once
// A search over size schedules for one that wins a level file: the road is cut into stretches,
// one before each piece (the sections and the objects), and each stretch is given a size, the
// biggest first. A run that ends short (a fall, a runner held up, time out) is laid to the
// stretch where it failed, which takes the next size; a stretch out of sizes sends the search
// back to the one before it. The runs are the simulator's own; the sizes are set as the runner
// reaches each stretch, and the winning choice is written as the times they were set, so it
// replays as a plain --size schedule.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/Sim.h"
#include "game/levels/Road.h"

namespace gulliver::sim {

// From `from` along the run, this size, chosen for `what` ahead (which takes z0 .. z1).
struct Stretch {
    double from = 0;
    double size = 0;
    std::string what;
    double z0 = 0, z1 = 0;
};

// The stretches of a level and the sizes each may take, biggest first.
std::vector<Stretch> StretchesOf(const std::vector<Road>& list);
extern const std::vector<double> kSearchSizes;

struct PolicyRun {
    std::vector<ScheduleEntry> schedule;  // the sizes as they were set: replays the run
    SimReport report;
    std::string error;  // the run could not be made
};

// One run of the level file (played as `level`) taking each stretch's size as the runner
// reaches it.
PolicyRun RunStretches(const std::string& levelFile, int level, const std::vector<Stretch>& stretches);

using SearchProgress = std::function<void(const std::string& line)>;

struct SearchResult {
    std::optional<std::vector<ScheduleEntry>> win;  // found: replayed from its times, it wins
    std::vector<Stretch> stretches;                  // the winning choice
    SimReport winRun;
    int runs = 0;
    std::string why;  // when none was found
};

SearchResult SearchWinningSchedule(const std::string& levelFile, int level, const std::vector<Road>& list,
                                   const SearchProgress& progress = {}, int maxRuns = 100);

// "0.5:10,9.166:5.5": as --size takes it.
std::string ScheduleText(const std::vector<ScheduleEntry>& s);

}  // namespace gulliver::sim
