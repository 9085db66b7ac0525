#pragma once
// The simulator's command line: which level, how the finger moves and what it taps, how many
// levels, how long, which seed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/play/SessionScript.h"
#include "game/play/SizeSchedule.h"

namespace gulliver::sim {

using gulliver::ParseSchedule;
using gulliver::ParseSizeSchedule;
using gulliver::ScheduleEntry;
using gulliver::ScriptedTap;
using gulliver::ScriptedValue;

// The longest game time a run may be given (the longest level takes under 60 s).
inline constexpr double kMaxSeconds = 3600;

struct SimOptions {
    // A session played and reported; every shipped level checked (--validate [N ...]); or one level
    // file checked (--check FILE [--level N]); a level file's share code printed (--export FILE), or
    // the level file a code holds (--import CODE).
    // A recorded run played again (--replay FILE) and told whether it ends as recorded; the day's
    // level generated and proved (--daily DATE).
    enum class Mode { Run, Validate, Check, Export, Import, Replay, Daily } mode = Mode::Run;
    std::string replayFile;           // --replay FILE
    std::string recordFile;           // --record FILE: the run's record is written there
    std::string dailyDate;            // --daily YYYY-MM-DD
    std::vector<int> validateLevels;  // --validate N ...; empty: every level
    std::string checkFile;            // --check FILE
    std::string exportFile;           // --export FILE
    std::string importCode;           // --import CODE
    int level = 1;
    bool levelGiven = false;
    std::string levelFile;  // empty: the level rule's file
    std::vector<ScheduleEntry> size;  // a session's lists (game/play/SessionScript.h): for every play scene,
    std::vector<ScheduleEntry> drag;
    std::vector<ScriptedValue> sceneSize, sceneDrag;  // the "k@" entries, each for its play scene,
    std::vector<ScriptedTap> tap;                     // and the taps,
    std::vector<gulliver::ScriptedControl> controls;  // keys and pads
    bool oneButton = false;  // one-button play, as the settings' switch gives it
    int levels = 1;         // the session ends with the result of this play scene
    bool solution = false;  // each level plays its designer's solution
    std::uint64_t seed = 1;
    double maxSeconds = 120;
    std::string dataDir;  // empty: a fresh temporary folder
    double fps = 60;
    std::string ads = "off";  // the test ad network: "off", "test", "none", or "fill=F,delay=S,length=S"
    bool cheats = false;      // the developer's cheat button on the home screen
    std::string remoteConfig; // a JSON file or an http:// address; empty: none
    bool fromStart = false;   // run the loading scene first, as the game does
    std::string assets;       // the assets folder; empty: found beside the program (engine::Resources)
};

struct ParseOutcome {
    std::optional<SimOptions> options;  // none: exit with exitCode
    int exitCode = 0;                   // 0 after --help, 2 on bad arguments
    std::string message;                // for stdout (help) or stderr (error: one line, "gulliver-sim: ...")
};

ParseOutcome ParseSimArgs(int argc, const char* const* argv);

}  // namespace gulliver::sim
