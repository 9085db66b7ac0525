#pragma once
// Holder of the live progress record, saved under the preference key "gamedata".
#include <string_view>

#include "engine/core/Component.h"
#include "game/data/GameData.h"
#include "game/data/Session.h"

namespace gulliver {

class DataUseInGame final : public engine::Component {
public:
    static constexpr std::string_view GAMEDATA = "gamedata";
    // A stored record that could not be read whole is copied here (or under this key + "_2", "_3"
    // ... when an earlier one holds another text) before anything overwrites it.
    static constexpr std::string_view GAMEDATA_UNREADABLE = "gamedata_unreadable";

    inline static DataUseInGame*& instance = Session::Current().recordHolder;  // the registered holder
    inline static GameData& gameData = Session::Current().record;                  // the live record; defaults until LoadData
    inline static bool& isRate = Session::Current().rateRefused;                // no rate-us offer for the rest of this run
    inline static bool& loaded = Session::Current().recordLoaded;                // LoadData has run: gameData is the player's

    static void LoadData();
    // The record, committed with every other pending change (the counters of what it pays or
    // spends) in one transaction on the store's writer: what the player was shown is on disk
    // within a frame, and the frame does not wait for it.
    static void SaveData();
    static void ResetNewItem();

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;
};

}  // namespace gulliver
