/*
 * Checks a level file or share code given on the command line, then hands the result on in
 * separate later steps. CheckCustomInputs has to run first: it fills the two optionals below, and
 * StoreForCustomLevel and KeepImportedLevel take the level from them rather than reading the input
 * again.
 */
#include "app/gulliver_custom.h"

#include "app/gulliver_play.h"
#include "engine/platform/Log.h"
#include "game/authoring/CustomLevel.h"
#include "game/authoring/EditorFiles.h"
#include "game/play/LevelOverride.h"

namespace gulliver {
namespace {

std::optional<LevelDesign> gPlayed;      // FILE.json, once checked
std::optional<std::string> gImported;    // the --import code's file, once checked

}  // namespace

std::optional<std::string> CheckCustomInputs(const GameOptions& o) {
    std::string why;
    if (!o.playFile.empty()) {
        gPlayed = ReadCustomLevel(o.playFile, &why);
        if (!gPlayed) return why + "; the level is not played";
    }
    if (!o.importCode.empty()) {
        gImported = ImportShareCode(o.importCode, &why);
        if (!gImported) return "--import: " + why;
    }
    return std::nullopt;
}

std::unique_ptr<engine::PrefsStore> StoreForCustomLevel(const GameOptions& o, const engine::PrefsStore& saved) {
    if (o.playFile.empty() || !gPlayed) return nullptr;
    // Goes with the store returned below: the store carries the level number, the override the
    // entries played under it.
    LevelOverride::Set(gPlayed->entries());
    engine::Log::Info("Playing {} as level {}; the saved progress is left as it is", o.playFile, gPlayed->playLevel());
    return StoreForLevel(saved, gPlayed->playLevel());
}

std::optional<std::filesystem::path> KeepImportedLevel(const GameOptions& o, const std::filesystem::path& dataDir,
                                                       std::string* error) {
    // Leaves *error untouched: nothing to keep is not a failure.
    if (o.importCode.empty() || !gImported) return std::nullopt;
    if (dataDir.empty()) {
        *error = "there is no data folder to keep it in";
        return std::nullopt;
    }
    const std::filesystem::path file = SaveTarget(dataDir, "shared_level", {});
    if (!WriteWhole(file, *gImported, error)) return std::nullopt;
    return file;
}

}  // namespace gulliver
