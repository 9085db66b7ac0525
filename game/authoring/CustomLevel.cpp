/*
 * Lets in levels from files and share codes by one set of rules. ReadCustomLevel and
 * ImportShareCode each obtain a text and pass it to CheckCustomLevel, which parses it, builds the
 * design and asks that for faults, stopping at the first stage that fails. CustomLevelFiles only
 * lists candidates, without opening them.
 */
#include "game/authoring/CustomLevel.h"

#include <algorithm>
#include <system_error>

#include "game/authoring/EditorFiles.h"
#include "game/levels/LevelFile.h"
#include "game/levels/ShareCode.h"

namespace gulliver {

std::optional<LevelDesign> CheckCustomLevel(std::string_view name, std::string_view text, std::string* error) {
    const Footprints footprints = FootprintsFromTuning();
    // The reader's form and the overlaps first: they bound what the rules below look at.
    const LevelFile f = ParseLevelFile(name, text, OverlapCheck(footprints));
    if (!f.ok()) {
        *error = f.error;
        return std::nullopt;
    }
    std::optional<LevelDesign> d = LevelDesign::FromText(name, text, footprints, error);
    if (!d) return std::nullopt;
    const std::vector<std::string> faults = d->Faults();
    if (!faults.empty()) {
        *error = "Level file " + std::string(name) + ": " + faults.front();
        // Only the first fault is spelled out; three faults end in "(and 2 more)".
        if (faults.size() > 1) *error += " (and " + std::to_string(faults.size() - 1) + " more)";
        return std::nullopt;
    }
    return d;
}

std::optional<LevelDesign> ReadCustomLevel(const std::filesystem::path& file, std::string* error) {
    std::string why;
    const std::optional<std::string> text = ReadLevelText(file, &why);
    if (!text) {
        *error = file.string() + " " + why;
        return std::nullopt;
    }
    return CheckCustomLevel(file.filename().string(), *text, error);
}

std::vector<std::filesystem::path> CustomLevelFiles(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> out;
    if (dataDir.empty()) return out;
    std::error_code ec;
    // With the error code given, a missing folder ends the loop before it starts instead of
    // throwing. Names that begin with a dot are passed over, which keeps the stored check
    // outcomes, .checks.json in the same folder, off the list.
    for (std::filesystem::directory_iterator it(EditorLevelsDir(dataDir), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && !it->path().filename().string().starts_with(".") && it->is_regular_file(ec))
            out.push_back(it->path());
    // Directory order is unspecified, so sorting gives the same list each time.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> ImportShareCode(std::string_view code, std::string* error) {
    std::optional<std::string> text = DecodeShareCode(code, error);
    if (!text) return std::nullopt;
    std::string why;
    // The design is built only to test the text; the caller gets the decoded text itself.
    if (!CheckCustomLevel("(shared)", *text, &why)) {
        *error = "The code is refused: it holds no level the game can play (" + why + ")";
        return std::nullopt;
    }
    return text;
}

}  // namespace gulliver
