/*
 * Turns a RunRecord into JSON text and back, and holds the sums made on records: the level hash,
 * the match check, the position along a track and the texts for times. ParseRunRecord checks the
 * format number first, then the plain fields, then the two lists, and stops at the first fault
 * with its reason in *error. Whoever gets a record from it can rely on ordered steps, finite
 * numbers and a known result, but must still ask Mismatch whether it fits the level and version
 * being played.
 */
#include "game/ghost/RunRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "game/data/Language.h"

namespace gulliver::ghost {

namespace {

using J = nlohmann::ordered_json;

// ParseRunRecord refuses every other number, so raising this makes all stored ghosts unreadable to
// the new game.
constexpr int kFormat = 1;
// At 50 steps a second an hour is 180000 steps. Sizes gain at most one entry per step and the
// track about one in five; the limit holds for each list on its own.
constexpr std::size_t kMaxEntries = 200000;  // an hour of steps: no run of a level comes near

// Keeps four decimals to shorten the file: 1.23456 becomes 1.2346.
double Round4(double v) { return std::round(v * 10000) / 10000; }

// Reads one required field. A missing key and a value that will not convert both end as false with
// the key named in *error, so the caller can chain calls with || and stop at the first failure.
template <class T>
bool Get(const J& j, const char* key, T* out, std::string* error) {
    if (!j.contains(key)) {
        *error = std::string("\"") + key + "\" is missing";
        return false;
    }
    try {
        *out = j.at(key).get<T>();
    } catch (const std::exception&) {
        *error = std::string("\"") + key + "\" is not of its kind";
        return false;
    }
    return true;
}

bool ReadSizes(const J& j, RunRecord& r, std::string* error) {
    if (!j.is_array() || j.size() > kMaxEntries) return (*error = "\"sizes\" is not a list of [step, value, t]"), false;
    std::uint64_t last = 0;
    for (const J& e : j) {
        // The unsigned test turns away negative and fractional steps, which would otherwise be
        // converted silently to a wrong step.
        if (!e.is_array() || e.size() != 3 || !e[0].is_number_unsigned() || !e[1].is_number() || !e[2].is_number()) {
            *error = "\"sizes\" holds an entry that is not [step, value, t]";
            return false;
        }
        const SizeAt s{e[0].get<std::uint64_t>(), e[1].get<double>(), e[2].get<double>()};
        // Equal steps pass; only a step lower than the one before is refused. RunReplayer walks
        // the list once from the front and stops at the first entry not yet due, so one out of
        // order would hold up those behind it.
        if ((!r.sizes.empty() && s.step < last) || !std::isfinite(s.value) || s.value < 0 || s.value > 1e6 ||
            !std::isfinite(s.t) || s.t < 0) {
            *error = "\"sizes\" has a step out of order or a value out of range at step " + std::to_string(s.step);
            return false;
        }
        last = s.step;
        r.sizes.push_back(s);
    }
    return true;
}

bool ReadTrack(const J& j, RunRecord& r, std::string* error) {
    if (!j.is_array() || j.size() > kMaxEntries) return (*error = "\"track\" is not a list of [z, y, size]"), false;
    for (const J& e : j) {
        if (!e.is_array() || e.size() != 3 || !e[0].is_number() || !e[1].is_number() || !e[2].is_number()) {
            *error = "\"track\" holds an entry that is not [z, y, size]";
            return false;
        }
        const TrackPoint p{e[0].get<float>(), e[1].get<float>(), e[2].get<float>()};
        // Tested after the narrowing to float, since a number that fits a double may not fit a
        // float.
        if (!std::isfinite(p.z) || !std::isfinite(p.y) || !std::isfinite(p.size)) {
            *error = "\"track\" holds a number that is not finite";
            return false;
        }
        r.track.push_back(p);
    }
    return true;
}

}  // namespace

std::string LevelHash(const std::vector<Road>& entries) {
    std::uint64_t h = 1469598103934665603ull;
    // Feeds a value in as eight bytes, lowest first, by shifting, so the hash does not depend on
    // the machine's byte order or on the width of int.
    auto mix = [&h](std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    for (const Road& r : entries) {
        mix(r.index);
        // The length keeps entries apart. Without it, one entry with index 1 and list [2] would
        // feed in 1, 2, just as two entries with indexes 1 and 2 and empty lists do; with it they
        // give 1, 1, 2 and 1, 0, 2, 0.
        mix(static_cast<std::int64_t>(r.obstruct.size()));
        for (int v : r.obstruct) mix(v);
    }
    // Sixteen hex digits, padded with zeros, and the closing null take 17 of the 20 chars.
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string ToJson(const RunRecord& r) {
    J sizes = J::array();
    // Nine significant digits give back the very float the slider held.
    for (const SizeAt& s : r.sizes)
        sizes.push_back(J::array({s.step, static_cast<double>(static_cast<float>(s.value)), s.t}));
    J track = J::array();
    for (const TrackPoint& p : r.track) track.push_back(J::array({Round4(p.z), Round4(p.y), Round4(p.size)}));
    J j{{"format", kFormat},         {"version", r.version},   {"levelId", r.levelId},     {"level", r.level},
        {"levelHash", r.levelHash},  {"result", r.result},     {"startStep", r.startStep}, {"endStep", r.endStep},
        {"endTime", Round4(r.endTime)}, {"runTime", Round4(r.runTime)}, {"sizes", sizes}, {"track", track}};
    return j.dump() + "\n";
}

std::optional<RunRecord> ParseRunRecord(std::string_view text, std::string* error) {
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    const J j = J::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        *error = "not a JSON object";
        return std::nullopt;
    }
    RunRecord r;
    int format = 0;
    // Read before the rest, so a file of another format is reported as such and not as one with a
    // missing field.
    if (!Get(j, "format", &format, error)) return std::nullopt;
    if (format != kFormat) {
        *error = "format " + std::to_string(format) + " is not one this game reads (" + std::to_string(kFormat) + ")";
        return std::nullopt;
    }
    if (!Get(j, "version", &r.version, error) || !Get(j, "levelId", &r.levelId, error) || !Get(j, "level", &r.level, error) ||
        !Get(j, "levelHash", &r.levelHash, error) || !Get(j, "result", &r.result, error) ||
        !Get(j, "startStep", &r.startStep, error) || !Get(j, "endStep", &r.endStep, error) ||
        !Get(j, "endTime", &r.endTime, error) || !Get(j, "runTime", &r.runTime, error))
        return std::nullopt;
    if (r.level < 1 || r.level > 100000) return (*error = "\"level\" is out of range"), std::nullopt;
    if (r.result != "win" && r.result != "lose" && r.result != "dead")
        return (*error = "\"result\" is \"" + r.result + "\", not win, lose or dead"), std::nullopt;
    if (r.endStep < r.startStep || !std::isfinite(r.endTime) || !std::isfinite(r.runTime) || r.runTime < 0 || r.endTime < 0)
        return (*error = "the run ends before it starts"), std::nullopt;
    // A missing list is passed on as null, which ReadSizes and ReadTrack refuse as not a list. The
    // contains test must stay: on a const object, operator[] with an absent key is undefined.
    if (!ReadSizes(j.contains("sizes") ? j["sizes"] : J(), r, error)) return std::nullopt;
    if (!ReadTrack(j.contains("track") ? j["track"] : J(), r, error)) return std::nullopt;
    return r;
}

// Names only the first difference, version before level hash. Callers take an empty text as a
// match.
std::string Mismatch(const RunRecord& r, const std::string& version, const std::string& levelHash) {
    if (r.version != version) return "it was recorded on " + r.version + ", this is " + version;
    if (r.levelHash != levelHash) return "it was recorded on another level file (" + r.levelHash + ", this is " + levelHash + ")";
    return {};
}

TrackPoint TrackAt(const std::vector<TrackPoint>& track, double t) {
    if (track.empty()) return {};
    // Samples lie 5 * 0.02 = 0.1 s apart. For t = 0.25, at is 2.5, so the result is halfway
    // between samples 2 and 3. A negative t gives the first sample.
    const double at = std::max(0.0, t) / (kTrackSteps * 0.02);
    const auto i = static_cast<std::size_t>(at);
    // Also covers a track of one point, and keeps track[i + 1] below within the list.
    if (i + 1 >= track.size()) return track.back();
    const float f = static_cast<float>(at - static_cast<double>(i));
    const TrackPoint& a = track[i];
    const TrackPoint& b = track[i + 1];
    return {a.z + (b.z - a.z) * f, a.y + (b.y - a.y) * f, a.size + (b.size - a.size) * f};
}

std::string SecondsText(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", t);
    return Fill(Tr("{seconds} s"), {{"seconds", buf}});
}

std::string DifferenceText(double now, double best) {
    // Rounded before printing so that the sign fits the digits shown: 22.96 against 23.0 rounds to
    // minus zero, which the test below turns into "+0.0" where "-0.0" would appear.
    const double d = std::round((now - best) * 10) / 10;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%+.1f", d == 0 ? 0.0 : d);
    return Fill(Tr("{seconds} s"), {{"seconds", buf}});
}

}  // namespace gulliver::ghost
