/*
 * Finds the game's assets folder and reads text files from it by name. The folder is kept in one
 * static slot that Locate or SetRoot can fill early; otherwise the first Root call searches the
 * usual places and keeps the answer, even an empty one. LoadText checks the name, asks Root for
 * the folder and tries three paths in turn, logging why when it has nothing to return.
 */
#include "engine/platform/Resources.h"

#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"

#include <algorithm>

namespace engine {
namespace {

std::filesystem::path ExeDir() {
    std::error_code ec;
    // On Linux this link points at the running program. When it cannot be read the path is empty,
    // and Places skips the two entries relative to it.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// Found beside this program on first use; a miss is reported once.
std::filesystem::path Found() {
    std::string error;
    std::filesystem::path dir = Resources::Find(Resources::Places(ExeDir()), &error);
    if (dir.empty()) Log::Error("{}", error);
    return dir;
}

// No value means not searched yet; an empty path means searched and nothing found, so Root does
// not search or report again.
std::optional<std::filesystem::path>& RootSlot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

}  // namespace

bool Resources::IsValidName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the set, where a plain C string would end before it.
    // Two dots are refused anywhere, so "a..b" fails too.
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

std::vector<std::filesystem::path> Resources::Places(const std::filesystem::path& exeDir) {
    std::vector<std::filesystem::path> places;
    if (!exeDir.empty()) {
        places.push_back(exeDir / "assets");
        // Normalised so that the comparison below, which goes by spelling, can recognise the
        // installed folder: /opt/g/bin/../share becomes /opt/g/share.
        places.push_back((exeDir / ".." / GV_ASSETS_SUBDIR).lexically_normal());
    }
    const std::filesystem::path installed = GV_INSTALLED_ASSETS_DIR;
    if (std::find(places.begin(), places.end(), installed) == places.end()) places.push_back(installed);
    return places;
}

std::filesystem::path Resources::Find(const std::vector<std::filesystem::path>& places, std::string* error) {
    std::string looked;
    for (const std::filesystem::path& p : places) {
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) return p;
        looked += (looked.empty() ? "" : ", ") + p.string();
    }
    if (error) *error = "No assets folder: looked in " + looked + " (give one with --assets DIR)";
    return {};
}

bool Resources::Locate(const std::filesystem::path& given, std::string* error) {
    if (given.empty()) {
        std::filesystem::path dir = Find(Places(ExeDir()), error);
        if (dir.empty()) return false;
        SetRoot(std::move(dir));
        return true;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(given, ec)) {
        if (error) *error = "--assets " + given.string() + ": not a folder";
        return false;
    }
    SetRoot(given);
    return true;
}

void Resources::SetRoot(std::filesystem::path root) {
    if (root.empty()) RootSlot().reset();
    else RootSlot() = std::move(root);
}

const std::filesystem::path& Resources::Root() {
    std::optional<std::filesystem::path>& root = RootSlot();
    if (!root) root = Found();
    return *root;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (!IsValidName(name)) {
        Log::Warn("Resource name \"{}\" rejected: names may not contain '/', '\\', \"..\" or NUL", name);
        return std::nullopt;
    }
    const std::string n(name);
    const std::filesystem::path& root = Root();
    if (root.empty()) {
        Log::Warn("Resource {}: no assets folder", n);
        return std::nullopt;
    }
    for (const std::filesystem::path& p : {root / (n + ".json"), root / (n + ".txt"), root / "levels" / (n + ".json")}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) continue;
        // The first regular file found settles it: an unreadable .json is not replaced by the
        // .txt.
        std::optional<std::string> text = ReadFile(p);
        if (!text) Log::Error("Resource {}: cannot read {}", n, p.string());
        return text;
    }
    Log::Warn("Resource {} not found under {}", n, root.string());
    return std::nullopt;
}

}  // namespace engine
