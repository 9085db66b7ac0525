/*
 * Applies the live record's colour and head IDs to the preview by using them as indexes into the
 * two lists. The newest instance holds the registration.
 */
#include "game/play/MenuGameManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/DataUseInGame.h"

namespace gulliver {

void MenuGameManager::Awake() {
    // Here the older instance goes and the new one takes over.
    if (MenuGameManager* old = instance.get(); old && old != this) engine::Destroy(&old->gameObject());
    instance = this;
}

void MenuGameManager::OnDestroy() {
    // The replaced instance may be destroyed after its successor registered, so only the current
    // holder clears it.
    if (instance.get() == this) instance = nullptr;
}

void MenuGameManager::SetBigMesh() {
    const GameData& data = DataUseInGame::gameData;
    if (engine::MeshRenderer* body = bigMesh.get()) {
        if (data.selectedColorID >= 0 && static_cast<size_t>(data.selectedColorID) < listSkinBody.size())
            body->material = listSkinBody[static_cast<size_t>(data.selectedColorID)];
        else
            engine::Log::Warn("MenuGameManager: no body colour {}; keeping the current one", data.selectedColorID);
    }
    // An ID outside the list, such as -1, hides every head.
    for (size_t i = 0; i < listHead.size(); ++i)
        if (engine::GameObject* h = listHead[i].get()) h->SetActive(static_cast<int>(i) == data.selectedHeadID);
}

}  // namespace gulliver
