/*
 * Loads the block of five level files that the player's level falls in and picks the one to play.
 * Start loads the record, then ReloadData fills the five slot lists, copies the played one to
 * listRoad and falls back to Level_1 when that file is unusable. The outcome is left in ok,
 * playedFile and error. Error can hold lines while ok is true, because a fault in a file that
 * isn't played, or a fallback that worked, is still reported.
 */
#include "game/levels/ReadData.h"

#include <filesystem>

#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/platform/Resources.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/levels/LevelFile.h"

namespace gulliver {
namespace {

LevelFile ReadLevelFile(int fileNumber, std::string* text, const PieceCheck& pieces) {
    const std::string name = LevelFileName(fileNumber);
    const std::optional<std::string> t = engine::Resources::LoadText(name);
    // The raw text is handed out even when parsing fails; a missing file leaves it empty.
    if (text) *text = t.value_or(std::string());
    if (!t) return {{}, "Level file " + name + " is missing"};
    return ParseLevelFile(name, *t, pieces);
}

}  // namespace

std::vector<Road>& ReadData::ListOfSlot(int slot) {
    switch (slot) {
        case 0: return listRoad_1;
        case 1: return listRoad_2;
        case 2: return listRoad_3;
        case 3: return listRoad_4;
        default: return listRoad_5;
    }
}

void ReadData::ReloadData() {
    const int L = DataUseInGame::gameData.userLevel;
    Config::currLevel = L;  // the ad events report the level being played
    const LevelSelection sel = SelectLevelFiles(L);

    listRoad.clear();
    ok = false;
    playedFile = 0;
    std::vector<std::string> faults;
    // The record stays as it is: a level below 1 is a fault of the record, not of the files.
    if (L < 1) faults.push_back("Level " + std::to_string(L) + " is below 1; it plays as level 1");
    std::string playedFault;
    for (int i = 0; i < 5; ++i) {
        const int n = sel.blockStart + i + 1;
        LevelFile f = ReadLevelFile(n, &str, pieces);
        // A faulty file yields an empty list, so nothing from an earlier load stays in the slot.
        // Calling ok() after the move is fine, as it looks only at error.
        ListOfSlot(i) = std::move(f.list);
        if (i == sel.playedSlot) {
            listRoad = ListOfSlot(i);
            if (f.ok()) playedFile = n;
            else playedFault = f.error;
        } else if (!f.ok()) {
            faults.push_back(f.error);
        }
    }

    if (playedFile != 0) {
        ok = true;
    } else {
        // The record stays as it is: the player keeps the level reached and plays file 1 meanwhile.
        if (playedFault.empty()) playedFault = "Level " + std::to_string(L) + " selects no level file";
        const std::string level = "; level " + std::to_string(L);
        const bool playedIsFirst = sel.blockStart == 0 && sel.playedSlot == 0;
        LevelFile first;
        // The first block already has Level_1 in slot 0, so it isn't read again. A sound file has
        // at least 17 entries, so an empty list can only mean a fault.
        if (sel.blockStart == 0) first = {listRoad_1, listRoad_1.empty() ? "Level_1 is unusable too" : ""};
        else first = ReadLevelFile(1, nullptr, pieces);
        if (first.ok()) {
            listRoad = std::move(first.list);
            playedFile = 1;
            ok = true;
            faults.push_back(playedFault + level + " plays Level_1 instead");
        } else if (playedIsFirst) {
            faults.push_back(playedFault + level + " cannot be built");
        } else {
            faults.push_back(playedFault + level + " cannot be built (" + first.error + ")");
        }
    }

    error.clear();
    for (const std::string& f : faults) {
        engine::Log::Error("{}", f);
        if (!error.empty()) error += '\n';
        error += f;
    }
}

std::optional<std::string> ReadData::LoadFileData(const std::string& pathData) {
    const std::filesystem::path rel(pathData);
    // Only files inside the Resources folder are served.
    bool inside = !pathData.empty() && rel.is_relative() && !rel.has_root_name();
    // Compared part by part, so "a..b" passes and "a/../b" is refused.
    for (const auto& part : rel)
        if (part == "..") inside = false;
    if (!inside) {
        engine::Log::Warn("LoadFileData: \"{}\" is not a path inside the Resources folder", pathData);
        return std::nullopt;
    }
    const std::filesystem::path dir = engine::DefaultDataDir();
    if (dir.empty()) return std::nullopt;
    return engine::ReadFile(dir / "Resources" / rel);
}

void ReadData::Awake() {
    // The first one awake holds Instance; a later one leaves it alone.
    if (!Instance) Instance = this;
}

void ReadData::Start() {
    // ReloadData takes userLevel from this record, so the load has to come first.
    DataUseInGame::LoadData();
    ReloadData();
}

void ReadData::OnDestroy() {
    // A copy that doesn't hold Instance mustn't clear it for the one that does.
    if (Instance == this) Instance = nullptr;
}

}  // namespace gulliver
