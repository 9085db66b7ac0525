#pragma once
// gulliver-sim --daily DATE: the day's level, made by game/daily's candidates and offered only
// once proved here: --check's search finds a schedule that wins it in 25 to 60 s, a careless run
// loses it (the winning sizes too big on a bridge fall; in a race, dragging a little is beaten by
// the bot), and it breaks none of the editor's rules. The first candidate of the day so proved
// is the day's level, so everyone gets the same one.
#include <optional>
#include <ostream>
#include <string>

#include "app/sim/SimOptions.h"

namespace gulliver::sim {

struct DailyLevel {
    std::string date;
    std::string levelText;     // the level file
    std::string error;         // why there is none
    int candidates = 0;        // drawn, proved or not
    int proofRuns = 0;         // simulated runs, all candidates
    double seconds = 0;        // generating and proving, wall clock
    std::string winSchedule;   // --size schedule that wins it
    double winTime = 0;
    std::string carelessRun;   // what loses it: "too big on the bridge ...: dead", "dragging a little: lose"
    bool ok() const { return error.empty(); }
};

inline constexpr double kDailyMinWin = 25, kDailyMaxWin = 60;
inline constexpr int kDailyMaxCandidates = 60;

DailyLevel MakeDailyLevel(const std::string& date);
// Writes text to path (whole, through a file renamed over it); false with the reason.
bool WriteText(const std::string& path, const std::string& text, std::string* error);
// The whole --daily: the level and its proof as one JSON object; 1 when no candidate was proved,
// 2 for a date that is not one.
int DailyMain(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gulliver::sim
