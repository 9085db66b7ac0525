#pragma once
// Text resources shipped with the game, found by name ("Level_7" -> <assets>/levels/Level_7.json).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // Looks up <root>/<name>.json, <root>/<name>.txt, then <root>/levels/<name>.json.
    // A missing resource or a name that could leave the assets folder gives nullopt and a log line.
    static std::optional<std::string> LoadText(std::string_view name);

    static bool IsValidName(std::string_view name);

    static void SetRoot(std::filesystem::path root);  // empty restores the built-in assets folder
    static const std::filesystem::path& Root();
};

}  // namespace engine
