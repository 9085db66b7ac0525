/*
 * Moves the progress record between the shared session and the preference store, and keeps one
 * component registered as its holder. LoadData fills gameData and sets a damaged original aside;
 * SaveData writes the whole record back, also on loss of focus. LoadData has to run before the
 * first save, or the defaults replace the stored progress.
 */
#include "game/data/DataUseInGame.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "game/data/Config.h"

namespace gulliver {

using engine::Prefs;

void DataUseInGame::LoadData() {
    loaded = true;
    const std::optional<engine::PrefsStore::Value> stored = Prefs::Get(GAMEDATA);
    const std::optional<std::string_view> text = stored ? stored->text() : std::nullopt;
    if (!stored || (text && text->empty())) {
        gameData = GameData{};
        return;
    }
    RecordProblem problem;
    if (text) {
        gameData = ParseGameData(*text, &problem);
    } else {
        gameData = GameData{};
        problem = {RecordProblem::Kind::NotText, "is stored as " + stored->Describe() + ", not as text"};
    }
    if (problem.kind == RecordProblem::Kind::None) return;
    // The next save overwrites "gamedata"; the player's original value must survive it, as it
    // was stored, and so must any earlier one kept aside.
    std::string key(GAMEDATA_UNREADABLE);
    // Stops at the first key that is free or already holds this same value, so loading one bad
    // record twice leaves a single copy.
    for (int n = 2; Prefs::HasKey(key) && Prefs::Get(key) != stored; ++n)
        key = std::string(GAMEDATA_UNREADABLE) + "_" + std::to_string(n);
    if (!Prefs::HasKey(key)) {
        Prefs::Set(key, *stored);
        Prefs::Commit();
    }
    engine::Log::Error("Stored progress record \"{}\" {}: it is kept under \"{}\" and {}", GAMEDATA, problem.what,
                       key,
                       problem.kind == RecordProblem::Kind::WrongMembers ? "those members start at their defaults"
                                                                         : "the game goes on with a new record");
}

void DataUseInGame::SaveData() {
    Prefs::SetString(GAMEDATA, ToJson(gameData));
    Prefs::Commit();
}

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
    // TakeNewDay also answers false on the very first day ever played, so that run gets no offer
    // either.
    isRate = !Config::TakeNewDay();
}

void DataUseInGame::OnApplicationFocus(bool focused) {
    if (!focused) SaveData();
}

void DataUseInGame::OnDestroy() {
    // A replaced holder can be destroyed after its successor has registered, and must not clear
    // that registration.
    if (instance == this) instance = nullptr;
}

}  // namespace gulliver
