#pragma once
// The level files: which five files a level number loads and which of them it plays, and the
// reading of one file's text into its entries.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/Road.h"

namespace gulliver {

inline constexpr int kLevelFileCount = 35;
inline constexpr int kLevelMinEntries = static_cast<int>(LevelEntry::Count);

// Limits no designed level comes near (the largest has 600 bytes, 17 entries, 14 values in one
// entry, 59 road tiles and 12 obstacles), so that no file, however small, makes unbounded work.
inline constexpr std::size_t kLevelMaxBytes = 64 * 1024;
inline constexpr std::size_t kLevelMaxEntries = 64;
inline constexpr std::size_t kLevelMaxValues = 256;  // in one entry
inline constexpr int kLevelMaxRoadTiles = 2000;
inline constexpr int kLevelMaxObstacles = 500;  // walls, cars, bot holders, zones, spinners, barriers, stairs, boosts

struct LevelSelection {
    int blockStart = 0;  // files blockStart + 1 .. blockStart + 5 are loaded
    int playedSlot = -1; // 0..4: the loaded file the level plays; -1 when none matches
    int playedFile() const { return playedSlot < 0 ? 0 : blockStart + playedSlot + 1; }
};
LevelSelection SelectLevelFiles(int userLevel);  // a level below 1 selects as level 1

// "entry 1 (walls)": how a message names an entry, by its place and its meaning.
std::string EntryLabel(std::size_t position);

// "Level_7" for 7.
std::string LevelFileName(int fileNumber);

struct LevelFile {
    std::vector<Road> list;  // empty unless the file is sound
    std::string error;       // empty when sound; otherwise one line naming the file and the fault
    bool ok() const { return error.empty(); }
};

// What the builder refuses of a sound file's pieces beyond the limits above (the level editor's
// rules, which the data reader cannot reach): "entry 1: the wall at 35 would overlap ...", or
// empty when it builds. Pieces laid over each other would make the physics' work grow with
// their square.
using PieceCheck = std::function<std::string(const std::vector<Road>&)>;

// A sound file is a JSON array of at least 17 entries, each an object whose "index" is a 32-bit
// integer and whose "obstruct" is a list of them, with a first value at positions 0, 5 and 9,
// within the limits above, and with pieces the check given accepts. A leading UTF-8 byte-order
// mark is skipped. Linear in the text.
LevelFile ParseLevelFile(std::string_view fileName, std::string_view text, const PieceCheck& pieces = {});

// The text of a level file given by path. It must be a regular file of at most kLevelMaxBytes: a
// FIFO would block and a device never end. Nothing, with the reason in *error, otherwise;
// *notALevelFile tells a path that names no regular file of that size from one that cannot be read.
std::optional<std::string> ReadLevelText(const std::filesystem::path& path, std::string* error,
                                         bool* notALevelFile = nullptr);

}  // namespace gulliver
