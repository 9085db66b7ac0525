/*
 * Stores one ghost file per level and decides which run it holds. KeepIfBest writes a win there
 * and LoadGhost hands it back for drawing; both find the file through GhostFile and read it
 * through ReadGhost, which turns every failure into an empty optional. Both also use Mismatch, so
 * a record from another version or level file is neither shown nor allowed to block a new one.
 */
#include "game/ghost/Ghosts.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ReadFile.h"
#include "game/authoring/EditorFiles.h"

namespace gulliver::ghost {

namespace {

constexpr std::uintmax_t kMaxGhostBytes = 4 << 20;  // an hour's run is well under this

// The quiet flag silences only a failed read; text that does not parse is logged either way.
std::optional<RunRecord> ReadGhost(const std::filesystem::path& file, bool quiet) {
    const engine::BoundedFile f = engine::ReadBoundedFile(file, kMaxGhostBytes);
    if (!f.text) {
        if (!quiet) engine::Log::Warn("Ghost {}: {}; no ghost", file.string(), f.Reason());
        return std::nullopt;
    }
    std::string why;
    auto r = ParseRunRecord(*f.text, &why);
    if (!r) engine::Log::Warn("Ghost {} cannot be read: {}; no ghost (the file is left as it is)", file.string(), why);
    return r;
}

}  // namespace

// A preference that was never set counts as 1, so ghosts show by default.
bool GhostsShown() { return engine::Prefs::GetInt(kGhostsPref, 1) != 0; }

void ShowGhosts(bool on) {
    engine::Prefs::SetInt(kGhostsPref, on ? 1 : 0);
    engine::Prefs::Commit();
}

std::filesystem::path GhostFile(const std::filesystem::path& dataDir, const std::string& levelId) {
    std::string stem = levelId;
    // "daily 2027-01-04" becomes daily_2027-01-04.json. Dots and slashes turn into underscores
    // too, so an id cannot name another folder. The cast is needed because isalnum is undefined
    // for negative char values.
    for (char& c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    return dataDir / "ghosts" / (stem + ".json");
}

std::optional<RunRecord> LoadGhost(const std::string& levelId, const std::string& levelHash) {
    if (Ghosts::dataDir.empty()) return std::nullopt;
    const std::filesystem::path file = GhostFile(Ghosts::dataDir, levelId);
    std::error_code ec;
    // A level without a stored win is the ordinary case, so it returns without a log line.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    auto r = ReadGhost(file, false);
    if (!r) return std::nullopt;
    if (const std::string why = Mismatch(*r, Ghosts::version, levelHash); !why.empty()) {
        engine::Log::Info("Ghost of {} not shown: {} (the run would differ)", levelId, why);
        return std::nullopt;
    }
    if (r->result != "win") return std::nullopt;
    return r;
}

bool KeepIfBest(const RunRecord& run) {
    if (Ghosts::dataDir.empty() || run.result != "win") return false;
    const std::filesystem::path file = GhostFile(Ghosts::dataDir, run.levelId);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        // The old ghost stays on a tie: against a stored 23.4 s, a run of 23.4 s is dropped and
        // one of 23.38 s replaces it. A ghost of another version or level hash is replaced even by
        // a slower win.
        const auto old = ReadGhost(file, true);
        // A faster win of this very level and version stays; one that cannot be read is kept aside.
        if (old && Mismatch(*old, run.version, run.levelHash).empty() && old->result == "win" && old->runTime <= run.runTime)
            return false;
        if (!old) std::filesystem::rename(file, file.string() + ".unreadable", ec);
    }
    // The error code is not looked at here: without the folder WriteWhole fails and its reason is
    // logged.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string why;
    if (!WriteWhole(file, ToJson(run), &why)) {
        engine::Log::Warn("Ghost of {} not kept: {}", run.levelId, why);
        return false;
    }
    engine::Log::Info("Ghost of {} kept: a win in {}", run.levelId, SecondsText(run.runTime));
    return true;
}

}  // namespace gulliver::ghost
