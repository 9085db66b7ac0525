#include "game/screens/ItemLevelSelect.h"

#include "engine/core/Engine.h"
#include "game/authoring/CustomPlay.h"
#include "game/data/DataUseInGame.h"
#include "game/data/SceneNames.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

void ItemLevelSelect::Start() {
    if (btnChose) btnChose->onClick.AddListener([this] { BtnChose_OnClick(); });
}

// Straight into the play scene: no loading doors, no ad.
void ItemLevelSelect::BtnChose_OnClick() {
    if (!customFile.empty()) {
        std::string why;
        if (PlayCustomLevel(customFile, &why)) engine::SceneManager::LoadScene(kGamePlayScene);
        else if (onRefused) onRefused(why);
        return;
    }
    // A level picked here ends a custom level's play first: it is the player's own record's.
    EndCustomLevel();
    DataUseInGame::gameData.userLevel = id;
    DataUseInGame::SaveData();
    engine::SceneManager::LoadScene(kGamePlayScene);
}

}  // namespace gulliver
