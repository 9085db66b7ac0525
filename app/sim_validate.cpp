/*
 * Plays the designers' solutions through the simulator and prints a table row for each level
 * checked. ValidateMain hands each solution to ValidateLevel, which parses the level's file and
 * passes its entries to CheckRuns; that plays up to three runs and fills the LevelCheck. Faults
 * are gathered as text in the LevelCheck instead of ending the program, so one bad level does not
 * hide the others. ValidateMain locates the assets before it loads solutions or levels.
 */
#include "app/sim_validate.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/platform/Resources.h"
#include "game/authoring/LevelDesign.h"
#include "game/levels/LevelFile.h"
#include "game/levels/RoadLayout.h"
#include "game/play/RunLog.h"

namespace gulliver::sim {

namespace {

// A run still going after this much game time is a timeout; the longest level takes under 60 s.
constexpr double kMaxRunSeconds = 120;

// A level whose file did not parse keeps kind 0, so its row shows "?".
const char* KindName(int kind) {
    switch (kind) {
        case 1: return "ordinary";
        case 2: return "race";
        case 3: return "coins";
        default: return "?";
    }
}

// The run's report; on failure an empty one and the reason in error (cleared on success).
SimReport Play(int level, const std::string& levelFile, std::vector<ScheduleEntry> size, std::string* error) {
    // CheckRuns passes the same string to each of its runs, so a reason left from an earlier run
    // would be counted against the next one.
    error->clear();
    SimOptions o;
    o.level = level;
    o.levelGiven = true;
    o.levelFile = levelFile;
    o.size = std::move(size);
    o.maxSeconds = kMaxRunSeconds;
    SimOutcome s = RunSim(o);
    if (s.exitCode != 0 || !s.report) {
        *error = s.error.empty() ? "the run did not complete" : s.error;
        return {};
    }
    return *s.report;
}

}  // namespace

// Both ends are allowed. A win in 45 s is too slow for level 1 but passes on level 2.
TimeWindow WinWindow(int level) { return level == 1 ? TimeWindow{20, 40} : TimeWindow{20, 60}; }

int CountEvents(const SimReport& r, std::string_view what) {
    return static_cast<int>(std::count_if(r.events.begin(), r.events.end(), [&](const SimEvent& e) { return e.what == what; }));
}

LevelCheck ValidateLevel(const Solution& s) {
    LevelCheck c;
    c.level = s.level;
    // The level rule picks the file, and the empty levelFile given to CheckRuns below leaves the
    // simulator to the same rule, so the entries read here belong to the level that is played.
    c.file = LevelFileName(SelectLevelFiles(s.level).playedFile());
    const auto text = engine::Resources::LoadText(c.file);
    // A missing file becomes a LevelFile holding an error, so the one test below covers both
    // missing and rejected files.
    const LevelFile f = text ? ParseLevelFile(c.file, *text, OverlapCheck(FootprintsFromTuning())) : LevelFile{{}, c.file + " is missing"};
    if (!f.ok()) {
        c.faults.push_back(f.error);
        return c;
    }
    CheckRuns(c, f.list, "", s, true);
    return c;
}

// The solution's run comes first, and if it cannot complete the other runs are skipped. After that
// the checks are independent and each adds its own fault, so one level can report several.
void CheckRuns(LevelCheck& c, const std::vector<Road>& list, const std::string& levelFile, const Solution& s,
               bool timeWindow) {
    auto fault = [&](std::string f) { c.faults.push_back(std::move(f)); };
    c.kind = EntryOf(list, LevelEntry::Kind).obstruct[0];
    c.roadLength = RoadEnd(list) - kRoadStart;
    c.chest = EntryOf(list, LevelEntry::Chest).obstruct[0];
    c.hasBridge = !EntryOf(list, LevelEntry::Bridges).obstruct.empty();

    std::string error;
    c.win = Play(s.level, levelFile, s.size, &error);
    if (!error.empty()) {
        fault(error);
        return;
    }
    if (c.win.result != "win") fault("the solution ends in \"" + c.win.result + "\"");
    const TimeWindow w = WinWindow(s.level);
    // A win without an end time counts as 0 s, which falls below the window's minimum and is a
    // fault when the window is checked.
    const double t = c.win.endTime.value_or(0);
    if (timeWindow && c.win.result == "win" && (t < w.min || t > w.max)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "the solution wins in %.1f s, outside %.0f to %.0f s", t, w.min, w.max);
        fault(buf);
    }

