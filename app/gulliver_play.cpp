#include "app/gulliver_play.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "game/data/DataUseInGame.h"
#include "game/play/SizeSchedule.h"
#include "game/scenes/characters/CharacterTuning.h"

namespace gulliver {

std::optional<std::string> ScriptSizes(const std::string& text, FrameHook* beforeFrame) {
    std::string error;
    auto schedule = ParseSizeSchedule(text, &error);
    if (!schedule) return error;
    std::shared_ptr<SizeSchedulePlayer> player;
    try {
        player = std::make_shared<SizeSchedulePlayer>(std::move(*schedule), LoadCharacterTuning());
    } catch (const std::exception& e) {
        return std::string("the character tuning cannot be read: ") + e.what();
    }
    *beforeFrame = [player](engine::Engine& e) { player->BeforeFrame(e); };
    return std::nullopt;
}

std::unique_ptr<engine::PrefsStore> StoreForLevel(const engine::PrefsStore& saved, int level) {
    auto store = engine::PrefsStore::InMemory();
    if (auto record = saved.Get(DataUseInGame::GAMEDATA)) store->Set(DataUseInGame::GAMEDATA, std::move(*record));
    engine::PrefsStore* previous = &engine::Prefs::Current();
    engine::Prefs::Bind(store.get());
    DataUseInGame::LoadData();
    DataUseInGame::gameData.userLevel = level;
    DataUseInGame::SaveData();
    engine::Prefs::Bind(previous);
    return store;
}

void SaveRecord() {
    if (DataUseInGame::loaded) DataUseInGame::SaveData();
}

}  // namespace gulliver
