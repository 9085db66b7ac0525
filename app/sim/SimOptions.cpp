/*
 * Turns the command line into a ParseOutcome that holds either the filled options or an exit code
 * with its message. CLI11 writes plain values straight into a SimOptions, while the scripted lists
 * arrive as raw strings and are parsed in a second step. The options are handed over at the very
 * end, so a failure at an earlier step leaves them empty and the caller has just the code and the
 * text.
 */
#include "app/sim/SimOptions.h"

#include <climits>

#include <CLI/CLI.hpp>

#include "app/ArgCheck.h"
#include "app/Version.h"
#include "game/services/local/LocalServices.h"

namespace gulliver::sim {

ParseOutcome ParseSimArgs(int argc, const char* const* argv) {
    CLI::App app{"gulliver-sim: plays a scripted session headless and prints a JSON report"};
    // The flags are bound to these variables by reference, so a flag that is not given leaves the
    // member's initializer standing. The defaults quoted in the help are plain text: change one in
    // SimOptions and its help line must follow.
    SimOptions o;
    std::string size, drag, tap;
    auto* levelOpt = app.add_option("--level", o.level, "level number N (default 1)")->check(WholeNumber(1, INT_MAX));
    app.add_option("--level-file", o.levelFile, "play this level file as the current level");
    app.add_option("--size", size, "t:s pairs: at game time t set the slider to give size s");
    app.add_option("--drag", drag, "t:dx pairs: a horizontal finger movement of dx pixels at t");
    app.add_option("--tap", tap, "t:PATH pairs: at real time t press the button at PATH (ProgressPanel/btnNoThank)");
    app.add_option("--levels", o.levels, "play on through the panels until the N-th play scene's result (default 1)")
        ->check(WholeNumber(1, 100000));
    app.add_flag("--solution", o.solution, "play each level with its designer's solution (assets/levels/solutions.json)");
    app.add_option("--seed", o.seed, "random seed (default 1)")->check(WholeNumber(0, LLONG_MAX));
    app.add_option("--max-seconds", o.maxSeconds, "real seconds a play scene may last before the session stops (default 120)")
        ->check(DecimalNumber(0, kMaxSeconds, false));
    app.add_option("--data-dir", o.dataDir, "folder of the preference store and the services' files (default: a fresh temporary one, the record kept in memory)");
    app.add_option("--fps", o.fps, "frames per second (default 60)")->check(DecimalNumber(1, 1000));
    app.add_option("--ads", o.ads, "test ad network: off (default), or fill=F,delay=S,length=S");
    app.add_option("--remote-config", o.remoteConfig, "remote configuration: a JSON file or an http:// address");
    app.add_flag("--from-start", o.fromStart, "start in the loading scene, as the game does");
    app.add_option("--assets", o.assets, "folder of the game's assets (default: beside the program, then the installed share folder)");
    app.set_version_flag("--version", VersionLine("gulliver-sim"), "print the version and the commit it was built from");

    ParseOutcome r;
    try {
        // CLI11's help and version requests derive from ParseError, so their handlers must stand
        // before the general one; behind it, --help would end with exit code 2 instead of 0.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        r.message = app.help();
        return r;
    } catch (const CLI::CallForVersion&) {
        r.message = VersionLine("gulliver-sim");
        return r;
    } catch (const CLI::ParseError& e) {
        r.exitCode = 2;
        r.message = e.what();
        return r;
    }
    // o.level is 1 both by default and after "--level 1"; the option's count tells the two apart.
    o.levelGiven = levelOpt->count() > 0;
    std::string err;
    // Entries for every play scene, and those written k@ for one.
    auto split = [](const std::vector<ScriptedValue>& all, std::vector<ScheduleEntry>* every,
                    std::vector<ScriptedValue>* ofScene) {
        // Scene 0 means every play scene, so just time and value are kept. An entry with scene 2
        // is copied whole, because its scene number is still needed later.
        for (const ScriptedValue& v : all)
            if (v.scene == 0) every->push_back({v.t, v.value});
            else ofScene->push_back(v);
    };
    if (!size.empty()) {
        auto s = ParseScriptedSizes(size, &err);
        if (!s) return {std::nullopt, 2, "--size: " + err};
        split(*s, &o.size, &o.sceneSize);
    }
    if (!drag.empty()) {
        auto d = ParseScriptedValues(drag, &err);
        if (!d) return {std::nullopt, 2, "--drag: " + err};
        split(*d, &o.drag, &o.sceneDrag);
    }
    if (!tap.empty()) {
        auto t = ParseScriptedTaps(tap, &err);
        if (!t) return {std::nullopt, 2, "--tap: " + err};
        o.tap = *t;
    }
    if (const auto why = CheckServiceFlags(o.ads, o.remoteConfig)) return {std::nullopt, 2, *why};
    r.options = o;
    return r;
}

}  // namespace gulliver::sim
