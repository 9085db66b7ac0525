#pragma once
// Where the level editor keeps its levels: <data folder>/levels/<name>.json. That folder stands
// beside the level reader's "Resources" folder and the authoring tool's marker (which takes the
// name "Resources" itself), so none of them is ever in another's way.
#include <filesystem>
#include <string>
#include <string_view>

namespace gulliver {

std::filesystem::path EditorLevelsDir(const std::filesystem::path& dataDir);

// A file name's stem made safe to save under: letters, digits, '-' and '_' kept, anything else
// '_'; "level" when nothing is left.
std::string SafeStem(std::string_view name);

// The file a level saves to: the file it was opened from when that lies in the editor's folder,
// else <stem>.json there, or <stem>_2.json, _3 ... when the name is taken by another level.
std::filesystem::path SaveTarget(const std::filesystem::path& dataDir, const std::string& stem,
                                 const std::filesystem::path& loadedFrom);

// Writes the whole text through a file beside it, renamed over the old one, so a failed save
// leaves the old file as it was. False with the reason in *error.
bool WriteWhole(const std::filesystem::path& path, const std::string& text, std::string* error);

}  // namespace gulliver
