#pragma once
// A finished run as a file: the size in force at each physics step it changed (the inputs,
// whatever set them: a drag, a key, a pad or a script), how it ended, and the runner's track
// for drawing it as a ghost. The run is the game's own on the same level file and version, so
// the sizes replay it; a file from another version or level file is refused by its reader.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/Road.h"

namespace gulliver::ghost {

// From this physics step of its play scene (counted from 0), the slider stands at value; it was
// set in the frame of game time t (seconds from the scene's start).
struct SizeAt {
    std::uint64_t step = 0;
    double value = 0;
    double t = 0;
};

// The runner at one sample of the track (every kTrackSteps physics steps from the run's start).
struct TrackPoint {
    float z = 0, y = 0, size = 0;
};

inline constexpr int kTrackSteps = 5;  // 0.1 s at the 50 Hz physics step

struct RunRecord {
    std::string version;     // the game's version line
    std::string levelId;     // "level 7", "daily 2027-01-04"
    int level = 1;           // the level number it was played as (keys, kinds)
    std::string levelHash;   // LevelHash of the entries it was played on
    std::string result;      // "win", "lose", "dead"
    std::uint64_t startStep = 0;  // the physics step at which the run began (the first size)
    std::uint64_t endStep = 0;    // the physics step in which it ended
    double endTime = 0;      // game seconds from the play scene's start to the end
    double runTime = 0;      // game seconds from the run's start to the end: what the player is shown
    std::vector<SizeAt> sizes;
    std::vector<TrackPoint> track;
};

// The entries' fingerprint (FNV-1a, 64 bits, over their values): any change to the level changes it.
std::string LevelHash(const std::vector<Road>& entries);

std::string ToJson(const RunRecord& r);
// None, with what is wrong in *error, for text that is not a sound run file.
std::optional<RunRecord> ParseRunRecord(std::string_view text, std::string* error);

// Why this record cannot be replayed on that level and version (empty: it can).
std::string Mismatch(const RunRecord& r, const std::string& version, const std::string& levelHash);

// The track at t seconds after the run's start, between samples; the last one after the end.
TrackPoint TrackAt(const std::vector<TrackPoint>& track, double t);

// "23.4 s", "-0.8 s", "+1.2 s".
std::string SecondsText(double t);
std::string DifferenceText(double now, double best);

}  // namespace gulliver::ghost