    if (c.hasBridge) {
        if (s.lose.empty()) {
            fault("a level with a bridge needs a losing schedule");
        } else {
            // A run that fails still leaves an empty report in c.lose, so the optional tells
            // whether the run was tried, not whether it completed.
            c.lose = Play(s.level, levelFile, s.lose, &error);
            if (!error.empty()) fault(error);
            else if (c.lose->result != "dead") fault("the losing schedule ends in \"" + c.lose->result + "\", not a fall");
        }
    }
    if (c.kind == kRaceLevel) {
        // The empty schedule gives the run no sizes from the solution. The race must then be lost;
        // a win or a fall is a fault, since the level would not punish careless play.
        c.careless = Play(s.level, levelFile, {}, &error);
        if (!error.empty()) fault(error);
        else if (c.careless->result != "lose") fault("dragging a little ends the race in \"" + c.careless->result + "\"");
    }
}

int ValidateMain(const SimOptions& o, std::ostream& out, std::ostream& err) {
    // An empty set means no filter, and a level named twice is still checked once.
    const std::set<int> only(o.validateLevels.begin(), o.validateLevels.end());
    const std::string& assets = o.assets;
    std::string error;
    if (!engine::Resources::Locate(assets, &error)) {
        err << "gulliver-sim --validate: " << error << "\n";
        return assets.empty() ? 3 : 2;
    }
    const auto solutions = LoadSolutions(&error);
    if (!solutions) {
        err << "gulliver-sim --validate: " << error << "\n";
        return 3;
    }

    char line[256];
    std::snprintf(line, sizeof line, "%-5s %-9s %-8s %5s %-7s %6s %5s %6s %6s %4s %4s %-7s %-8s %4s %s\n", "level",
                  "file", "kind", "road", "result", "time", "walls", "thrown", "pushed", "gems", "keys", "bridge",
                  "careless", "lead", "faults");
    out << line;
    int failed = 0;
    std::set<int> covered;
    for (const Solution& s : *solutions) {
        covered.insert(s.level);
        if (!only.empty() && !only.count(s.level)) continue;
        const LevelCheck c = ValidateLevel(s);
        std::string faults;
        for (const auto& f : c.faults) faults += (faults.empty() ? "" : "; ") + f;
        const SimReport& r = c.win;
        // In a race, how far the bot still was from its chest when the player won.
        const std::string lead = c.kind == 2 && r.result == "win" ? std::to_string(static_cast<int>(c.chest - r.bot.z)) : "-";
        std::snprintf(line, sizeof line, "%-5d %-9s %-8s %5.0f %-7s %6.1f %5d %6d %6d %4d %4d %-7s %-8s %4s ", c.level,
                      c.file.c_str(), KindName(c.kind), c.roadLength, r.result.c_str(), r.endTime.value_or(0),
                      CountEvents(r, RunLog::kWallBroken), CountEvents(r, RunLog::kCarThrown),
                      CountEvents(r, RunLog::kCarPushed), CountEvents(r, RunLog::kGem), CountEvents(r, RunLog::kKey),
                      c.lose ? c.lose->result.c_str() : "-", c.careless ? c.careless->result.c_str() : "-", lead.c_str());
        // The faults go straight to the stream because their length has no bound, while snprintf
        // would cut them at the end of line.
        out << line << (faults.empty() ? "ok" : faults) << "\n";
        // Each level takes whole simulated runs, so flushing shows its row as soon as it is done.
        out.flush();
        if (!c.faults.empty()) ++failed;
    }
    // A shipped level without a solution was never played, so it counts as failed, but only if the
    // filter lets it in.
    for (int n = 1; n <= kLevelFileCount; ++n)
        if ((only.empty() || only.count(n)) && !covered.count(n)) {
            out << "level " << n << " has no solution\n";
            ++failed;
        }
    out << (failed ? std::to_string(failed) + " level(s) failed\n" : "all levels pass\n");
    return failed ? 1 : 0;
}

}  // namespace gulliver::sim
