#include "app/sim/ScheduleSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "game/authoring/LevelDesign.h"
#include "game/characters/PlayerController.h"
#include "game/play/GameManager.h"
#include "game/scenes/characters/CharacterTemplates.h"

namespace gulliver::sim {

namespace {

constexpr double kFirstAt = 0.5;  // the first size, as the designer's solutions start
constexpr double kLead = 7;       // a size is set this far before the piece it is for
constexpr double kPast = 1;       // and not before the runner is this far past the piece before
constexpr double kRunSeconds = 120;
constexpr double kNearChest = 30;
constexpr double kReach = 8;  // a runner held up stands this far before what holds it, at most

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Where a run that ended short failed: what held the runner, or where it stood or fell.
double FailedAt(const SimReport& r) {
    if (r.result != "dead" && r.player.heldBy && r.player.heldBy->object != "none") return r.player.heldBy->z;
    return r.player.z;
}

size_t FailedStretch(const std::vector<Stretch>& s, double at) {
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].z1 > at) return s[i].z0 - at <= kReach || i == 0 ? i : i - 1;
    return s.size() - 1;
}

std::string Outcome(const SimReport& r) {
    if (r.result == "win") return "wins in " + Num(std::round(r.endTime.value_or(0) * 10) / 10) + " s";
    if (r.result == "dead") return "falls at " + Num(std::round(r.player.z)) ;
    if (r.result == "lose") return "the bot wins (the runner at " + Num(std::round(r.player.z)) + ")";
    if (r.player.heldBy && r.player.heldBy->object != "none")
        return "held by the " + r.player.heldBy->object + " at " + Num(r.player.heldBy->z);
    return r.result + " at " + Num(std::round(r.player.z));
}

std::string Choice(const std::vector<Stretch>& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
        if (i == 0 || s[i].size != s[i - 1].size) out += (out.empty() ? "" : ", ") + Num(s[i].size) + (i ? " from " + Num(std::round(s[i].from)) : "");
    return out;
}

}  // namespace

const std::vector<double> kSearchSizes = {10, 7.5, 5.9, 3.3};

std::vector<Stretch> StretchesOf(const std::vector<Road>& list) {
    const LevelDesign d = LevelDesign::FromEntries(list, FootprintsFromTuning());
    std::vector<Placed> pieces;
    for (const Placed& p : d.Items())
        if (!IsCoinGroup(p.kind) && p.kind != ObstacleKind::Chest) pieces.push_back(p);
    std::stable_sort(pieces.begin(), pieces.end(), [](const Placed& a, const Placed& b) { return a.z0 < b.z0; });
    std::vector<Stretch> out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const double from = i == 0 ? -1e9 : std::max<double>(pieces[i - 1].z1 + kPast, pieces[i].z0 - kLead);
        out.push_back({from, kSearchSizes.front(), Describe(pieces[i]), pieces[i].z0, pieces[i].z1});
    }
    if (out.empty()) out.push_back({-1e9, kSearchSizes.front(), "the road", 0, 0});
    return out;
}

PolicyRun RunStretches(const std::string& levelFile, int level, const std::vector<Stretch>& stretches) {
    PolicyRun out;
    const CharacterTuning tuning = LoadCharacterTuning();
    SimOptions o;
    o.level = level;
    o.levelGiven = true;
    o.levelFile = levelFile;
    o.maxSeconds = kRunSeconds;
    o.size = {{kFirstAt, stretches.front().size}};
    out.schedule = o.size;
    size_t next = 1;
    double current = stretches.front().size;
    const SimOutcome s = RunSim(o, [&](engine::Engine&, double t) {
        if (t < kFirstAt) return;
        const PlayerController* p = PlayerController::Instance.get();
        GameManager* gm = GameManager::Instance.get();
        if (!p || !gm || !gm->slider || gm->isEnd) return;
        const double z = p->transform().position().z;
        double want = current;
        for (; next < stretches.size() && z >= stretches[next].from; ++next) want = stretches[next].size;
        if (want == current) return;
        // Set between two frames, as a --size entry due at the next frame is: the time is
        // written down to the millisecond, never past the frame.
        gm->slider->value(SliderValueForSize(tuning, static_cast<float>(want)));
        out.schedule.push_back({std::floor(t * 1000) / 1000, want});
        current = want;
    });
    if (s.exitCode != 0 || !s.report) out.error = s.error.empty() ? "the run did not complete" : s.error;
    else out.report = *s.report;
    return out;
}

SearchResult SearchWinningSchedule(const std::string& levelFile, int level, const std::vector<Road>& list,
                                   const SearchProgress& progress, int maxRuns) {
    SearchResult r;
    std::vector<Stretch> s = StretchesOf(list);
    const double chest = EntryOf(list, LevelEntry::Chest).obstruct.at(0);
    std::vector<size_t> choice(s.size(), 0);
    auto say = [&](const std::string& line) {
        if (progress) progress(line);
    };
    while (r.runs < maxRuns) {
        for (size_t i = 0; i < s.size(); ++i) s[i].size = kSearchSizes[choice[i]];
        const PolicyRun run = RunStretches(levelFile, level, s);
        ++r.runs;
        if (!run.error.empty()) {
            r.why = run.error;
            return r;
        }
        say("run " + std::to_string(r.runs) + ": " + Choice(s) + ": " + Outcome(run.report));
        if (run.report.result == "win") {
            // The times must replay the run on their own.
            SimOptions o;
            o.level = level;
            o.levelGiven = true;
            o.levelFile = levelFile;
            o.maxSeconds = kRunSeconds;
            o.size = run.schedule;
            const SimOutcome replay = RunSim(o);
            if (!replay.report || replay.report->result != "win") {
                r.why = "the winning sizes do not replay from their times (" +
                        (replay.report ? replay.report->result : replay.error) + ")";
                return r;
            }
            r.win = run.schedule;
            r.stretches = s;
            r.winRun = *replay.report;
            return r;
        }
        // A race lost near the chest was lost on speed, and smaller sizes only run slower; one lost
        // further back was lost where the runner was held up.
        if (run.report.result == "lose" && run.report.player.z > chest - kNearChest) {
            r.why = "the bot reaches its chest first even at the biggest sizes the road allows";
            return r;
        }
        // The piece it failed at (the one under the runner or just ahead of it) takes its next size;
        // one out of sizes hands back to the one before.
        size_t f = FailedStretch(s, FailedAt(run.report));
        std::fill(choice.begin() + static_cast<long>(f) + 1, choice.end(), 0);
        for (;;) {
            if (++choice[f] < kSearchSizes.size()) break;
            choice[f] = 0;
            if (f == 0) {
                r.why = "no size gets past " + s.front().what + " (" + Outcome(run.report) + ")";
                return r;
            }
            --f;
        }
    }
    r.why = "no winning sizes in " + std::to_string(maxRuns) + " runs";
    return r;
}

std::string ScheduleText(const std::vector<ScheduleEntry>& s) {
    std::string out;
    char buf[64];
    for (const ScheduleEntry& e : s) {
        std::snprintf(buf, sizeof buf, "%s%.3f:%g", out.empty() ? "" : ",", e.t, e.value);
        out += buf;
    }
    return out;
}

}  // namespace gulliver::sim
