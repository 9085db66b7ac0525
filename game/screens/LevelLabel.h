#pragma once
// "LEVEL 7": how every screen names a level, the home display's pill, the win and lose panels'.
#include <string>

#include "game/data/Language.h"

namespace gulliver {

inline std::string LevelLabel(long long level) { return Fill(Tr("LEVEL {n}"), {{"n", std::to_string(level)}}); }

}  // namespace gulliver
