#pragma once
// Where the ghosts live and what the play scene does with them: each play scene records its run
// (GhostRecorder), keeps the fastest win of its level in <data folder>/ghosts/, and draws that win
// beside the player (GhostRunner) unless the settings hide ghosts. A run given to --replay is
// played into the slider instead of the player's own input (RunReplayer).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/ghost/RunRecord.h"

namespace gulliver::ghost {

struct Ghosts {
    // Set by the game: without a folder nothing is written (the simulator and the tests).
    static inline std::filesystem::path dataDir;
    // The version line records are stamped with and checked against.
    static inline std::string version;
    // The next play scene plays this run into the slider (the game's --replay); taken by it.
    static inline std::optional<RunRecord> replay;
    // The level played is not a numbered one but this ("daily 2027-01-04").
    static inline std::string levelIdOverride;
    // Called with each finished run of a play scene (the simulator's --record, the daily's best).
    static inline std::function<void(const RunRecord&)> onRunEnded;
};

inline constexpr const char* kGhostsPref = "ghosts";  // 1 (default): ghosts shown; 0: hidden

bool GhostsShown();
void ShowGhosts(bool on);

// "level 7" -> <dataDir>/ghosts/level_7.json.
std::filesystem::path GhostFile(const std::filesystem::path& dataDir, const std::string& levelId);

// The stored best of the level, when it can be raced on this version and level file; otherwise
// none, and the log says why (a file that cannot be read is left as it is).
std::optional<RunRecord> LoadGhost(const std::string& levelId, const std::string& levelHash);

// Keeps the run as the level's ghost when it is a win faster than the one stored (or none is).
// True when it was written.
bool KeepIfBest(const RunRecord& run);

}  // namespace gulliver::ghost
