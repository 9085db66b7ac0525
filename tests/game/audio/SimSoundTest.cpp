// Shipped levels played headless by the simulator, with the game's sound on a silent mixer:
// every happening of the run is heard as its effect, at its moment, and the music follows the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/sim/Sim.h"
#include "app/sim_validate.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/SoundBank.h"
#include "game/audio/SoundDirector.h"
#include "game/audio/SoundRules.h"
#include "game/data/Config.h"
#include "game/play/RunLog.h"

namespace gulliver {
namespace {

// Rounds to a ten-thousandth of a second, so 1.23456 becomes 1.2346 and times can be compared for
// equality. Expected takes the report's times as they are, so the exact match relies on those
// lying on the same grid.
double Round(double t) { return std::round(t * 10000) / 10000; }

struct Heard {
    double t;
    std::string name;
    float pitch;
    // Pitch is left out: effects starting at the same moment are ordered by name, so the order in
    // which the mixer received them cannot matter.
    bool operator<(const Heard& o) const { return std::tie(t, name) < std::tie(o.t, o.name); }
};

struct SoundedRun {
    sim::SimReport report;
    std::vector<Heard> heard;
    std::map<double, std::string> music;  // game time -> the loop wanted, each time it changes
    int mostVoices = 0;
    float effectsVolume = 1, musicVolume = 1;  // at the end
};

enum class Switches { On, SoundOff, MusicOff };

SoundedRun Play(int level, const std::vector<sim::ScheduleEntry>& size, Switches switches = Switches::On) {
    engine::AudioSystem audio({.openDevice = false});
    SoundedRun out;
    // Called as an effect starts. It reads the clock of whichever engine is current, because the
    // simulator makes its own inside RunSim.
    audio.SetPlayObserver([&](const engine::Clip& c, float, float pitch) {
        out.heard.push_back({Round(engine::Engine::Current().time()), c.name, pitch});
    });
    sim::SimOptions o;
    o.level = level;
    o.size = size;
    const auto outcome = sim::RunSim(o, [&](engine::Engine& e, double t) {
        // True once per run, as Create sets the instance. A director left over from an earlier run
        // would skip this setup, which is why its absence is checked after the run.
        if (!SoundDirector::instance) {  // the first frame: the sound joins the simulator's engine
            if (switches == Switches::SoundOff) Config::SetSound(false);
            if (switches == Switches::MusicOff) Config::SetMusic(false);
            e.SetSystem(engine::SystemSlot::Audio, &audio);
            SoundDirector::Create(audio);
        }
        auto m = audio.mixer();
        // One branch is a string and the other a literal, so the result is a temporary copy that
        // the reference keeps alive. No music is recorded as an empty name.
        const std::string& loop = m->music() ? m->music()->name : "";
        // Time only grows, so the last key holds the latest loop; a frame with the same loop adds
        // nothing. The empty test comes first because rbegin of an empty map must not be read.
        if (out.music.empty() || out.music.rbegin()->second != loop) out.music[Round(t)] = loop;
        out.mostVoices = std::max(out.mostVoices, m->voiceCount());
        out.effectsVolume = m->volume(engine::Bus::Effects);
        out.musicVolume = m->volume(engine::Bus::Music);
    });
    EXPECT_EQ(outcome.exitCode, 0) << outcome.error;
    if (outcome.report) out.report = *outcome.report;
    EXPECT_FALSE(SoundDirector::instance) << "gone with the simulator's engine";
    return out;
}

// The file is loaded on the first call and kept in statics, so the returned reference stays valid
// for the whole process. An unknown level fails the test and yields an empty solution.
const sim::Solution& SolutionOf(int level) {
    static const std::vector<sim::Solution> all = [] {
        std::string error;
        auto s = sim::LoadSolutions(&error);
        EXPECT_TRUE(s) << error;
        return s.value_or(std::vector<sim::Solution>{});
    }();
    static const sim::Solution none;
    for (const auto& s : all)
        if (s.level == level) return s;
    ADD_FAILURE() << "no solution for level " << level;
    return none;
}

// The effects the run's events call for, by the rules, with their times.
std::vector<Heard> Expected(const sim::SimReport& r) {
    // Events without an effect, such as the start, are skipped. The pitch of 0 is a filler that
    // Times drops before comparing.
    std::vector<Heard> e;
    for (const auto& ev : r.events)
        if (const auto s = SfxForRunEvent(ev.what)) e.push_back({ev.t, std::string(SfxName(*s)), 0});
    return e;
}

// What was heard of the road, in order: the win panel's counter ticks are not the road's.
std::vector<std::pair<double, std::string>> Times(std::vector<Heard> h) {
    // The list was taken by value, so sorting leaves the caller's order of starting untouched.
    std::sort(h.begin(), h.end());
    std::vector<std::pair<double, std::string>> out;
    for (const auto& x : h)
        if (x.name != "coin count") out.emplace_back(x.t, x.name);
    return out;
}

// The win panel counts up from when it is shown, a tick each tenth of a second.
void ExpectCounterAfterAWin(const SoundedRun& run) {
    std::vector<double> ticks;
    for (const Heard& h : run.heard)
        if (h.name == "coin count") ticks.push_back(h.t);
    if (run.report.result != "win") {
        EXPECT_TRUE(ticks.empty());
        return;
    }
    // Stays -1 if no result event is found, which puts the first tick out of tolerance instead of
    // passing by luck.
    double shown = -1;
    for (const auto& ev : run.report.events)
        if (ev.what == RunLog::kResult) shown = ev.t;
    ASSERT_FALSE(ticks.empty());
    EXPECT_NEAR(ticks[0], shown, 0.02);
    // Each gap is measured from the tick before, so lateness does not add up: ticks at 1.00, 1.10
    // and 1.2167 give gaps of 0.10 and 0.1167, both within 0.02.
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 0.1, 0.02);
}

class SimSound : public ::testing::Test {
protected:
    void SetUp() override { SoundDirector::SetAdShowing(false); }
    // The switches are static and Play leaves them off after a switched-off run, so the next test
    // would start muted without this.
    void TearDown() override { Config::isSound = Config::isMusic = true; }
};

TEST_F(SimSound, EveryRoadEffectIsHeardWhenItsEventHappensAndOnlyThen) {
    struct Case {
        const char* what;
        int level;
        std::vector<sim::ScheduleEntry> size;  // empty: the simulator's default drag
    };
    // Between them these four runs meet everything the road has.
    const Case cases[] = {
        {"level 23 won", 23, SolutionOf(23).size},
        {"level 10 lost on the bridge", 10, SolutionOf(10).lose},
        {"level 7 lost to the bot", 7, {}},
        {"level 3 won with the key", 3, SolutionOf(3).size},
    };
    std::set<std::string> all;
    int mostVoices = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SoundedRun run = Play(c.level, c.size);
        // Whole lists are compared, so a missing, extra or shifted effect fails alike.
        EXPECT_EQ(Times(run.heard), Times(Expected(run.report)));
        ExpectCounterAfterAWin(run);
        for (const Heard& h : run.heard) all.insert(h.name);
        mostVoices = std::max(mostVoices, run.mostVoices);
    }
    // The counter's tick belongs here too, though no run event calls for it: it comes from the win
    // panel of the runs that are won.
    std::set<std::string> expected;  // all but the button's press, which no run makes
    for (int i = 0; i < kSfxCount; ++i)
        if (const auto s = static_cast<Sfx>(i); s != Sfx::ButtonPress) expected.insert(std::string(SfxName(s)));
    EXPECT_EQ(all, expected);
    EXPECT_GT(mostVoices, 2) << "a row of gems overlaps";
}

