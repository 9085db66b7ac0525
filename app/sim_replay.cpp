/*
 * Plays a recorded run again and compares its end with the recording. ReplayRun parses the record,
 * rebuilds the level first if it was a daily one, then sets the static fields of ghost::Ghosts,
 * through which the simulation receives the recorded run and hands back the new one. ReplayMain
 * prints the comparison as JSON. The static fields are shared by the whole process, so a guard
 * object resets them on every way out.
 */
#include "app/sim_replay.h"

#include <cmath>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/Version.h"
#include "app/sim/Sim.h"
#include "app/sim_daily.h"
#include "engine/platform/ReadFile.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TempDir.h"
#include "game/ghost/Ghosts.h"
#include "game/play/LevelOverride.h"

namespace gulliver::sim {

namespace {

// 4 << 20 is 4,194,304 bytes, or 4 MiB.
constexpr std::uintmax_t kMaxRunBytes = 4 << 20;
// The trailing space belongs to the prefix, so what follows it in the level id is the bare date.
constexpr const char* kDailyPrefix = "daily ";

// Forgets the replayed run and the recorder's hook however the replay ends.
struct ReplayCleanup {
    ~ReplayCleanup() {
        ghost::Ghosts::replay.reset();
        ghost::Ghosts::onRunEnded = {};
        ghost::Ghosts::levelIdOverride.clear();
    }
};

// Times are rounded to four decimals for printing: 31.41592 becomes 31.4159. The comparison does
// not use these values.
nlohmann::ordered_json Summary(const ghost::RunRecord& r) {
    return {{"result", r.result}, {"endStep", r.endStep}, {"endTime", std::round(r.endTime * 10000) / 10000},
            {"runTime", std::round(r.runTime * 10000) / 10000}, {"sizes", r.sizes.size()}};
}

}  // namespace

// Recording and replaying both take the version from here, so that the two strings can be
// compared.
std::string VersionForRuns() { return VersionLine("gulliver"); }

ReplayOutcome ReplayRun(const SimOptions& options, const std::string& file) {
    ReplayOutcome out;
    const engine::BoundedFile f = engine::ReadBoundedFile(file, kMaxRunBytes);
    std::string why = f.text ? "" : f.Reason();
    std::optional<ghost::RunRecord> run;
    if (f.text) run = ghost::ParseRunRecord(*f.text, &why);
    if (!run) return {2, "--replay " + file + ": " + why, {}, {}, false};
    out.recorded = *run;

    SimOptions o = options;
    o.mode = SimOptions::Mode::Replay;
    o.level = run->level;
    // Allows 30 s beyond the recorded end, but no less than 120 s and no more than kMaxSeconds: an
    // end at 50 s gives 120, one at 200 s gives 230 and one at 3590 s gives 3600.
    o.maxSeconds = std::max(120.0, std::min(kMaxSeconds, run->endTime + 30));
    // Declared outside the branch so that the folder object lives until the simulation has read
    // the level from it.
    std::optional<engine::TempDir> dir;
    // Stands before the first static field is set, so the early returns below are covered as well.
    ReplayCleanup cleanup;
    if (run->levelId.rfind(kDailyPrefix, 0) == 0) {
        // A daily run: its level is made again from its date, as every player gets it.
        const std::string date = run->levelId.substr(std::string(kDailyPrefix).size());
        // Proving the daily level plays runs of its own. The replay and the hook are set after
        // this, so none of those runs can be taken for the replayed one.
        const DailyLevel d = MakeDailyLevel(date);
        if (!d.ok()) return {3, "--replay " + file + ": the daily level of " + date + " cannot be made: " + d.error, out.recorded, {}, false};
        dir.emplace("gulliver-replay");
        o.levelFile = (dir->path() / "daily.json").string();
        std::string error;
        if (!WriteText(o.levelFile, d.levelText, &error)) return {3, error, out.recorded, {}, false};
        ghost::Ghosts::levelIdOverride = run->levelId;
    }
    ghost::Ghosts::version = VersionForRuns();
    ghost::Ghosts::replay = *run;
    std::optional<ghost::RunRecord> replayed;
    ghost::Ghosts::onRunEnded = [&replayed](const ghost::RunRecord& r) { replayed = r; };
    const SimOutcome s = RunSim(o);
    if (s.exitCode != 0) return {3, s.error, out.recorded, {}, false};
    if (!replayed) return {1, "the replayed run did not end (" + s.report->result + ")", out.recorded, {}, false};
    out.replayed = *replayed;
    // A different version or level is just noted; it does not decide whether the run counts as
    // repeated.
    if (const std::string m = ghost::Mismatch(*run, ghost::Ghosts::version, replayed->levelHash); !m.empty())
        out.error = "recorded elsewhere: " + m;
    // The result and the whole-number end step decide. Times and sizes are shown but not compared.
    out.asRecorded = replayed->result == run->result && replayed->endStep == run->endStep;
    out.exitCode = out.asRecorded ? 0 : 1;
    return out;
}

int ReplayMain(const SimOptions& o, std::ostream& out, std::ostream& err) {
    std::string why;
    if (!engine::Resources::Locate(o.assets, &why)) {
        err << "gulliver-sim: " << why << "\n";
        return o.assets.empty() ? 3 : 2;
    }
    const ReplayOutcome r = ReplayRun(o, o.replayFile);
    // Codes 0 and 1 are both answers and get the JSON object; from 2 upwards there is no
    // comparison to show.
    if (r.exitCode >= 2) {
        err << "gulliver-sim: " << r.error << "\n";
        return r.exitCode;
    }
    nlohmann::ordered_json j{{"file", o.replayFile},
                             {"levelId", r.recorded.levelId},
                             {"level", r.recorded.level},
                             {"recorded", Summary(r.recorded)},
                             {"replayed", Summary(r.replayed)},
                             {"asRecorded", r.asRecorded}};
    if (!r.error.empty()) j["note"] = r.error;
    out << j.dump() << "\n";
    return r.exitCode;
}

}  // namespace gulliver::sim
