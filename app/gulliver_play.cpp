#include "app/gulliver_play.h"

#include <exception>

#include "app/sim/SimOptions.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Slider.h"
#include "game/data/DataUseInGame.h"
#include "game/play/GameManager.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/scenes/characters/CharacterTuning.h"

namespace gulliver {

std::optional<std::string> ScriptSizes(const std::string& text, FrameHook* beforeFrame) {
    std::string error;
    auto schedule = sim::ParseSchedule(text, &error);
    if (!schedule) return error;
    std::shared_ptr<const CharacterTuning> tuning;
    try {
        tuning = std::make_shared<const CharacterTuning>(LoadCharacterTuning());
    } catch (const std::exception& e) {
        return std::string("the character tuning cannot be read: ") + e.what();
    }
    std::size_t next = 0;
    *beforeFrame = [entries = std::move(*schedule), tuning, next](engine::Engine& e) mutable {
        GameManager* gm = GameManager::Instance.get();
        if (!gm || !gm->slider || e.frameCount() == 0) return;  // the player subscribes in its first frame
        while (next < entries.size() && entries[next].t <= e.time() + 1e-9) {
            gm->slider->value(SliderValueForSize(*tuning, static_cast<float>(entries[next].value)));
            ++next;
        }
    };
    return std::nullopt;
}

std::unique_ptr<engine::PrefsStore> StoreForLevel(const engine::PrefsStore& saved, int level) {
    auto store = engine::PrefsStore::InMemory();
    if (saved.HasKey(DataUseInGame::GAMEDATA)) store->SetString(DataUseInGame::GAMEDATA, saved.GetString(DataUseInGame::GAMEDATA));
    engine::PrefsStore* previous = &engine::Prefs::Current();
    engine::Prefs::Bind(store.get());
    DataUseInGame::LoadData();
    DataUseInGame::gameData.userLevel = level;
    DataUseInGame::SaveData();
    engine::Prefs::Bind(previous);
    return store;
}

}  // namespace gulliver
