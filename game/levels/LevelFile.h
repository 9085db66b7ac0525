#pragma once
// The level files: which five files a level number loads and which of them it plays, and the
// reading of one file's text into its entries.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/Road.h"

namespace gulliver {

inline constexpr int kLevelFileCount = 35;
inline constexpr int kLevelMinEntries = static_cast<int>(LevelEntry::Count);

struct LevelSelection {
    int blockStart = 0;  // files blockStart + 1 .. blockStart + 5 are loaded
    int playedSlot = -1; // 0..4: the loaded file the level plays; -1 when none matches
    int playedFile() const { return playedSlot < 0 ? 0 : blockStart + playedSlot + 1; }
};
LevelSelection SelectLevelFiles(int userLevel);  // a level below 1 selects as level 1

// "Level_7" for 7.
std::string LevelFileName(int fileNumber);

struct LevelFile {
    std::vector<Road> list;  // empty unless the file is sound
    std::string error;       // empty when sound; otherwise one line naming the file and the fault
    bool ok() const { return error.empty(); }
};

// A sound file is a JSON array of at least 17 entries, each an object whose "index" is a 32-bit
// integer and whose "obstruct" is a list of them, with a first value at positions 0, 5 and 9.
// A leading UTF-8 byte-order mark is skipped.
LevelFile ParseLevelFile(std::string_view fileName, std::string_view text);

}  // namespace gulliver
