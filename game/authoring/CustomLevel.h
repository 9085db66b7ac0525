#pragma once
// Levels from outside the game's own files: a file given on the command line or opened from the
// desktop, one the player keeps in <data folder>/levels/, one imported from a share code. Each is
// read as the level reader reads it and held to the level editor's rules before it is played or
// kept, so a bad one is refused with the reason instead of building something the game cannot
// run.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/authoring/LevelDesign.h"

namespace gulliver {

// The level in text, or none with the reason ("Level file my_level entry 1 (walls): ...", "Level
// file my_level: the wall at 1 is too near the start ...").
std::optional<LevelDesign> CheckCustomLevel(std::string_view name, std::string_view text, std::string* error);

// The same for a file by path (a regular file of at most a level file's size).
std::optional<LevelDesign> ReadCustomLevel(const std::filesystem::path& file, std::string* error);

// The level files in <data folder>/levels/, by name ("my_level.json"), in name order; other
// files and folders there are passed over.
std::vector<std::filesystem::path> CustomLevelFiles(const std::filesystem::path& dataDir);

// The file a share code holds, checked as a level; none with the reason.
std::optional<std::string> ImportShareCode(std::string_view code, std::string* error);

}  // namespace gulliver
