#include "game/screens/ProgressPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/Sfx.h"
#include "game/data/DataUseInGame.h"
#include "game/data/Saturate.h"
#include "game/screens/widgets/JustButton.h"

namespace gulliver {

void ProgressPanel::SetInfo() {
    if (canvas) canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    const int progress = DataUseInGame::gameData.newItemProgress;
    if (imgNewItem) imgNewItem->fillAmount(static_cast<float>(progress) / 100.f);
    SetPercent(progress);
    if (txtDiamond) txtDiamond->text = "+100";
    SetNewItem();
    StopCoroutine(percentProcess);
    percentProcess = StartCoroutine(GrowItem(25));
}

void ProgressPanel::SetNewItem() {
    GameData& d = DataUseInGame::gameData;
    if (d.currentNewItemID == -1) {
        std::vector<int> missing;
        for (int id = 0; id < static_cast<int>(listSpriteItem.size()); ++id)
            if (std::find(d.havingColor.begin(), d.havingColor.end(), id) == d.havingColor.end()) missing.push_back(id);
        d.currentNewItemID =
            missing.empty() ? 0 : missing[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(missing.size())))];
        DataUseInGame::SaveData();
    }
    const auto id = static_cast<size_t>(d.currentNewItemID);
    const engine::SpritePtr sprite = id < listSpriteItem.size() ? listSpriteItem[id] : nullptr;
    if (imgNewItem) imgNewItem->sprite = sprite;
    if (imgBlackCover) imgBlackCover->sprite = sprite;
    if (imgNewItem) imgNewItem->fillAmount(static_cast<float>(d.newItemProgress) / 100.f);
}

engine::Coroutine ProgressPanel::GrowItem(int progress) {
    GameData& d = DataUseInGame::gameData;
    int current = d.newItemProgress;
    AddSaturated(d.newItemProgress, progress);
    const int target = SaturatingAdd(current, progress);
    while (current < target) {
        ++current;
        if (imgNewItem) imgNewItem->fillAmount(static_cast<float>(current) / 100.f);
        SetPercent(current);
        PlaySfx(Sfx::CoinCount);
        co_await engine::Wait(0.1f);
    }
    if (target >= 100) {
        DataUseInGame::gameData.newItemProgress = 0;
        ShowComplete();
    }
    co_await engine::Wait(0.5f);
    if (btnNoThank) btnNoThank->gameObject().SetActive(true);
}

void ProgressPanel::ShowComplete() {
    if (btnClaim) btnClaim->gameObject().SetActive(true);
    if (btnNoClaim) btnNoClaim->gameObject().SetActive(true);
    if (mainContent) mainContent->SetActive(false);
    if (btnClaim) {
        engine::GameObject& b = btnClaim->gameObject();
        b.transform().localScale(glm::vec3(0.f));
        engine::Tweens::Scale(b, glm::vec3(1.f), 1.f);
    }
}

void ProgressPanel::SetPercent(int percent) {
    if (txtPercent) txtPercent->text = std::to_string(percent) + "%";
}

}  // namespace gulliver
