/*
 * Runs the program from arguments to exit code. SimProgram parses the arguments, passes a separate
 * run to its own main function, and otherwise plays a session, prints its report and, if asked,
 * writes the run's record. SimMain wraps it for callers that want the output as strings.
 */
#include <sstream>

#include "app/sim/Sim.h"
#include "app/sim_check.h"
#include "app/sim_daily.h"
#include "app/sim_replay.h"
#include "game/ghost/Ghosts.h"
#include "app/sim_share.h"
#include "app/sim_validate.h"
#include "engine/platform/Resources.h"

namespace gulliver::sim {

int SimProgram(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const ParseOutcome p = ParseSimArgs(argc, argv);
    if (!p.options) {
        (p.exitCode == 0 ? out : err) << p.message << "\n";
        return p.exitCode;
    }
    const SimOptions& o = *p.options;
    // These branches come before the assets are located because each run does that itself and
    // words its own errors.
    if (o.mode == SimOptions::Mode::Validate) return ValidateMain(o, out, err);
    if (o.mode == SimOptions::Mode::Check) return CheckMain(o, out, err);
    if (o.mode == SimOptions::Mode::Replay) return ReplayMain(o, out, err);
    if (o.mode == SimOptions::Mode::Daily) return DailyMain(o, out, err);
    if (o.mode == SimOptions::Mode::Export || o.mode == SimOptions::Mode::Import) return ShareMain(o, out, err);
    std::string why;
    if (!engine::Resources::Locate(o.assets, &why)) {
        err << "gulliver-sim: " << why << "\n";
        return o.assets.empty() ? 3 : 2;  // none found; a --assets that is no folder
    }
    std::optional<ghost::RunRecord> run;  // --record: the last play scene's run
    if (!o.recordFile.empty()) {
        ghost::Ghosts::version = VersionForRuns();
        // Each run that ends overwrites the one before, so the last remains. The hook holds a
        // reference to the local run.
        ghost::Ghosts::onRunEnded = [&run](const ghost::RunRecord& r) { run = r; };
    }
    SimOutcome s = RunSim(o);
    // The hook is static and would outlive run, so it is cleared before any return below;
    // otherwise a later session in the same process would write to a dead variable.
    ghost::Ghosts::onRunEnded = {};
    if (s.exitCode != 0) {
        err << "gulliver-sim: " << s.error << "\n";
        return s.exitCode;
    }
    // The report is printed before the record is written, so it is not lost when the write fails
    // and the code becomes 2.
    out << ReportJson(*s.report) << "\n";
    if (!o.recordFile.empty()) {
        std::string error;
        // A session can finish without any run having ended, for instance when time runs out; then
        // there is nothing to write.
        if (!run) error = "the run did not end";
        else if (WriteText(o.recordFile, ghost::ToJson(*run), &error)) return 0;
        err << "gulliver-sim: --record " << o.recordFile << ": " << error << "\n";
        return 2;
    }
    return 0;
}

int SimMain(int argc, const char* const* argv, std::string* out, std::string* err) {
    std::ostringstream o, e;
    const int code = SimProgram(argc, argv, o, e);
    *out = o.str();
    *err = e.str();
    return code;
}

}  // namespace gulliver::sim
