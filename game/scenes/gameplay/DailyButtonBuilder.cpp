#include "game/scenes/gameplay/DailyButtonBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyPlay.h"
#include "game/kit/PanelLayout.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

using daily::Daily;
using daily::DailyButton;

void BuildDailyButton(engine::Transform* canvasRoot) {
    const PanelLayout L("DailyButton");
    engine::Transform* root = &L.Rect("DailyButton", canvasRoot)->transform();
    auto* d = engine::NewObject("DailyPlay")->AddComponent<DailyButton>();
    JustButton* b = L.LabelledButton("btnDaily", root);
    d->btnDaily = b;
    d->txtLabel = b->gameObject().GetComponentInChildren<engine::Text>();
    d->txtDailyInfo = L.Label("txtDailyInfo", root);
    // Without a data folder (the simulator, the tests) there is no day to keep: no button.
    if (Daily::dataDir.empty()) root->gameObject().SetActive(false);
}

}  // namespace gulliver
