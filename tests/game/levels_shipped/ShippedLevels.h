#pragma once
// The shipped level files and the designer's solutions beside them, read from the assets folder.
#include <string>
#include <vector>

#include "game/levels/LevelFile.h"

namespace gulliver::levels_test {

std::string LevelPath(int fileNumber);  // assets/levels/Level_N.json
std::string ReadText(const std::string& path);  // empty when unreadable
LevelFile LoadShipped(int fileNumber);

// The key rule of the builder: which levels float a key before the chest.
inline bool LevelHasKey(int level) { return level % 3 == 0 && level % 4 != 0; }

}  // namespace gulliver::levels_test
