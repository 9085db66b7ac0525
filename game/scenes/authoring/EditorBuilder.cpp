#include "game/scenes/authoring/EditorBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/authoring/AuthoringKit.h"
#include "game/authoring/EditorReturn.h"
#include "game/authoring/LevelEditor.h"
#include "game/authoring/RoadMapView.h"
#include "game/data/Tuning.h"
#include "game/kit/WidgetKit.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

LevelEditor* BuildLevelEditor(engine::Transform* root, engine::Text* txtFile, const std::vector<ItemObstacle*>& palette,
                              const std::vector<ItemLevel*>& levels) {
    const PanelLayout L = authoring::Layout("editor");
    auto* editor = engine::NewObject("LevelEditor")->AddComponent<LevelEditor>();
    editor->buildReturn = BuildEditorReturn;
    editor->palette = palette;
    editor->levels = levels;
    editor->txtFile = txtFile;
    editor->colorIdle = authoring::Layout("tool").Color("level");
    editor->colorChosen = L.Color("chosen");

    engine::Image* mapImage = L.Image("map", root);
    auto* map = mapImage->gameObject().AddComponent<RoadMapView>();
    map->area = mapImage->rectTransform();
    map->rows = L.Int("map", "rows");
    map->xFrom = L.Float("map", "xFrom");
    map->xTo = L.Float("map", "xTo");
    map->labelSize = L.Int("pieceLabel", "fontSize");
    map->labelColor = Tuning::Vec4("authoring.editor.pieceLabel.textColor");
    map->zLabelSize = L.Int("zLabel", "fontSize");
    map->zLabelColor = Tuning::Vec4("authoring.editor.zLabel.textColor");
    editor->map = map;
    // The rows take the presses; the drawing over them lets presses through.
    const float rowHeight = mapImage->rectTransform()->sizeDelta.y / static_cast<float>(map->rows);
    for (int i = 0; i < map->rows; ++i) {
        engine::RectTransform* r = L.Rect("row", &mapImage->transform(), "row_" + std::to_string(i + 1));
        r->anchoredPosition.y = rowHeight * static_cast<float>(i);
        r->sizeDelta = {mapImage->rectTransform()->sizeDelta.x, rowHeight};
        editor->rows.emplace_back(kit::AddButton(r, L.Color("row"), L.Float("row", "radius")));
    }

    editor->btnOrdinary = authoring::NamedButton(L, "btnOrdinary", root);
    editor->btnRace = authoring::NamedButton(L, "btnRace", root);
    editor->btnCoins = authoring::NamedButton(L, "btnCoins", root);
    editor->btnShorter = authoring::NamedButton(L, "btnShorter", root);
    editor->txtRoad = L.Label("txtRoad", root);
    editor->btnLonger = authoring::NamedButton(L, "btnLonger", root);
    editor->btnKey = authoring::NamedButton(L, "btnKey", root);
    editor->btnLoad = authoring::NamedButton(L, "btnLoad", root);
    editor->btnNew = authoring::NamedButton(L, "btnNew", root);
    editor->btnSaveLevel = authoring::NamedButton(L, "btnSaveLevel", root);
    editor->btnPlay = authoring::NamedButton(L, "btnPlay", root);
    editor->btnCheck = authoring::NamedButton(L, "btnCheck", root);
    editor->btnUp = authoring::NamedButton(L, "btnUp", root);
    editor->btnDown = authoring::NamedButton(L, "btnDown", root);
    editor->txtView = L.Label("txtView", root);
    return editor;
}

EditorReturn* BuildEditorReturn() {
    const PanelLayout L = authoring::Layout("play");
    engine::RectTransform* canvasRect = engine::NewUiObject("EditorReturn");
    engine::DontDestroyOnLoad(&canvasRect->gameObject());
    canvasRect->gameObject().AddComponent<engine::Canvas>()->sortingOrder = 100;  // over the play scene's screens
    auto* r = canvasRect->gameObject().AddComponent<EditorReturn>();
    r->btnEditor = authoring::NamedButton(L, "btnEditor", &canvasRect->transform());
    return r;
}

}  // namespace gulliver
