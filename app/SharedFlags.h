#pragma once
// The flags the game and the simulator share, each defined once: its name, its range and its
// help. What differs by program is said here, once: where a run starts (the game: the saved
// level; the simulator: level 1, or 2 for --check), --ads's default (the game: the ad network
// assets/services.json names, none as shipped; the simulator: off, the test network never
// filling, which its reports and the golden runs are made with) and --data-dir's default (the
// game: the user's data folder; the simulator: a fresh temporary one, the record in memory).
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace gulliver {

enum class Program { Game, Sim };

inline constexpr int kMaxLevelFlag = 1000000;   // --level: 1 to this
inline constexpr int kMaxLevelsFlag = 100000;   // --levels: 1 to this

// Where each shared flag's value goes.
struct SharedFlagValues {
    std::string& dataDir;
    int& level;
    std::string& size;  // the schedules, as written (game/play/SessionScript.h reads them)
    std::string& drag;
    std::string& tap;
    std::string& keys;
    std::string& pad;
    int& levels;
    bool& solution;
    std::string& ads;
    bool& cheats;
    std::string& remoteConfig;
    std::string& assets;
};

// The options made, for the checks of a program that need them.
struct SharedFlagOptions {
    CLI::Option *dataDir, *level, *size, *drag, *tap, *keys, *pad, *levels, *solution, *ads, *cheats, *remoteConfig, *assets;
};

SharedFlagOptions AddSharedFlags(CLI::App& app, Program program, const SharedFlagValues& v);

}  // namespace gulliver
