/*
 * Hands the pressed button's level number to the authoring tool; while there is no tool, a press
 * does nothing.
 */
#include "game/authoring/ItemLevel.h"

#include "game/authoring/ToolBuildMap.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

void ItemLevel::SetInfoLevel(int index) { idLevel = index; }

void ItemLevel::Start() {
    if (btnLevel) btnLevel->onClick.AddListener([this] { SetLevel(); });
}

void ItemLevel::SetLevel() {
    if (ToolBuildMap* tool = ToolBuildMap::Instance) tool->SetInfo(idLevel);
}

}  // namespace gulliver
