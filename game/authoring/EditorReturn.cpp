/*
 * Keeps an edited level in play across loads of the play scene until its button leads back to the
 * editor. BeginEditorPlay finds the one component or builds it, hooks the scene loads only when it
 * builds, and then hands over the level number, which the listener writes into the saved record at
 * each play scene load.
 */
#include "game/authoring/EditorReturn.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/data/DataUseInGame.h"
#include "game/data/SceneNames.h"
#include "game/play/LevelOverride.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

void EditorReturn::Start() {
    if (btnEditor) btnEditor->onClick.AddListener([] {
        LevelOverride::Clear();
        engine::SceneManager::LoadScene(kAuthoringScene);
    });
}

void BeginEditorPlay(int playLevel, const std::function<EditorReturn*()>& build) {
    EditorReturn* r = engine::FindObjectOfType<EditorReturn>(true);
    if (!r && build) {
        r = build();
        engine::Engine& e = engine::Engine::Current();
        // Each load of the play scene plays the edited level as the same level number; the
        // editor's own load ends the play.
        e.AddSceneLoadedListener([ref = engine::Ref<EditorReturn>(r)](engine::Scene& scene) {
            // The listener is not taken off here when the button is destroyed, so a dead reference
            // has to make it do nothing.
            EditorReturn* live = ref.get();
            if (!live) return;
            if (scene.name() == kGamePlayScene) {
                DataUseInGame::LoadData();
                DataUseInGame::gameData.userLevel = live->playLevel;
                DataUseInGame::SaveData();
            } else if (scene.name() == kAuthoringScene) {
                engine::Destroy(&live->gameObject());
            }
        });
    }
    if (r) r->playLevel = playLevel;
}

}  // namespace gulliver
