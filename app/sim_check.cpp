/*
 * Checks a level file that comes without a solution by finding one and then playing it.
 * CheckLevelFile reads and parses the file, searches for a winning schedule, derives a losing one
 * from it by enlarging a bridge stretch, and gives both to CheckRuns, which fills in the runs and
 * faults. An unreadable file yields no result at all, while a level that fails yields a result
 * with faults. CheckMain prints the progress and turns these outcomes into exit codes.
 */
#include "app/sim_check.h"

#include <cstdio>

#include "engine/platform/ReadFile.h"
#include "engine/platform/Resources.h"
#include "game/authoring/LevelDesign.h"
#include "game/levels/LevelFile.h"
#include "game/levels/RoadLayout.h"

namespace gulliver::sim {

namespace {

constexpr double kLoseSize = 8.5;  // on a bridge: too big for it

// A missing time prints as "0.0 s"; 31.26 prints as "31.3 s".
std::string Seconds(std::optional<double> t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", t.value_or(0));
    return buf;
}

}  // namespace

std::optional<FileCheck> CheckLevelFile(const std::string& path, int level, const SearchProgress& progress,
                                        std::string* error, int maxRuns) {
    const auto text = engine::ReadFile(path);
    if (!text) {
        *error = path + " cannot be read";
        return std::nullopt;
    }
    const LevelFile f = ParseLevelFile(path, *text, OverlapCheck(FootprintsFromTuning()));
    if (!f.ok()) {
        *error = f.error;
        return std::nullopt;
    }
    FileCheck c;
    c.file = path;
    c.level = level;
    c.runs.level = level;
    c.runs.file = path;
    // progress may be an empty function, as it is when the daily level is proved, and calling that
    // would throw.
    auto say = [&](const std::string& line) {
        if (progress) progress(line);
    };
    c.search = SearchWinningSchedule(path, level, f.list, progress, maxRuns);
    if (!c.search.win) {
        // Without a winning schedule there is nothing to play or enlarge, so this fault ends the
        // check and the later runs are left out.
        c.runs.faults.push_back("no winning sizes found: " + c.search.why);
        return c;
    }
    say("wins with " + ScheduleText(*c.search.win) + " in " + Seconds(c.search.winRun.endTime) + " (" +
        std::to_string(c.search.runs) + " runs)");

    // A bridge must be losable: the winning sizes, too big on one of the bridges.
    Solution s{level, *c.search.win, {}};
    // Tries the bridges in turn until one run ends in a fall. The loop does not start when the
    // level has no bridge entries.
    for (size_t i = 0; i < c.search.stretches.size() && !EntryOf(f.list, LevelEntry::Bridges).obstruct.empty(); ++i) {
        if (c.search.stretches[i].what.find("the bridge") != 0) continue;
        // A fresh copy for each try, so that just one stretch differs from the winning sizes.
        std::vector<Stretch> big = c.search.stretches;
        big[i].size = kLoseSize;
        const PolicyRun run = RunStretches(path, level, big);
        say("too big on " + big[i].what + ": " + (run.error.empty() ? run.report.result : run.error));
        // A run that ends any other way proves nothing about this bridge, and the next is tried.
        // If none kills, s.lose stays empty when CheckRuns gets it.
        if (run.error.empty() && run.report.result == "dead") {
            s.lose = run.schedule;
            c.lose = run.schedule;
            break;
        }
    }
    // Fills c.runs, which the time note and the last two progress lines read, so it must come
    // before them.
    CheckRuns(c.runs, f.list, path, s, false);
    const TimeWindow w = WinWindow(level);
    const double t = c.runs.win.endTime.value_or(0);
    // An unusual winning time is added to the notes, not the faults, so passed() does not depend
    // on it.
    if (c.runs.win.result == "win" && (t < w.min || t > w.max))
        c.notes.push_back("it wins in " + Seconds(t) + "; the shipped levels take " + std::to_string(static_cast<int>(w.min)) +
                          " to " + std::to_string(static_cast<int>(w.max)) + " s");
    if (c.lose) say("loses with " + ScheduleText(*c.lose) + " (a fall at " + Seconds(c.runs.lose ? c.runs.lose->endTime : std::nullopt) + ")");
    if (c.runs.careless) say("dragging a little: " + c.runs.careless->result);
    return c;
}

int CheckMain(const SimOptions& o, std::ostream& out, std::ostream& err) {
    const std::string& file = o.checkFile;
    const std::string& assets = o.assets;
    const int level = o.level;
    std::string error;
    if (!engine::Resources::Locate(assets, &error)) {
        err << "gulliver-sim --check: " << error << "\n";
        // With no --assets the folder was searched for and not found, code 3; a folder that was
        // named but does not serve is a bad argument, code 2.
        return assets.empty() ? 3 : 2;
    }
    out << "checking " << file << " as level " << level << "\n";
    // The search can take a while, so the heading is pushed out before it starts.
    out.flush();
    const auto c = CheckLevelFile(file, level, [&](const std::string& line) { out << line << "\n" << std::flush; }, &error);
    if (!c) {
        err << "gulliver-sim --check: " << error << "\n";
        return 3;
    }
    for (const std::string& n : c->notes) out << "note: " << n << "\n";
    if (c->passed()) {
        out << "pass\n";
        return 0;
    }
    std::string faults;
    // Joins the faults with "; " between them and none in front: "a" and "b" become "a; b".
    for (const std::string& f : c->runs.faults) faults += (faults.empty() ? "" : "; ") + f;
    out << "fail: " << faults << "\n";
    return 1;
}

}  // namespace gulliver::sim
