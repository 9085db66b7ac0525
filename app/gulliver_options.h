#pragma once
// The command line of the game program.
#include <optional>
#include <string>

namespace gulliver {

struct GameOptions {
    std::string dataDir;       // empty: the user's data folder
    int frames = 0;            // quit after this many frames; 0: run until the window closes
    int width = 0;             // window size in screen points; 0: the remembered window, else one
    int height = 0;            // that fits the display (portrait); one alone: the other at 9:16
    bool fullscreen = false;
    std::string screenshot;    // PNG of the last frame, written before quitting
    int level = 0;             // 0: the saved level
    std::string sizeSchedule;  // a scripted session, as the simulator takes it: sizes,
    std::string dragSchedule;  // finger movements,
    std::string taps;          // taps on buttons by path,
    std::string keys;          // key presses and holds,
    std::string pad;           // a pad's buttons and axes,
    int levels = 0;            // quit once the N-th play scene's result is in; 0: play on
    bool solution = false;     // each level plays its designer's solution
    bool mute = false;         // no sound device and no sound, whatever the saved switches say
    std::string ads;           // the ad network: empty (the settings file's), "none", "test", "off", "fill=F,delay=S,length=S"
    bool cheats = false;       // the developer's cheat button on the home screen
    std::string remoteConfig;  // a JSON file or an http:// address; empty: none
    std::string scene;         // the scene to start in (--scene authoring: "Authoring"); empty: the loading scene
    std::string editFile;      // --edit: a level file for the level editor (starts in the authoring scene)
    std::string replay;        // a recorded run (a ghost file) to play in the window
    std::string playFile;      // FILE.json: a level of one's own, played on a copy of the record
    std::string importCode;    // --import: a level's share code, kept in <data>/levels/ and opened in the editor
    std::string assets;        // the assets folder; empty: found beside the program (engine::Resources)
    std::string lang;          // --lang: the language to play in; empty: the saved pick, else the system's
};

// Fills `out`; returns an exit code when the program should stop at once (0 after --help, 2 on a
// bad command line, with one line on stderr naming the flag and what is wrong).
std::optional<int> ParseOptions(int argc, const char* const* argv, GameOptions& out);

}  // namespace gulliver
