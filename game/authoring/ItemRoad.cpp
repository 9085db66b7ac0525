#include "game/authoring/ItemRoad.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/authoring/BtnStatus.h"
#include "game/authoring/ToolBuildMap.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

void ItemRoad::Start() {
    isChoose = false;
    if (btn) btn->onClick.AddListener([this] { SetStatus(); });
}

void ItemRoad::SetStatus() {
    if (isChoose) {
        isChoose = false;
        if (img) {
            img->gameObject().SetActive(false);
            img->sprite = nullptr;
        }
        id = 0;
        return;
    }
    // With no kind chosen (or one without a sprite) there is nothing to show: the cell stays as it is.
    const int k = BtnStatus::sttBtn;
    if (k < 1 || k > static_cast<int>(sprtObstacle.size())) {
        if (ToolBuildMap* tool = ToolBuildMap::Instance) tool->Say("Choose an obstacle kind in the palette first");
        return;
    }
    isChoose = true;
    if (img) {
        img->gameObject().SetActive(true);
        img->sprite = sprtObstacle[static_cast<size_t>(k - 1)];
    }
    id = k;
}

}  // namespace gulliver
