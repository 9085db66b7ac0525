/*
 * Picks the file a level is saved to and writes it there. SafeStem makes a usable name, SaveTarget
 * turns a stem into a path, and WriteWhole puts the text at a path, creating its folder if needed.
 */
#include "game/authoring/EditorFiles.h"

#include <cctype>
#include <fstream>
#include <system_error>

namespace gulliver {

namespace fs = std::filesystem;

fs::path EditorLevelsDir(const fs::path& dataDir) { return dataDir / "levels"; }

std::string SafeStem(std::string_view name) {
    std::string out;
    // Unwanted bytes are replaced, not dropped: "my level.1" gives "my_level_1", and only an empty
    // name ends as "level".
    for (char c : name.substr(0, 64))
        out += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    return out.empty() ? "level" : out;
}

fs::path SaveTarget(const fs::path& dataDir, const std::string& stem, const fs::path& loadedFrom) {
    const fs::path dir = EditorLevelsDir(dataDir);
    std::error_code ec;
    // Compares the folders themselves, not their spelling. If the check fails, ec takes the error
    // and the result is false, so a name is sought in the editor's folder.
    if (!loadedFrom.empty() && fs::equivalent(loadedFrom.parent_path(), dir, ec)) return loadedFrom;
    fs::path p = dir / (stem + ".json");
    for (int n = 2; fs::exists(p, ec) && n < 10000; ++n) p = dir / (stem + "_" + std::to_string(n) + ".json");
    return p;
}

bool WriteWhole(const fs::path& path, const std::string& text, std::string* error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (fs::is_directory(path, ec)) {
        *error = path.string() + " is a folder";
        return false;
    }
    const fs::path temp = path.string() + ".saving";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed before the test, because buffered text may fail to be written only at this point.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            *error = path.string() + " cannot be written";
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        *error = path.string() + " cannot be written";
        return false;
    }
    return true;
}

}  // namespace gulliver
