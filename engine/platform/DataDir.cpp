/*
 * Finds the player's data and state folders and makes them on the way. Both look-ups go through
 * XdgFolder, which picks a base path and passes it to EnsureDataDir; an empty path carries failure
 * back up.
 */
#include "engine/platform/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

bool EnsureDataDir(const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // is_directory reuses ec, so a failed check still supplies its own message below.
    if (!ec && std::filesystem::is_directory(dir, ec)) return true;
    if (error) *error = "Data folder " + dir.string() + " cannot be made (" + (ec ? ec.message() : "not a folder") + ")";
    return false;
}

namespace {

// $<variable>/gulliver, else $HOME/<underHome>/gulliver, made if missing.
std::filesystem::path XdgFolder(const char* variable, const char* underHome, std::string* error) {
    std::filesystem::path base;
    // Relative values are to be ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv(variable); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // An unset or relative HOME falls back to the password database; a missing entry leaves
        // home null for the second test to catch.
        if (!home || home[0] != '/') {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || home[0] != '/') {
            if (error) *error = std::string("neither ") + variable + " nor HOME is set";
            return {};
        }
        base = std::filesystem::path(home) / underHome;
    }
    // With the variable unset and HOME=/home/player, "Data" gives
    // /home/player/.local/share/gulliver.
    std::filesystem::path dir = base / "gulliver";
    if (!EnsureDataDir(dir, error)) return {};
    return dir;
}

}  // namespace

std::filesystem::path DefaultDataDir(std::string* error) {
    std::string why;
    std::filesystem::path dir = XdgFolder("XDG_DATA_HOME", ".local/share", &why);
    // rfind at position 0 is a prefix test tied to XdgFolder's wording: only "neither ..." gains
    // the lead-in, as EnsureDataDir's message already names the folder.
    if (dir.empty() && error) *error = why.rfind("neither", 0) == 0 ? "No data folder: " + why : why;
    return dir;
}

std::filesystem::path DefaultStateDir(std::string* error) {
    std::string why;
    std::filesystem::path dir = XdgFolder("XDG_STATE_HOME", ".local/state", &why);
    if (dir.empty() && error) *error = why.rfind("neither", 0) == 0 ? "No state folder: " + why : why;
    return dir;
}

}  // namespace engine
