#include "game/screens/LevelPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataUseInGame.h"
#include "game/screens/ItemLevelSelect.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

void LevelPanel::Start() {
    // Without a way back, the list could only be left by starting a level.
    if (btnBack) btnBack->onClick.AddListener([this] { Back(); });
    SetInfo();
}

void LevelPanel::SetInfo() {
    if (!itemsGO || !content) return;
    const engine::Transform& at = content->transform();
    for (int i = 1; i <= levelNum; ++i) {
        engine::GameObject* go = engine::Instantiate(itemsGO->gameObject(), at.position(), at.rotation(),
                                                     &content->transform());
        auto* item = go->GetComponent<ItemLevelSelect>();
        if (!item) continue;
        listItems.emplace_back(item);
        if (item->txtLevel) item->txtLevel->text = std::to_string(i);
        item->id = i;
        if (auto* r = go->GetComponent<engine::RectTransform>()) {
            const int k = i - 1;
            r->anchoredPosition = firstCell + glm::vec2(cellStep.x * static_cast<float>(k % columns),
                                                        cellStep.y * static_cast<float>(k / columns));
        }
        if (i == DataUseInGame::gameData.userLevel && item->btnChose)
            if (auto* img = dynamic_cast<engine::Image*>(item->btnChose->graphic())) img->color = colorCurrent;
        go->SetActive(true);
    }
}

bool LevelPanel::Back() {
    if (!gameObject().activeInHierarchy()) return false;
    gameObject().SetActive(false);
    return true;
}

}  // namespace gulliver
