#pragma once
// Where the player's data lives on this machine.
#include <filesystem>
#include <string>

namespace engine {

inline constexpr const char* kPrefsFileName = "prefs.sqlite";

// $XDG_DATA_HOME/gulliver, else $HOME/.local/share/gulliver; created if missing.
// Empty, with the reason in *error, when it cannot be made.
std::filesystem::path DefaultDataDir(std::string* error = nullptr);

// $XDG_STATE_HOME/gulliver, else $HOME/.local/state/gulliver (the log); created if missing.
// Empty, with the reason in *error, when it cannot be made.
std::filesystem::path DefaultStateDir(std::string* error = nullptr);

// Makes the folder (and its parents) if missing; false with the reason in *error.
bool EnsureDataDir(const std::filesystem::path& dir, std::string* error = nullptr);

inline std::filesystem::path PrefsFile(const std::filesystem::path& dataDir) { return dataDir / kPrefsFileName; }

}  // namespace engine
