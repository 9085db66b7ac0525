#pragma once
// The level list: one entry per level from 1 to levelNum, built the first time the list is
// shown, in a grid under `content`. The cheat panel shows it; its back button hides it again.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}

namespace gulliver {

class ItemLevelSelect;
class JustButton;

class LevelPanel final : public engine::Component {
public:
    std::vector<engine::Ref<ItemLevelSelect>> listItems;  // the entries built, in order
    engine::Ref<ItemLevelSelect> itemsGO;                 // the entry, hidden, copied once per level
    int levelNum = 0;                                     // entries for levels 1 to levelNum
    engine::Ref<engine::RectTransform> content;           // the entries' parent
    int columns = 5;                                      // the grid: entries per row,
    glm::vec2 firstCell{0.f};                             // the first one's place under content,
    glm::vec2 cellStep{0.f};                              // and the step to the next column and row
    glm::vec4 colorCurrent{1.f};                          // the entry of the level about to be played
    engine::Ref<JustButton> btnBack;                      // back to the cheat panel
    // "CUSTOM": the player's own levels (<data folder>/levels/) in place of the numbers, and back.
    engine::Ref<JustButton> btnCustom;
    engine::Ref<engine::Text> txtCustom;                  // what the custom list says (a refusal's reason)
    std::vector<engine::Ref<ItemLevelSelect>> customItems;
    bool showingCustom = false;
    int customFontSize = 28;                              // a custom entry's name
    void ShowCustom(bool on);

    void Start() override;
    void SetInfo();
    bool Back();  // the back button: hides the list when it is shown
};

}  // namespace gulliver
