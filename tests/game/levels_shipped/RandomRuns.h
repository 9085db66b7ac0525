#pragma once
// Size schedules nobody designed and what a run played with one must show: it ends (win, lose,
// dead) or its runner is held by an obstacle its size cannot pass, and the runner stays within a
// band above the road unless it is jumping or falling to its end. Shared by the property test
// (RandomSchedulesTest.cpp) and the soak (bench/soak.cpp).
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Sim.h"
#include "engine/core/GameObject.h"
#include "game/characters/PlayerController.h"
#include "game/play/GameManager.h"

namespace gulliver::levels_test {

using sim::ScheduleEntry;
using sim::SimReport;

constexpr double kMaxSeconds = 100;  // every solution ends within 60 s
// The size slider's ends, as sizes.
constexpr double kSmallest = 0.65, kBiggest = 11.7;
constexpr double kStartSize = 2.6;
// The road's top is at 0; a big car's roof at 5 is the highest a runner stands.
constexpr float kBandLow = -1, kBandHigh = 6.5f;

// A few size changes at random times, sizes now and then at the thresholds the road cares about.
inline std::vector<ScheduleEntry> RandomSchedule(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> count(1, 7);
    std::uniform_real_distribution<double> first(0.3, 8), gap(0.3, 10), size(kSmallest, kBiggest), pick(0, 1);
    const double marks[] = {kSmallest, 2.6, 3.3, 5, 5.9, 6, 6.1, 7, 7.1, 10, kBiggest};
    std::uniform_int_distribution<size_t> mark(0, std::size(marks) - 1);
    std::vector<ScheduleEntry> s;
    double t = first(rng);
    for (int i = count(rng); i > 0; --i) {
        const double v = pick(rng) < 0.3 ? marks[mark(rng)] : size(rng);
        s.push_back({std::round(t * 1000) / 1000, std::round(v * 1000) / 1000});
        t += gap(rng);
    }
    return s;
}

inline std::string Text(const std::vector<ScheduleEntry>& s) {
    std::ostringstream o;
    for (size_t i = 0; i < s.size(); ++i) o << (i ? "," : "") << s[i].t << ":" << s[i].value;
    return o.str();
}

// Follows the player's height frame by frame until the run ends.
struct HeightWatch {
    bool airborne = false;       // from a jump zone until it stands again
    double belowSince = -1;      // start of the current stretch under the band, or -1
    std::vector<std::string> faults;

    void Frame(double t) {
        const GameManager* gm = GameManager::Instance.get();
        const PlayerController* p = PlayerController::Instance.get();
        if (!gm || !p || gm->isEnd) return;
        const float y = p->transform().position().y;
        const bool inBand = y >= kBandLow && y <= kBandHigh;
        if (p->isJumpZone) airborne = true;
        if (airborne && inBand && p->isGround && !p->isJumpZone) airborne = false;
        if (y < kBandLow) {
            if (belowSince < 0) belowSince = t;
            return;
        }
        if (belowSince >= 0) Fault(t, "came back from under the road (below since " + Num(belowSince) + ")", y);
        belowSince = -1;
        if (y > kBandHigh && !airborne) Fault(t, "above the road without a jump", y);
    }
    // Under the road at the end is a fall, and then the run must have ended in a death.
    void End(const SimReport& r) {
        if (belowSince >= 0 && r.result != "dead") Fault(belowSince, "fell under the road, run " + r.result, 0);
    }

private:
    static std::string Num(double v) {
        std::ostringstream o;
        o << std::fixed << std::setprecision(2) << v;
        return o.str();
    }
    void Fault(double t, const std::string& what, float y) {
        if (faults.size() < 3) faults.push_back("t " + Num(t) + " y " + Num(y) + ": " + what);
    }
};

// What may hold a runner of this size for good: a wall or a car while it is six or less, a barrier.
// The player never moves a big car it cannot pass (a shoved one is flung clear of it); the bot's
// own car rule frees a car under a big bot and freezes it again, askew, when the bot shrinks on
// it, so for the bot any part of a car counts.
inline bool MayHold(const sim::HeldBy& h, double size, bool bot) {
    const bool car = h.tag == "Car" || (bot && (h.tag == "FrontCar" || h.tag == "UpperCar"));
    if (h.tag == "Wall" || car) return size <= 6;
    return h.tag == "Barrier";
}

inline std::string Held(const sim::RunnerState& s) {
    if (!s.heldBy) return "not held, still moving";
    return "held by " + s.heldBy->tag + " of " + s.heldBy->object + " at z " + std::to_string(s.heldBy->z);
}

// The properties a finished run breaks, each as one line (none for a sound run); how is the
// command that replays it.
inline std::vector<std::string> RunFaults(const sim::SimOptions& o, const SimReport& r, const HeightWatch& height,
                                          const std::string& how) {
    std::vector<std::string> faults;
    if (!r.startTime) {
        // Only a schedule that never moves the slider leaves the run unstarted.
        for (const auto& e : o.size)
            if (std::abs(e.value - kStartSize) > 1e-3) faults.push_back(how + ": the run never started");
    } else if (r.result == "timeout") {
        if (!(r.player.heldBy && MayHold(*r.player.heldBy, r.player.size, false))) {
            std::ostringstream m;
            m << how << ": the run did not end; the player of size " << r.player.size << " at z " << r.player.z
              << " is " << Held(r.player);
            faults.push_back(m.str());
        }
        if (r.haveBot && r.bot.heldBy && !MayHold(*r.bot.heldBy, r.bot.size, true)) {
            std::ostringstream m;
            m << how << ": the bot of size " << r.bot.size << " at z " << r.bot.z << " is " << Held(r.bot);
            faults.push_back(m.str());
        }
    } else if (!(r.result == "win" || r.result == "lose" || r.result == "dead")) {
        faults.push_back(how + ": " + r.result);
    }
    for (const auto& f : height.faults) faults.push_back(how + ": the player " + f);
    return faults;
}

inline std::string ReplayCommand(int level, const std::vector<ScheduleEntry>& size, double maxSeconds) {
    return "gulliver-sim --level " + std::to_string(level) + " --size " + Text(size) + " --max-seconds " +
           std::to_string(static_cast<int>(maxSeconds));
}

}  // namespace gulliver::levels_test
