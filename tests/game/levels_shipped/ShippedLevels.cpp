#include "tests/game/levels_shipped/ShippedLevels.h"

#include <fstream>
#include <iterator>

namespace gulliver::levels_test {

std::string LevelPath(int fileNumber) {
    return std::string(GV_ASSETS_DIR) + "/levels/" + LevelFileName(fileNumber) + ".json";
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

LevelFile LoadShipped(int fileNumber) {
    const std::string path = LevelPath(fileNumber);
    const std::string text = ReadText(path);
    if (text.empty()) return {{}, path + " is missing or empty"};
    return ParseLevelFile(LevelFileName(fileNumber), text);
}

}  // namespace gulliver::levels_test
