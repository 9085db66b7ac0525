#pragma once
// A level of one's own played from the game's level list: on a copy of the record, as the
// editor's plays are, so a win there moves neither the player's level nor their coins. A button
// over the play scene ("< MY GAME") puts the record back and goes on with the game.
#include <filesystem>
#include <string>

namespace gulliver {

// Checks the file as a custom level and plays it; false, with the reason, when it is refused
// (nothing changes then).
bool PlayCustomLevel(const std::filesystem::path& file, std::string* error);

// Whether a custom level is being played (the record is the copy).
bool PlayingCustomLevel();

// Back to the player's own record and level (what the button does).
void EndCustomLevel();

}  // namespace gulliver
