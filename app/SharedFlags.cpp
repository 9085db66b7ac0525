/*
 * Registers the command line flags common to two programs on a CLI11 app, with some help texts
 * worded for the program asked for. Parsing later writes a given value straight into the variable
 * behind its reference in SharedFlagValues, so those variables must outlive the parse. The
 * returned option pointers belong to the app and are good only as long as it lives. Defaults named
 * in the help are text alone: a flag not given leaves its variable as the caller set it.
 */
#include "app/SharedFlags.h"

#include <CLI/CLI.hpp>

#include "app/ArgCheck.h"

namespace gulliver {

SharedFlagOptions AddSharedFlags(CLI::App& app, Program program, const SharedFlagValues& v) {
    const bool game = program == Program::Game;
    SharedFlagOptions o{};
    o.dataDir = app.add_option("--data-dir", v.dataDir,
                               game ? "Folder of the saved progress (default: $XDG_DATA_HOME/gulliver)"
                                    : "folder of the preference store and the services' files (default: a fresh "
                                      "temporary one, the record kept in memory)");
    // The range starts at 1, so a typed 0 is refused and 0 stays free to mean that no level was
    // asked for, as LoadReplay reads it.
    o.level = app.add_option("--level", v.level,
                             game ? "Start this level (default: the saved level)"
                                  : "level number N (default 1; with --check, the number it is played as: 2)")
                  ->check(WholeNumber(1, kMaxLevelFlag));
    // This and the other schedules are stored as plain strings with no check here, so a malformed
    // one gets through the parse.
    o.size = app.add_option("--size", v.size, "Scripted sizes t:s,...: at game time t set the slider to give size s");
    o.drag = app.add_option("--drag", v.drag, "Scripted finger movements t:dx,...: a horizontal movement of dx pixels at game time t");
    o.tap = app.add_option("--tap", v.tap, "Scripted taps t:PATH,...: at real time t press the button at PATH (ProgressPanel/btnNoThank)");
    o.keys = app.add_option("--keys", v.keys,
                            "Scripted keys t:KEY,...: at real time t press and let go the key (KEY=1 holds it, KEY=0 lets "
                            "go), e.g. 1:Right=1,2:Right=0,9:Return");
    o.pad = app.add_option("--pad", v.pad,
                           "Scripted pad t:BUTTON,... and t:AXIS=V: at real time t a pad's button pressed (=1 held, =0 "
                           "let go) or axis moved, e.g. 1:leftx=0.8,2:leftx=0,9:a");
    o.levels = app.add_option("--levels", v.levels,
                              game ? "Quit once the N-th play scene's result is shown"
                                   : "play on through the panels until the N-th play scene's result (default 1)")
                   ->check(WholeNumber(1, kMaxLevelsFlag));
    // A bool flag takes no value, so "--solution 3" makes CheckArgumentShape refuse the 3 unless
    // positionals are allowed.
    o.solution = app.add_flag("--solution", v.solution, "Play each level with its designer's solution (assets/levels/solutions.json)");
    o.ads = app.add_option("--ads", v.ads,
                           std::string("Ad network: none, test (the local test network), off (test, never fills), or "
                                       "fill=F,delay=S,length=S (default: ") +
                               (game ? "assets/services.json's, none)" : "off)"));
    // The parentheses around the choice above are needed because + binds tighter than ?:.
    o.cheats = app.add_flag("--cheats", v.cheats, "Show the developer's cheat button (+1000 coins, any level) on the home screen");
    o.remoteConfig = app.add_option("--remote-config", v.remoteConfig, "Remote configuration: a JSON file or an http:// address");
    o.assets = app.add_option("--assets", v.assets,
                              "Folder of the game's assets (default: beside the program, then the installed share folder)");
    return o;
}

}  // namespace gulliver
