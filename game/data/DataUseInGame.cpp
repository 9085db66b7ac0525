#include "game/data/DataUseInGame.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "game/data/Config.h"

namespace gulliver {

using engine::Prefs;

void DataUseInGame::LoadData() {
    loaded = true;
    const std::string text = Prefs::GetString(GAMEDATA, "");
    if (text.empty()) {
        gameData = GameData{};
        return;
    }
    RecordProblem problem;
    gameData = ParseGameData(text, &problem);
    if (problem.kind == RecordProblem::Kind::None) return;
    // The next save overwrites "gamedata"; the player's original text must survive it, and so
    // must any earlier one kept aside.
    std::string key(GAMEDATA_UNREADABLE);
    for (int n = 2; Prefs::HasKey(key) && Prefs::GetString(key, "") != text; ++n)
        key = std::string(GAMEDATA_UNREADABLE) + "_" + std::to_string(n);
    if (!Prefs::HasKey(key)) {
        Prefs::SetString(key, text);
        Prefs::Flush();
    }
    engine::Log::Error("Stored progress record \"{}\" {}: its text is kept under \"{}\" and {}", GAMEDATA, problem.what,
                       key,
                       problem.kind == RecordProblem::Kind::WrongMembers ? "those members start at their defaults"
                                                                         : "the game goes on with a new record");
}

void DataUseInGame::SaveData() { Prefs::SetString(GAMEDATA, ToJson(gameData)); }

void DataUseInGame::ResetNewItem() {
    gameData.currentNewItemID = -1;
    gameData.newItemProgress = 0;
}

void DataUseInGame::Awake() {
    if (instance && instance != this) engine::Destroy(&instance->gameObject());
    instance = this;
}

void DataUseInGame::Start() {
    isRate = false;
    isRate = !Config::CheckNewDay();
}

void DataUseInGame::OnApplicationFocus(bool focused) {
    if (!focused) SaveData();
}

void DataUseInGame::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace gulliver
