#include "game/scenes/gameplay/WinPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/characters/CharacterTuning.h"
#include "game/scenes/kit/PanelLayout.h"
#include "game/screens/PanelWatch.h"
#include "game/scenes/kit/WidgetKit.h"
#include "game/screens/ProgressPanel.h"
#include "game/screens/widgets/JustButton.h"

namespace gulliver {

ProgressPanel* BuildWinPanel(engine::Transform* root, engine::Canvas* canvas, const CharacterTuning& ct) {
    const PanelLayout L("ProgressPanel");
    engine::Transform* panel = &L.Image("ProgressPanel", root, true)->transform();
    auto* win = panel->gameObject().AddComponent<ProgressPanel>();
    panel->gameObject().AddComponent<PanelWatch>();
    engine::RectTransform* mainContent = L.Rect("mainContent", panel);
    win->canvas = canvas;
    win->mainContent = &mainContent->gameObject();
    // The picture's rectangle comes first and its image last: the cover draws under it.
    engine::RectTransform* item = L.Rect("imgNewItem", &mainContent->transform());
    win->imgBlackCover = L.Image("imgBlackCover", &mainContent->transform());
    win->imgNewItem = kit::AddImage(item, L.Color("imgNewItem"));
    win->imgNewItem->type = engine::ImageType::Filled;
    win->imgNewItem->fillMethod = engine::FillMethod::Vertical;
    win->txtPercent = L.Label("txtPercent", &mainContent->transform());
    win->txtDiamond = L.Label("txtDiamond", &mainContent->transform());
    win->listSpriteItem.assign(static_cast<size_t>(ct.bodyColorCount), engine::Sprites::Circle(64));
    for (auto [widget, slot] : {std::pair{"btnNoThank", &win->btnNoThank}, std::pair{"btnClaim", &win->btnClaim},
                                std::pair{"btnNoClaim", &win->btnNoClaim}}) {
        JustButton* b = L.LabelledButton(widget, panel);
        b->gameObject().SetActive(false);
        *slot = b;
    }
    panel->gameObject().SetActive(false);
    return win;
}

}  // namespace gulliver
