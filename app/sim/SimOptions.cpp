/*
 * Turns the command line into one ParseOutcome: either filled options, or an exit code with the
 * text to print. ParseSimArgs registers the flags, lets CLI11 parse them, and then hands the
 * result to PickMode, which chooses between a plain session and one of the separate runs and
 * refuses flags that do not fit. A separate run returns right after that. A plain session goes on
 * to ReadSchedules, which turns the raw schedule texts into lists, and to the check of the service
 * flags. The helpers report a problem as a string and success as an empty optional, and Refuse
 * turns such a string into exit code 2.
 */
#include "app/sim/SimOptions.h"

#include <climits>
#include <tuple>

#include <CLI/CLI.hpp>

#include "app/ArgCheck.h"
#include "app/SharedFlags.h"
#include "app/Version.h"
#include "game/levels/LevelFile.h"
#include "game/services/local/LocalServices.h"
#include "game/util/Decimal.h"

namespace gulliver::sim {

namespace {

// Leaves the options empty, which is how the caller knows to print the message and leave with code
// 2.
ParseOutcome Refuse(const std::string& why) { return {std::nullopt, 2, UsageError("gulliver-sim", why)}; }

// The session's --size, --drag and --tap schedules into o; what is wrong with one, if anything.
std::optional<std::string> ReadSchedules(const std::string& size, const std::string& drag, const std::string& tap,
                                         const std::string& keys, const std::string& pad, SimOptions& o) {
    // One buffer serves every parser below, since the first failure returns at once. Lists filled
    // before that failure stay in o, but the caller then drops o as a whole.
    std::string err;
    // Entries for every play scene, and those written k@ for one.
    auto split = [](const std::vector<ScriptedValue>& all, std::vector<ScheduleEntry>* every,
                    std::vector<ScriptedValue>* ofScene) {
        // Scene 0 marks an entry without a k@ prefix. Such an entry loses its scene field and
        // keeps time and value; one with scene 2 is kept whole, as its scene number is still
        // needed. Both lists keep the order in which the entries were written.
        for (const ScriptedValue& v : all)
            if (v.scene == 0) every->push_back({v.t, v.value});
            else ofScene->push_back(v);
    };
    if (!size.empty()) {
        // A flag that was not given leaves its text empty and is skipped, so the lists stay empty
        // too.
        auto s = ParseScriptedSizes(size, &err);
        if (!s) return "--size: " + err;
        split(*s, &o.size, &o.sceneSize);
    }
    if (!drag.empty()) {
        auto d = ParseScriptedValues(drag, &err);
        if (!d) return "--drag: " + err;
        split(*d, &o.drag, &o.sceneDrag);
    }
    if (!tap.empty()) {
        auto t = ParseScriptedTaps(tap, &err);
        if (!t) return "--tap: " + err;
        o.tap = *t;
    }
    // Keys and pad differ in parser and flag name but share one list, so one loop handles both.
    for (const auto& [text, flag, isPad] : {std::tuple{&keys, "--keys", false}, std::tuple{&pad, "--pad", true}}) {
        if (text->empty()) continue;
        auto c = isPad ? ParseScriptedPad(*text, &err) : ParseScriptedKeys(*text, &err);
        if (!c) return std::string(flag) + ": " + err;
        // Appends rather than assigns, or --pad would wipe out what --keys gave. Key entries come
        // first and pad entries after them; the two are not merged by time here.
        o.controls.insert(o.controls.end(), c->begin(), c->end());
    }
    return std::nullopt;
}

// A check or a replay takes few flags: what else was given, if anything.
std::optional<std::string> FlagsBeside(const char* mode, const char* takes, const std::vector<const CLI::Option*>& given) {
    // count() tells whether the flag was on the command line, so a default value does not trip
    // this. With several misplaced flags the one named is the first in the list's order, not in
    // the order typed.
    for (const CLI::Option* opt : given)
        if (opt->count() > 0) return opt->get_name() + " does not go with " + mode + " (it takes " + takes + ")";
    return std::nullopt;
}

// The runs of their own (--validate, --check, --daily, --replay): a session's flags have no place there.
struct RunFlags {
    // Kept apart from session because some runs accept them: --check takes --level, and --replay
    // takes --fps. PickMode adds them to the refused flags where they do not belong.
    const CLI::Option* level;
    const CLI::Option* fps;
    bool check, replay, daily, validate, exporting, importing;
    std::vector<const CLI::Option*> session;
};

// Sets o.mode from the flags given; what is wrong with them, if anything.
std::optional<std::string> PickMode(RunFlags f, const std::vector<std::string>& numbers, SimOptions& o) {
    // Each bool counts as 0 or 1, so --check with --daily gives 2 and is refused, while a plain
    // session gives 0.
    if (f.validate + f.check + f.replay + f.daily + f.exporting + f.importing > 1)
        return "--validate, --check, --daily, --replay, --export and --import are different runs; give one";
    if (f.exporting || f.importing) {
        const char* mode = f.exporting ? "--export" : "--import";
        if (!numbers.empty()) return "\"" + numbers.front() + "\" is not a flag";
        // f is a copy, so growing its list leaves the caller's flags untouched.
        f.session.push_back(f.fps);
        f.session.push_back(f.level);
        if (const auto why = FlagsBeside(mode, "--assets", f.session)) return why;
        o.mode = f.exporting ? SimOptions::Mode::Export : SimOptions::Mode::Import;
        return std::nullopt;
    }
    if (f.replay) {
        if (const auto why = FlagsBeside("--replay", "--fps and --assets", f.session)) return why;
        // Refused separately from the session flags so that the message can give the reason:
        // ReplayRun takes the level from the record.
        if (f.level->count() > 0) return "--level does not go with --replay (the run names its level)";
        o.mode = SimOptions::Mode::Replay;
        return std::nullopt;
    }
    // None of the separate runs was asked for, so o.mode keeps its default, Run.
    if (!f.validate && !f.check && !f.daily) return std::nullopt;
    f.session.push_back(f.fps);
    // Of these three, --check alone accepts --level, as it has to know which level number the file
    // is played as.
    if (f.validate || f.daily) f.session.push_back(f.level);
    const char* mode = f.validate ? "--validate" : f.check ? "--check" : "--daily";
    const char* takes = f.validate ? "level numbers and --assets" : f.check ? "--level and --assets" : "--assets";
    if (const auto why = FlagsBeside(mode, takes, f.session)) return why;
    o.mode = f.validate ? SimOptions::Mode::Validate : f.check ? SimOptions::Mode::Check : SimOptions::Mode::Daily;
    // A file under check is played as level 2 unless --level says otherwise, whereas a session
    // starts at 1. This relies on levelGiven having been set before the call.
    if (f.check && !o.levelGiven) o.level = 2;
    for (const std::string& n : numbers) {
        // The range test comes before the cast, so the value fits an int. "0" and "abc" are both
        // refused, the order is kept and a repeated number stays repeated. With no numbers the
        // list stays empty, which stands for every level.
        const auto v = ParseWholeNumber(n);
        if (!v || *v < 1 || *v > kLevelFileCount)
            return "--validate: \"" + n + "\" is not a level number from 1 to " + std::to_string(kLevelFileCount);
        o.validateLevels.push_back(static_cast<int>(*v));
    }
    return std::nullopt;
}

}  // namespace

ParseOutcome ParseSimArgs(int argc, const char* const* argv) {
    CLI::App app{"gulliver-sim: plays a scripted session headless and prints a JSON report"};
    SimOptions o;
    // The schedules are first taken as plain text and are parsed by ReadSchedules once the mode is
    // known to be a session.
    std::string size, drag, tap, keys, pad;
    std::vector<std::string> validateLevels;
    bool validate = false;
    const SharedFlagOptions shared = AddSharedFlags(
        app, Program::Sim,
        {o.dataDir, o.level, size, drag, tap, keys, pad, o.levels, o.solution, o.ads, o.cheats, o.remoteConfig, o.assets});
    auto* levelOpt = shared.level;
    auto* levelFileOpt = app.add_option("--level-file", o.levelFile, "play this level file as the current level");
    auto* sizeOpt = shared.size;
    auto* dragOpt = shared.drag;
    auto* tapOpt = shared.tap;
    auto* levelsOpt = shared.levels;
    auto* solutionOpt = shared.solution;
    auto* keysOpt = shared.keys;
    auto* padOpt = shared.pad;
    auto* oneButtonOpt = app.add_flag("--one-button", o.oneButton, "one-button play: any key, pad button or press held grows, let go shrinks back to the resting size");
    // The field is unsigned, but the accepted range ends at the largest signed 64-bit value.
    auto* seedOpt = app.add_option("--seed", o.seed, "random seed (default 1)")->check(WholeNumber(0, LLONG_MAX));
    auto* maxSecondsOpt = app.add_option("--max-seconds", o.maxSeconds, "real seconds a play scene may last before the session stops (default 120)")
                              ->check(DecimalNumber(0, kMaxSeconds, false));
    auto* dataDirOpt = shared.dataDir;
    auto* fpsOpt = app.add_option("--fps", o.fps, "frames per second (default 60)")->check(DecimalNumber(1, 1000));
    auto* adsOpt = shared.ads;
    auto* cheatsOpt = shared.cheats;
    auto* remoteOpt = shared.remoteConfig;
    auto* fromStartOpt = app.add_flag("--from-start", o.fromStart, "start in the loading scene, as the game does");
    app.add_flag("--validate", validate, "check the shipped levels (all, or the level numbers given) with their designer's solutions; takes --assets");
    auto* checkOpt = app.add_option("--check", o.checkFile, "check a level file of one's own: a winning size schedule is searched for; takes --level and --assets");
    auto* replayOpt = app.add_option("--replay", o.replayFile, "play a recorded run (a ghost file) again and say whether it ends as recorded; takes --fps and --assets");
    auto* recordOpt = app.add_option("--record", o.recordFile, "write the run's record (its sizes at the physics steps, its end) to FILE, as a ghost file");
    auto* dailyOpt = app.add_option("--daily", o.dailyDate, "generate the daily level of a date (YYYY-MM-DD) and print it with its proof; takes --assets");
    auto* exportOpt = app.add_option("--export", o.exportFile, "print the share code of a level file (one line); takes --assets");
    auto* importOpt = app.add_option("--import", o.importCode, "print the level file a share code holds; takes --assets");
    // The level numbers are positional, because --validate is a bare flag and takes no value
    // itself.
    app.add_option("numbers", validateLevels, "with --validate: the numbers of the levels to check (default: every level)");
    app.set_version_flag("--version", VersionLine("gulliver-sim"), "print the version and the commit it was built from");

    ParseOutcome r;
    // Help and version requests arrive as exceptions derived from ParseError, so they must be
    // caught before it, or --help would end as a usage error. Both leave r.options empty and
    // r.exitCode at 0, which sends their text to stdout.
    try {
        if (const auto why = CheckArgumentShape(app, argc, argv, "--validate")) return Refuse(*why);
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        r.message = app.help();
        return r;
    } catch (const CLI::CallForVersion&) {
        r.message = VersionLine("gulliver-sim");
        return r;
    } catch (const CLI::ParseError& e) {
        return Refuse(DescribeParseError(e));
    }
    // Has to come before PickMode, which reads it to choose the default level of --check.
    o.levelGiven = levelOpt->count() > 0;

    const RunFlags flags{levelOpt, fpsOpt, checkOpt->count() > 0, replayOpt->count() > 0, dailyOpt->count() > 0, validate,
                         exportOpt->count() > 0, importOpt->count() > 0,
                         {levelFileOpt, sizeOpt, dragOpt, tapOpt, levelsOpt, solutionOpt, seedOpt, maxSecondsOpt, dataDirOpt,
                          adsOpt, remoteOpt, fromStartOpt, cheatsOpt, recordOpt, keysOpt, padOpt, oneButtonOpt}};
    if (const auto why = PickMode(flags, validateLevels, o)) return Refuse(*why);
    // PickMode has refused the session's flags for these runs, so there is no schedule or service
    // flag left to examine.
    if (o.mode != SimOptions::Mode::Run) {
        r.options = o;
        return r;
    }
    if (const auto why = ReadSchedules(size, drag, tap, keys, pad, o)) return Refuse(*why);
    if (const auto why = CheckServiceFlags(o.ads, o.remoteConfig)) return Refuse(*why);
    r.options = o;
    return r;
}

}  // namespace gulliver::sim
