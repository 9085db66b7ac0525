#pragma once
// The headless simulator: plays a scripted session of the play scene with the null renderer,
// driven by size or drag schedules and taps, one level or several through the panels' own
// paths, and reports what happened.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/SimOptions.h"

namespace engine {
class Engine;
}

namespace gulliver::sim {

struct SimEvent {
    double t = 0;   // game seconds from the start of its play scene
    double rt = 0;  // real seconds, likewise
    std::string what;
};

// What stands in the way of a runner that has stopped short of the end.
struct HeldBy {
    std::string tag;     // the touching collider's tag; "none" when nothing touches it from ahead
    std::string object;  // the obstacle it belongs to ("Wall", "MiniCar", "Barrier"...)
    double z = 0;        // where that obstacle stands
};

struct RunnerState {
    double z = 0;
    double size = 0;
    std::optional<HeldBy> heldBy;  // set when the run has not ended and the runner stands still
};

// One ad event; t in real seconds from the program's start.
struct AdEvent {
    double t = 0;
    std::string kind, placement, what, result;  // empty placement or result: the event has none
};

// A scene load; at in real seconds from the program's start.
struct SceneLoad {
    std::string name;
    double at = 0;
};

// The ad pacing in force at the end of the run, under its remote keys.
struct Pacing {
    int interLevelShow = 0;      // "cf_inter_level_show"
    double interDelay = 0;       // "cf_inter_time_delay_inter"
    double appOpenDelay = 0;     // "cf_aoa_time_delay_inter"
};

// One play scene of a session.
struct SimRun {
    int level = 1;
    std::string file;
    int kind = 0;            // first value of entry 9
    bool haveBot = false;
    std::string result;      // "win", "lose", "dead", "timeout", or "left" (a scene load came first)
    std::optional<double> startTime, endTime;
    RunnerState player, bot;
    int userLevel = 0, userDiamond = 0, currentKey = 0;  // the record as saved when the run ended
    std::vector<SimEvent> events;
};

// The session: its last play scene's run (with one play scene, the whole report) and the rest.
struct SimReport : SimRun {
    std::vector<SimRun> runs;      // every play scene in order; the last is the run above
    int levels = 1;                // play scenes asked for: one gives today's object, more the runs
    std::string record;            // the stored record at the end, every member (its JSON text)
    std::string stopped;           // why the session ended before its last play scene's result
    std::vector<AdEvent> ads;
    Pacing pacing;
    std::vector<SceneLoad> scenes;
};

struct SimOutcome {
    int exitCode = 0;                 // 0 the run completed, 2 a bad path or folder, 3 the level could not be built
    std::optional<SimReport> report;  // set when exitCode is 0
    std::string error;                // the reason, when not
};

// Called after every frame with the engine and the game time; tests look into the scene here.
using FrameHook = std::function<void(engine::Engine&, double t)>;

SimOutcome RunSim(const SimOptions& options, const FrameHook& onFrame = {});
std::string ReportJson(const SimReport& report);

// The whole program (app/sim_main.cpp): arguments in, the JSON report (or the lines of --validate
// and --check, as they come) on out, reasons on err; returns the exit code.
int SimProgram(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
// The same, its output gathered into strings.
int SimMain(int argc, const char* const* argv, std::string* out, std::string* err);

}  // namespace gulliver::sim
