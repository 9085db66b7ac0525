/*
 * Draws candidate levels for a date and keeps the first that can be proved playable.
 * MakeDailyLevel loads the shipped levels as building blocks, writes each candidate to a temporary
 * file and has Prove run the level check on it, until one passes or the candidates run out. One
 * DailyLevel travels through all of this and gathers the counts, the proof and the error.
 * DailyMain prints it as JSON.
 */
#include "app/sim_daily.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "app/sim_check.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TempDir.h"
#include "game/authoring/EditorFiles.h"
#include "game/authoring/LevelDesign.h"
#include "game/daily/DailyGenerator.h"
#include "game/levels/LevelFile.h"

namespace gulliver::sim {

namespace {

constexpr int kDailyPlayLevel = 2;  // played as the editor plays a level without a key
constexpr int kSearchRuns = 12;     // a candidate the search does not win by then gives way to the next

// The candidates are built from the whole shipped set, so one missing or faulty file fails the
// call instead of being left out.
std::optional<daily::Blocks> ShippedBlocks(std::string* error) {
    daily::Blocks b;
    for (int n = 1; n <= kLevelFileCount; ++n) {
        const std::string name = LevelFileName(n);
        const auto text = engine::Resources::LoadText(name);
        // A missing file is given the form of a failed parse, so the one test below covers both
        // cases.
        const LevelFile f = text ? ParseLevelFile(name, *text, OverlapCheck(FootprintsFromTuning())) : LevelFile{{}, name + " is missing"};
        if (!f.ok()) {
            *error = f.error;
            return std::nullopt;
        }
        b.levels.push_back(f.list);
    }
    return b;
}

// The proof of one candidate: empty when it holds, else what fails.
std::string Prove(const std::string& path, DailyLevel& d) {
    std::string error;
    const auto c = CheckLevelFile(path, kDailyPlayLevel, {}, &error, kSearchRuns);
    if (!c) return error;
    // d is shared by all candidates, so this adds up: searches of 5 and 12 runs bring the total to
    // 7 and then to 21.
    d.proofRuns += c->search.runs + 2;
    if (!c->passed()) return c->runs.faults.empty() ? "not proved" : c->runs.faults.front();
    const double t = c->runs.win.endTime.value_or(0);
    // Both ends are allowed: 25.0 s passes and 60.1 s does not.
    if (t < kDailyMinWin || t > kDailyMaxWin) return "it wins in " + std::to_string(t) + " s";
    const bool fallen = c->runs.lose && c->runs.lose->result == "dead";
    const bool beaten = c->runs.careless && c->runs.careless->result == "lose";
    // One way of losing is enough, since a level may have bridges, a race or both.
    if (!fallen && !beaten) return "a careless run does not lose it";
    // The proof is written after the last test, so a refused candidate leaves no half-filled proof
    // behind.
    d.winSchedule = ScheduleText(*c->search.win);
    d.winTime = t;
    // When both runs lose, the fall is the one reported.
    d.carelessRun = fallen ? "the winning sizes too big on a bridge: " + c->runs.lose->result
                           : "dragging a little: " + c->runs.careless->result;
    return {};
}

}  // namespace

bool WriteText(const std::string& path, const std::string& text, std::string* error) { return WriteWhole(path, text, error); }

DailyLevel MakeDailyLevel(const std::string& date) {
    const auto began = std::chrono::steady_clock::now();
    DailyLevel d;
    d.date = date;
    // Tested before the shipped levels are loaded, so a bad date costs no work.
    const auto day = daily::DayNumber(date);
    if (!day) {
        d.error = "\"" + date + "\" is not a date written YYYY-MM-DD";
        return d;
    }
    const auto blocks = ShippedBlocks(&d.error);
    if (!blocks) return d;
    const Footprints fp = FootprintsFromTuning();
    engine::TempDir dir("gulliver-daily");
    // Every candidate is written to this same path, so the winner is kept as text in d.levelText
    // and not as a file name.
    const std::string path = (dir.path() / "daily.json").string();
    std::string last = "no candidate";
    for (int n = 0; n < kDailyMaxCandidates; ++n) {
        const auto entries = daily::Candidate(*blocks, *day, n, fp);
        // Counted before the test for entries, so a draw that gives no level is included in the
        // total.
        ++d.candidates;
        if (!entries) continue;
        const std::string text = daily::LevelText(*entries, fp);
        // A failed write ends the whole attempt, because the next candidate would go to the same
        // path.
        if (!WriteText(path, text, &d.error)) return d;
        last = Prove(path, d);
        // An empty string is Prove's word for success. Otherwise last keeps the reason for the
        // final message.
        if (last.empty()) {
            d.levelText = text;
            break;
        }
    }
    // An empty levelText is what shows that no candidate passed.
    if (d.levelText.empty()) d.error = "none of " + std::to_string(d.candidates) + " candidates was proved (the last: " + last + ")";
    d.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return d;
}

int DailyMain(const SimOptions& o, std::ostream& out, std::ostream& err) {
    std::string why;
    if (!engine::Resources::Locate(o.assets, &why)) {
        err << "gulliver-sim --daily: " << why << "\n";
        return o.assets.empty() ? 3 : 2;
    }
    // MakeDailyLevel tests the date too, but its errors all end in code 1 here; testing first
    // gives a bad date code 2.
    if (!daily::DayNumber(o.dailyDate)) {
        err << "gulliver-sim: --daily: \"" << o.dailyDate << "\" is not a date written YYYY-MM-DD. See --help.\n";
        return 2;
    }
    const DailyLevel d = MakeDailyLevel(o.dailyDate);
    // The ordered type prints the keys in the order they are added. The elapsed seconds are left
    // out, as they differ from run to run.
    nlohmann::ordered_json j{{"date", d.date}, {"candidates", d.candidates}, {"proofRuns", d.proofRuns}};
    if (!d.ok()) {
        // A failure is also reported as JSON on out, with the counts, so a reader of the output
        // gets one object either way.
        j["error"] = d.error;
        out << j.dump() << "\n";
        return 1;
    }
    j["levelFile"] = d.levelText;
    j["proof"] = {{"wins", d.winSchedule}, {"winTime", d.winTime}, {"loses", d.carelessRun}, {"check", "pass"}};
    out << j.dump() << "\n";
    return 0;
}

}  // namespace gulliver::sim
