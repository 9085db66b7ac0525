/*
 * Builds the cheat panel and, as its child, the level list, wiring each widget into the component
 * that runs its panel. Positions, texts and grid numbers come from the layout sections, so the
 * code fixes only the parentage and the order of building. Both panels are switched off once their
 * parts are in place, and the caller gets the cheat panel's component, which holds the list in
 * `level`.
 */
#include "game/scenes/gameplay/CheatPanelBuilder.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Tuning.h"
#include "game/kit/PanelLayout.h"
#include "game/kit/Pictures.h"
#include "game/kit/PopupPictures.h"
#include "game/screens/CheatPanel.h"
#include "game/screens/ItemLevelSelect.h"
#include "game/screens/LevelPanel.h"
#include "game/screens/PanelWatch.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

// One entry of the list: its rectangle, the button filling it and the level's number.
void BuildEntry(engine::GameObject& root) {
    // The entry has no section of its own: its rectangle, button and label are keys of
    // "LevelPanel", the section the list itself reads.
    const PanelLayout L("LevelPanel");
    L.Place("ItemLevel", *root.AddComponent<engine::RectTransform>());
    auto* item = root.AddComponent<ItemLevelSelect>();
    item->btnChose = L.Button("btnChose", &root.transform());
    item->txtLevel = L.Label("txtLevel", &item->btnChose->transform());
}

// Fills the list component with what it needs to lay out its entries: the parent, the count, the
// columns, the step and the entry to copy. No level entries are made here beyond that one.
LevelPanel* BuildLevelPanel(engine::Transform* parent) {
    const PanelLayout L("LevelPanel");
    engine::GameObject* panel = &L.Image("LevelPanel", parent, true)->gameObject();
    auto* list = panel->AddComponent<LevelPanel>();
    panel->AddComponent<PanelWatch>();
    engine::Transform* card = &L.Rounded("card", &panel->transform())->transform();
    L.Label("txtTitle", card);
    list->content = L.Rect("content", card);
    list->levelNum = L.Int("content", "levelNum");
    list->columns = L.Int("content", "columns");
    list->cellStep = L.Vec2("content", "step");
    // Read from the same "ItemLevel" key that places the entry in BuildEntry, so moving the entry
    // in the layout moves the first cell too.
    list->firstCell = L.Vec2("ItemLevel", "pos");
    // Read by its full tuning path rather than through L, so renaming the section or the button in
    // the layout means changing this string as well.
    list->colorCurrent = Tuning::Vec4("layout.LevelPanel.btnChose.colorCurrent");
    // The hidden entry that the list copies; beside the list, so the copies count from 0 there.
    engine::GameObject* entry = engine::Instantiate(engine::MakeTemplate("ItemLevel", BuildEntry), card);
    entry->SetActive(false);
    // This points at the component of the instantiated entry, not of the template, so the entry
    // must stay alive as long as the list copies it.
    list->itemsGO = entry->GetComponent<ItemLevelSelect>();
    list->btnBack = L.LabelledButton("btnBack", card);
    list->btnCustom = L.LabelledButton("btnCustom", card);
    list->txtCustom = L.Label("txtCustom", card);
    list->customFontSize = L.Int("txtCustom", "entryFontSize");
    panel->SetActive(false);
    return list;
}

// A labelled button with an icon at its left.
JustButton* IconButton(const PanelLayout& L, const char* button, const char* icon, engine::SpritePtr sprite,
                       engine::Transform* card) {
    JustButton* b = L.LabelledButton(button, card);
    L.Sprite(icon, &b->transform(), std::move(sprite));
    return b;
}

}  // namespace

CheatPanel* BuildCheatPanel(engine::Transform* root) {
    const PanelLayout L("CheatPanel");
    engine::GameObject* panel = &L.Image("CheatPanel", root, true)->gameObject();
    auto* cheat = panel->AddComponent<CheatPanel>();
    panel->AddComponent<PanelWatch>();
    engine::Transform* card = &L.Rounded("card", &panel->transform())->transform();
    L.Sprite("icon", card, pictures::Icon(pictures::IconKind::Bolt, 192));
    L.Label("txtTitle", card);
    cheat->btnBonusGold = IconButton(L, "btnBonusGold", "bonusIcon", pictures::Icon(pictures::IconKind::Coin, 128), card);
    cheat->btnLevel = IconButton(L, "btnLevel", "levelIcon", pictures::Icon(pictures::PopupIcon::Levels, 128), card);
    cheat->btnClose = L.LabelledButton("btnClose", card);
    // Hung from the panel and not from the card, and added after it, so the list is a later
    // sibling of the card and does not depend on the card's rectangle.
    cheat->level = BuildLevelPanel(&panel->transform());
    panel->SetActive(false);
    return cheat;
}

}  // namespace gulliver
