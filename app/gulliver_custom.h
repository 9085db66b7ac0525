#pragma once
// The command line's levels of one's own: FILE.json played on a copy of the record, and
// --import CODE kept in the data folder's levels and opened in the level editor.
#include <filesystem>
#include <optional>
#include <string>

#include "app/gulliver_options.h"
#include "engine/platform/PrefsStore.h"

namespace gulliver {

// Reads and checks FILE.json and the imported code (after the assets are found); what is wrong,
// with the reason, when either is refused.
std::optional<std::string> CheckCustomInputs(const GameOptions& options);

// For FILE.json: the record copied with the level number the file plays as, and the file's level
// put in place of the level rule's. Null when no file is played.
std::unique_ptr<engine::PrefsStore> StoreForCustomLevel(const GameOptions& options, const engine::PrefsStore& saved);

// For --import: the code's level written into <dataDir>/levels/ (under a name no other level has);
// the file, or none with the reason.
std::optional<std::filesystem::path> KeepImportedLevel(const GameOptions& options, const std::filesystem::path& dataDir,
                                                       std::string* error);

}  // namespace gulliver
