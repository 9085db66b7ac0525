#pragma once
// Text resources shipped with the game, found by name ("Level_7" -> <assets>/levels/Level_7.json).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // Looks up <root>/<name>.json, <root>/<name>.txt, then <root>/levels/<name>.json.
    // A missing resource or a name that could leave the assets folder gives nullopt and a log line.
    static std::optional<std::string> LoadText(std::string_view name);

    static bool IsValidName(std::string_view name);

    // Where a program in `exeDir` looks for its assets, in order: <exeDir>/assets,
    // <exeDir>/../share/gulliver/assets (an install, and the build tree), the installed share folder.
    static std::vector<std::filesystem::path> Places(const std::filesystem::path& exeDir);
    // The first of the places that is a folder; empty, with *error naming every place looked in,
    // when there is none.
    static std::filesystem::path Find(const std::vector<std::filesystem::path>& places, std::string* error);

    // The folder given (--assets DIR), or else the one found beside this program; false with the
    // reason in *error when that is not a folder. Root() is found this way on first use.
    static bool Locate(const std::filesystem::path& given, std::string* error);

    static void SetRoot(std::filesystem::path root);  // empty: the folder found beside this program
    static const std::filesystem::path& Root();       // empty when no assets folder was found
};

}  // namespace engine
