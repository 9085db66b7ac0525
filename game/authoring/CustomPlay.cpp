#include "game/authoring/CustomPlay.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "game/authoring/CustomLevel.h"
#include "game/data/DataUseInGame.h"
#include "game/play/LevelOverride.h"
#include "game/data/SceneNames.h"
#include "game/authoring/AuthoringKit.h"
#include "game/widgets/JustButton.h"

namespace gulliver {
namespace {

struct Custom {
    std::unique_ptr<engine::PrefsStore> copy;  // the record the custom level plays on
    engine::PrefsStore* own = nullptr;         // the player's, bound again at the end
    int playLevel = 2;
    engine::Ref<engine::GameObject> button;
    engine::Engine* listening = nullptr;  // the engine told to replay the level at each load
};
Custom& State() {
    static Custom c;
    return c;
}

// The button over every scene while the custom level plays, made once.
void ShowButton() {
    Custom& c = State();
    if (c.button) return;
    const PanelLayout L = authoring::Layout("play");
    engine::RectTransform* canvas = engine::NewUiObject("CustomReturn");
    engine::DontDestroyOnLoad(&canvas->gameObject());
    canvas->gameObject().AddComponent<engine::Canvas>()->sortingOrder = 100;  // over the play scene's screens
    JustButton* b = authoring::NamedButton(L, "btnMyGame", &canvas->transform());
    b->onClick.AddListener([] {
        EndCustomLevel();
        engine::SceneManager::LoadScene(kGamePlayScene);
    });
    c.button = engine::Ref<engine::GameObject>(&canvas->gameObject());
}

}  // namespace

bool PlayCustomLevel(const std::filesystem::path& file, std::string* error) {
    const auto d = ReadCustomLevel(file, error);
    if (!d) return false;
    Custom& c = State();
    if (!c.copy) {
        DataUseInGame::SaveData();  // the player's record as it stands, before the copy is made of it
        c.own = &engine::Prefs::Current();
        c.copy = engine::PrefsStore::InMemory();
        if (auto record = c.own->Get(DataUseInGame::GAMEDATA)) c.copy->Set(DataUseInGame::GAMEDATA, std::move(*record));
        engine::Prefs::Bind(c.copy.get());
        DataUseInGame::LoadData();
    }
    c.playLevel = d->playLevel();
    LevelOverride::Set(d->entries());
    engine::Log::Info("Playing {} as level {} on a copy of the record", file.string(), c.playLevel);
    if (c.listening != &engine::Engine::Current()) {
        c.listening = &engine::Engine::Current();
        // Each load of the play scene plays the custom level again (a win's next level, a replay).
        engine::Engine::Current().AddSceneLoadedListener([](engine::Scene& scene) {
            if (!PlayingCustomLevel() || scene.name() != kGamePlayScene) return;
            DataUseInGame::gameData.userLevel = State().playLevel;
            DataUseInGame::SaveData();
        });
    }
    ShowButton();
    DataUseInGame::gameData.userLevel = c.playLevel;
    DataUseInGame::SaveData();
    return true;
}

bool PlayingCustomLevel() { return State().copy != nullptr; }

void EndCustomLevel() {
    Custom& c = State();
    if (!c.copy) return;
    LevelOverride::Clear();
    engine::Prefs::Bind(c.own);
    DataUseInGame::LoadData();
    c.copy.reset();
    c.own = nullptr;
    if (engine::GameObject* go = c.button.get()) engine::Destroy(go);
    c.button = {};
}

}  // namespace gulliver
