#pragma once
// gulliver-sim --export FILE and --import CODE: a level file's share code, and the file a code
// holds, for scripts and tests. Both hold the level to the rules the game holds a custom level to.
#include <ostream>

#include "app/sim/SimOptions.h"

namespace gulliver::sim {

// 0 with the code (or the file's bytes, unchanged) on out; 2 on a bad --assets or a file that
// cannot be read, 3 when the file or the code holds no level the game can play (the reason on err).
int ShareMain(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gulliver::sim
