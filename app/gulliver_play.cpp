/*
 * Builds the scripted session from the command line and the in-memory record for a run at a chosen
 * level. ScriptSession stops at the first list that cannot be read, so *session is set only once
 * everything has loaded. StoreForLevel and SaveRecord both go through DataUseInGame's shared
 * record.
 */
#include "app/gulliver_play.h"

#include <exception>
#include <tuple>

#include "app/gulliver_options.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "game/characters/CharacterTuning.h"
#include "game/data/DataUseInGame.h"
#include "game/scenes/SessionPlayer.h"

namespace gulliver {

std::optional<std::string> ScriptSession(const GameOptions& o, std::unique_ptr<SessionPlayer>* session) {
    if (o.sizeSchedule.empty() && o.dragSchedule.empty() && o.taps.empty() && o.keys.empty() && o.pad.empty() && o.levels == 0 && !o.solution)
        return std::nullopt;
    SessionOptions s;
    std::string error;
    // An empty text counts as success and leaves *out as it was; on failure the flag's name is put
    // before the parser's reason.
    auto values = [&](const std::string& text, const char* flag, bool sizes, std::vector<ScriptedValue>* out) {
        if (text.empty()) return true;
        auto v = sizes ? ParseScriptedSizes(text, &error) : ParseScriptedValues(text, &error);
        if (!v) error = std::string(flag) + ": " + error;
        else *out = std::move(*v);
        return v.has_value();
    };
    if (!values(o.sizeSchedule, "--size", true, &s.script.size) ||
        !values(o.dragSchedule, "--drag", false, &s.script.drag))
        return error;
    if (!o.taps.empty()) {
        auto t = ParseScriptedTaps(o.taps, &error);
        if (!t) return "--tap: " + error;
        s.script.taps = std::move(*t);
    }
    for (const auto& [text, flag, pad] : {std::tuple{&o.keys, "--keys", false}, std::tuple{&o.pad, "--pad", true}}) {
        if (text->empty()) continue;
        auto c = pad ? ParseScriptedPad(*text, &error) : ParseScriptedKeys(*text, &error);
        if (!c) return std::string(flag) + ": " + error;
        // Appended, not assigned: the pad's entries join those of the keys in one list.
        s.script.controls.insert(s.script.controls.end(), c->begin(), c->end());
    }
    if (o.solution && !(s.solutions = LoadSolutions(&error))) return "--solution: " + error;
    // Without --levels the session still needs an end, so 0 becomes 1; --levels 3 stays 3.
    s.levels = o.levels > 0 ? o.levels : 1;
    try {
        *session = std::make_unique<SessionPlayer>(std::move(s), LoadCharacterTuning());
    } catch (const std::exception& e) {
        return std::string("the character tuning cannot be read: ") + e.what();
    }
    return std::nullopt;
}

std::unique_ptr<engine::PrefsStore> StoreForLevel(const engine::PrefsStore& saved, int level) {
    auto store = engine::PrefsStore::InMemory();
    if (auto record = saved.Get(DataUseInGame::GAMEDATA)) store->Set(DataUseInGame::GAMEDATA, std::move(*record));
    engine::PrefsStore* previous = &engine::Prefs::Current();
    // The copy is bound just for the load, change and save. Saving after the previous store is
    // back would write the changed level into the player's own progress.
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
