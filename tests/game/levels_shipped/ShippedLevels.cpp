/*
 * Turns a level number into its file's path and text, and hands the text to the level parser.
 */
#include "tests/game/levels_shipped/ShippedLevels.h"

#include "engine/platform/ReadFile.h"
#include "engine/platform/Resources.h"

namespace gulliver::levels_test {

std::string LevelPath(int fileNumber) {
    return (engine::Resources::Root() / "levels" / (LevelFileName(fileNumber) + ".json")).string();
}

std::string ReadText(const std::string& path) { return engine::ReadFile(path).value_or(std::string()); }

LevelFile LoadShipped(int fileNumber) {
    const std::string path = LevelPath(fileNumber);
    const std::string text = ReadText(path);
    // An unreadable file and an empty one both arrive here as empty text, so one message covers
    // both.
    if (text.empty()) return {{}, path + " is missing or empty"};
    return ParseLevelFile(LevelFileName(fileNumber), text);
}

}  // namespace gulliver::levels_test