TEST_F(SimSound, TheSizeSoundsArePitchedForTheSizeReached) {
    const sim::Solution& s = SolutionOf(23);
    const SoundedRun run = Play(23, s.size);
    std::vector<float> pitches;
    for (const Heard& h : run.heard)
        if (h.name == "grow" || h.name == "shrink") pitches.push_back(h.pitch);
    // Must stop the test on a mismatch, since the loop below indexes the schedule by the position
    // of the sound.
    ASSERT_EQ(pitches.size(), s.size.size()) << "each scheduled change of size is heard";
    for (size_t i = 0; i < pitches.size(); ++i)
        EXPECT_NEAR(pitches[i], GrowPitch(static_cast<float>(s.size[i].value)), 1e-3f) << "change " << i;
}

TEST_F(SimSound, TheMusicIsThePanelsThenTheRunsFromTheFirstDragUntilTheEnd) {
    const SoundedRun run = Play(3, SolutionOf(3).size);
    // A missing time becomes -1, which fails the comparisons below rather than throwing.
    const double start = run.report.startTime.value_or(-1), end = run.report.endTime.value_or(-1);
    ASSERT_EQ(run.music.size(), 3u);
    auto it = run.music.begin();
    EXPECT_EQ(it->second, "panel music");
    ++it;
    EXPECT_EQ(it->second, "play music");
    EXPECT_NEAR(it->first, start, 0.02);
    ++it;
    EXPECT_EQ(it->second, "panel music");
    EXPECT_NEAR(it->first, end, 0.02);
}

TEST_F(SimSound, SwitchedOffTheRunIsSilentOrWithoutMusic) {
    const SoundedRun quiet = Play(3, SolutionOf(3).size, Switches::SoundOff);
    EXPECT_TRUE(quiet.heard.empty());
    // Only the effects' bus is muted; the music keeps its usual volume, as the two switches are
    // independent.
    EXPECT_EQ(quiet.effectsVolume, 0.f);
    EXPECT_EQ(quiet.musicVolume, kMusicVolume);

    const SoundedRun noMusic = Play(3, SolutionOf(3).size, Switches::MusicOff);
    EXPECT_EQ(Times(noMusic.heard), Times(Expected(noMusic.report)));
    EXPECT_EQ(noMusic.musicVolume, 0.f);
    EXPECT_EQ(noMusic.effectsVolume, 1.f);
}

}  // namespace
}  // namespace gulliver
