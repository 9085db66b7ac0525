/*
 * Converts in one direction per call, picked by the mode: a level file to its share code, or a
 * code to the level's text. Only results reach out; each failure puts one reason on err, prefixed
 * with the option used.
 */
#include "app/sim_share.h"

#include "engine/platform/Resources.h"
#include "game/authoring/CustomLevel.h"
#include "game/levels/LevelFile.h"
#include "game/levels/ShareCode.h"

namespace gulliver::sim {

int ShareMain(const SimOptions& o, std::ostream& out, std::ostream& err) {
    const bool exporting = o.mode == SimOptions::Mode::Export;
    const std::string who = exporting ? "gulliver-sim --export: " : "gulliver-sim --import: ";
    std::string error;
    // The editor's rules read the pieces' sizes from the tuning files.
    if (!engine::Resources::Locate(o.assets, &error)) {
        err << who << error << "\n";
        // A folder the caller named is a bad argument, so 2; with none named it is 3.
        return o.assets.empty() ? 3 : 2;
    }
    if (!exporting) {
        const auto text = ImportShareCode(o.importCode, &error);
        if (!text) {
            err << who << error << "\n";
            return 3;
        }
        // No newline is added, so redirected output stays byte for byte the level's text.
        out << *text;
        return 0;
    }
    bool notALevelFile = false;
    const auto text = ReadLevelText(o.exportFile, &error, &notALevelFile);
    if (!text) {
        err << who << o.exportFile << " " << error << "\n";
        return notALevelFile ? 3 : 2;
    }
    if (!CheckCustomLevel(std::filesystem::path(o.exportFile).filename().string(), *text, &error)) {
        err << who << error << "\n";
        return 3;
    }
    out << EncodeShareCode(*text).value_or("") << "\n";
    return 0;
}

}  // namespace gulliver::sim
