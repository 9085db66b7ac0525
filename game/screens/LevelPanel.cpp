/*
 * Fills the level list and switches it between numbered and custom entries, both copied from one
 * hidden entry and placed on the same grid. The numbered entries are built by SetInfo and
 * afterwards only shown or hidden. The custom ones are destroyed on each ShowCustom call and built
 * again when switched on, so new files appear the next time.
 */
#include "game/screens/LevelPanel.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/authoring/AuthoringSession.h"
#include "game/authoring/CustomLevel.h"
#include "game/authoring/LevelEditor.h"
#include "game/data/DataUseInGame.h"
#include "game/screens/ItemLevelSelect.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

void LevelPanel::Start() {
    // Without a way back, the list could only be left by starting a level.
    if (btnBack) btnBack->onClick.AddListener([this] { Back(); });
    if (btnCustom) btnCustom->onClick.AddListener([this] { ShowCustom(!showingCustom); });
    SetInfo();
    ShowCustom(false);
}

void LevelPanel::ShowCustom(bool on) {
    showingCustom = on;
    for (auto& item : listItems)
        if (item) item->gameObject().SetActive(!on);
    for (auto& item : customItems)
        if (item) engine::Destroy(&item->gameObject());
    customItems.clear();
    if (txtCustom) txtCustom->gameObject().SetActive(on);
    // The label names the list that a press leads to, not the one on show.
    if (engine::Text* label = btnCustom ? btnCustom->gameObject().GetComponentInChildren<engine::Text>() : nullptr)
        label->text = on ? "LEVELS" : "CUSTOM";
    if (!on || !itemsGO || !content) return;
    const std::vector<std::filesystem::path> files = CustomLevelFiles(AuthoringSession::dataDir);
    if (txtCustom)
        txtCustom->text = Wrap(files.empty() ? "No levels of your own yet: the level editor's saves and any level file "
                                               "put in the data folder's levels/ show here"
                                             : "Your levels, and those put in the data folder's levels/",
                               48);
    // The first row holds the words above; the levels fill the rows below.
    const int shown = std::min<int>(static_cast<int>(files.size()), levelNum - columns);
    const engine::Transform& at = content->transform();
    // With levelNum 50 and 5 columns at most 45 files are shown, which keeps them within the
    // numbered list's grid. A levelNum below columns makes the count negative and the loop does
    // not run.
    for (int k = 0; k < shown; ++k) {
        engine::GameObject* go = engine::Instantiate(itemsGO->gameObject(), at.position(), at.rotation(), &content->transform());
        go->name("ItemCustom");
        auto* item = go->GetComponent<ItemLevelSelect>();
        if (!item) continue;
        item->customFile = files[static_cast<size_t>(k)];
        // A refusal's reason replaces the words above the list until ShowCustom writes them again.
        item->onRefused = [this](const std::string& why) {
            if (txtCustom) txtCustom->text = Wrap("Not played: " + why, 48);
        };
        if (item->txtLevel) {
            std::string name = item->customFile.stem().string();
            // A longer name keeps 7 characters and a tilde: "mountains" becomes "mountai~".
            if (name.size() > 8) name = name.substr(0, 7) + "~";
            item->txtLevel->text = name;
            item->txtLevel->fontSize = customFontSize;
        }
        if (auto* r = go->GetComponent<engine::RectTransform>()) {
            // Skipping one row puts k = 0 in cell 5 of a five-column grid: column 0, row 1.
            const int cell = k + columns;
            r->anchoredPosition = firstCell + glm::vec2(cellStep.x * static_cast<float>(cell % columns),
                                                        cellStep.y * static_cast<float>(cell / columns));
        }
        go->SetActive(true);
        customItems.emplace_back(item);
    }
}

// Appends without clearing, so a second call would add every entry again; Start calls it once.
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
            // Levels count from 1 but cells from 0: with five columns, level 7 is cell 6, at
            // column 1, row 1.
            const int k = i - 1;
            r->anchoredPosition = firstCell + glm::vec2(cellStep.x * static_cast<float>(k % columns),
                                                        cellStep.y * static_cast<float>(k / columns));
        }
        // The highlight is chosen while the entries are built; a userLevel above levelNum colours
        // none.
        if (i == DataUseInGame::gameData.userLevel && item->btnChose)
            if (auto* img = dynamic_cast<engine::Image*>(item->btnChose->graphic())) img->color = colorCurrent;
        go->SetActive(true);
    }
}

// Hides the whole panel even while the custom entries show. False tells the caller that the press
// is still unused.
bool LevelPanel::Back() {
    if (!gameObject().activeInHierarchy()) return false;
    gameObject().SetActive(false);
    return true;
}

}  // namespace gulliver
