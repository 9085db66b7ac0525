/*
 * Finds the player's data folder and makes sure it exists. DefaultDataDir picks a base from the
 * environment or the user database, then leaves creation and its error text to EnsureDataDir.
 */
#include "engine/platform/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

bool EnsureDataDir(const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The return value of create_directories is false for a folder already there, so success is
    // judged by the error code and this check.
    if (!ec && std::filesystem::is_directory(dir, ec)) return true;
    if (error) *error = "Data folder " + dir.string() + " cannot be made (" + (ec ? ec.message() : "not a folder") + ")";
    return false;
}

std::filesystem::path DefaultDataDir(std::string* error) {
    std::filesystem::path base;
    // Relative values are to be ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // Without a usable HOME, the password entry gives the home folder.
        if (!home || home[0] != '/') {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || home[0] != '/') {
            if (error) *error = "No data folder: neither XDG_DATA_HOME nor HOME is set";
            return {};
        }
        // A home of /home/player leads to /home/player/.local/share/gulliver.
        base = std::filesystem::path(home) / ".local" / "share";
    }
    std::filesystem::path dir = base / "gulliver";
    if (!EnsureDataDir(dir, error)) return {};
    return dir;
}

}  // namespace engine
