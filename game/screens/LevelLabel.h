#pragma once
// "LEVEL 7": how every screen names a level, the home display's pill, the win and lose panels'.
#include <string>

namespace gulliver {

inline std::string LevelLabel(long long level) { return "LEVEL " + std::to_string(level); }

}  // namespace gulliver
