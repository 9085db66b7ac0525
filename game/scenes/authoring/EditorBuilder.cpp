/*
 * Builds the level editor's screen from the "editor" layout and wires it into one LevelEditor,
 * which goes back to the caller with its fields filled in. The road map, the buttons, the text
 * fields and the My Levels panel hang under the caller's root, while the LevelEditor sits on an
 * object of its own. The palette, level buttons and marks come in as pointers, so the marking tool
 * has to be built first. A second builder makes the button that leads back from a play; the editor
 * only holds it as a function.
 */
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
#include "game/authoring/MyLevels.h"
#include "game/authoring/TextField.h"
#include "game/levels/ShareCode.h"
#include "game/authoring/RoadMapView.h"
#include "game/data/Tuning.h"
#include "game/kit/WidgetKit.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

// A text field: a dark box that takes the keyboard when pressed, its text in a child "label".
TextField* BuildField(const PanelLayout& L, std::string_view widget, engine::Transform* root, std::string placeholder,
                      int maxBytes) {
    // The TextField goes on the button's own object and uses the button's label for its text, so a
    // field has a single text widget.
    JustButton* b = authoring::NamedButton(L, widget, root);
    auto* f = b->gameObject().AddComponent<TextField>();
    f->btn = b;
    f->txtValue = authoring::LabelOf(*b);
    // The alignment is set only if the button has a label.
    if (engine::Text* t = f->txtValue.get()) t->alignment = engine::TextAnchor::MiddleLeft;
    f->placeholder = std::move(placeholder);
    // A negative maxBytes would wrap round to a huge limit in this cast, so callers pass zero or
    // more.
    f->maxBytes = static_cast<std::size_t>(maxBytes);
    return f;
}

// The My Levels tab: a header and rows of a level's name, its last check and its four buttons,
// named by row (open_1, copy_1, rename_1, delete_1) so a script can press them.
MyLevels* BuildMyLevels(const PanelLayout& L, engine::Transform* root) {
    // The list component sits on the panel image, and the header and rows are children of it, so
    // switching this one object switches the whole tab.
    engine::Image* panel = L.Image("levels", root);
    auto* list = panel->gameObject().AddComponent<MyLevels>();
    list->txtHeader = L.Label("levelsHeader", &panel->transform());
    list->txtHeader->alignment = engine::TextAnchor::MiddleLeft;
    const int count = L.Int("levelRow", "count");
    // Rows count from 0 but their names count from 1: k = 0 makes myLevel_1, txtLevel_1 and
    // open_1. The number of rows comes from the layout, not from how many levels there are.
    for (int k = 0; k < count; ++k) {
        const std::string n = std::to_string(k + 1);
        engine::RectTransform* r = authoring::GridRect(L, "levelRow", k, &panel->transform(), "myLevel_" + n);
        kit::AddRounded(r, L.Color("levelRow"), L.Float("levelRow", "radius"));
        MyLevels::Row row;
        row.go = &r->gameObject();
        row.txt = L.Label("levelText", &r->transform());
        row.txt->gameObject().name("txtLevel_" + n);
        row.txt->alignment = engine::TextAnchor::MiddleLeft;
        // The layout entry, such as "levelOpen", is the same for every row, so the rect is made
        // first with a name of its own and the button is then put on it. Without that step the
        // rows' buttons could not be told apart by name.
        auto button = [&](const char* widget, const char* name) {
            return authoring::NamedButton(L, widget, L.Rect(widget, &r->transform(), std::string(name) + "_" + n),
                                          L.Text(widget));
        };
        row.open = button("levelOpen", "open");
        row.copy = button("levelCopy", "copy");
        row.rename = button("levelRename", "rename");
        row.remove = button("levelDelete", "delete");
        // Rows are added in order, so rows[k] belongs to the object myLevel_(k + 1).
        list->rows.push_back(row);
    }
    return list;
}

}  // namespace

LevelEditor* BuildLevelEditor(engine::Transform* root, engine::Text* txtFile, const std::vector<ItemObstacle*>& palette,
                              const std::vector<ItemLevel*>& levels, const std::vector<engine::GameObject*>& marks) {
    const PanelLayout L = authoring::Layout("editor");
    // Made outside root, so that switching off a tab's objects cannot take the editor with them.
    auto* editor = engine::NewObject("LevelEditor")->AddComponent<LevelEditor>();
    // Only the function is stored; no return button is built along with this screen.
    editor->buildReturn = BuildEditorReturn;
    editor->palette = palette;
    editor->levels = levels;
    editor->txtFile = txtFile;
    // The idle colour is read from the tool's "level" entry, the one BuildAuthoringTool makes the
    // level buttons from, so an unchosen button keeps matching that entry when the layout changes.
    editor->colorIdle = authoring::Layout("tool").Color("level");
    editor->colorChosen = L.Color("chosen");

    engine::Image* mapImage = L.Image("map", root);
    auto* map = mapImage->gameObject().AddComponent<RoadMapView>();
    map->area = mapImage->rectTransform();
    map->rows = L.Int("map", "rows");
    map->xFrom = L.Float("map", "xFrom");
    map->xTo = L.Float("map", "xTo");
    map->labelSize = L.Int("pieceLabel", "fontSize");
    // The label colours are read through Tuning by their full path, while the sizes beside them
    // come through the layout. Renaming pieceLabel or zLabel in the JSON means changing both kinds
    // of lookup.
    map->labelColor = Tuning::Vec4("authoring.editor.pieceLabel.textColor");
    map->zLabelSize = L.Int("zLabel", "fontSize");
    map->zLabelColor = Tuning::Vec4("authoring.editor.zLabel.textColor");
    editor->map = map;
    // The rows take the presses; the drawing over them lets presses through.
    const float rowHeight = mapImage->rectTransform()->sizeDelta.y / static_cast<float>(map->rows);
    // The rows split the map's height evenly. With a map 600 high and 12 rows, each row is 50 high
    // and row_4 (i = 3) gets y = 150.
    for (int i = 0; i < map->rows; ++i) {
        engine::RectTransform* r = L.Rect("row", &mapImage->transform(), "row_" + std::to_string(i + 1));
        // Only y is replaced here, so x stays as the layout's "row" entry gives it; the size below
        // is replaced in both directions.
        r->anchoredPosition.y = rowHeight * static_cast<float>(i);
        r->sizeDelta = {mapImage->rectTransform()->sizeDelta.x, rowHeight};
        editor->rows.emplace_back(kit::AddButton(r, L.Color("row"), L.Float("row", "radius")));
    }

    // Each of these widgets has the same name in the layout as its field in the editor, so a
    // rename has to be made in both places.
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
    editor->btnUndo = authoring::NamedButton(L, "btnUndo", root);
    editor->btnRedo = authoring::NamedButton(L, "btnRedo", root);
    // The caption's pointer is not kept: its text comes from the layout and the editor gets no
    // handle on it.
    L.Label("txtName", root);
    // The 40 is the field's maxBytes and the 18 below its shownChars: two separate limits, so a
    // name may be longer than the part shown at once.
    editor->nameField = BuildField(L, "nameField", root, "level name", 40);
    editor->nameField->shownChars = 18;
    L.Label("txtCode", root);
    // The limit is the share code's own maximum, so the longest code still fits and the two cannot
    // drift apart.
    editor->codeField = BuildField(L, "codeField", root, "paste a code here", static_cast<int>(kShareCodeMaxChars));
    editor->codeField->shownChars = 14;
    editor->btnExport = authoring::NamedButton(L, "btnExport", root);
    editor->btnImport = authoring::NamedButton(L, "btnImport", root);
    editor->btnTabEditor = authoring::NamedButton(L, "btnTabEditor", root);
    editor->btnTabLevels = authoring::NamedButton(L, "btnTabLevels", root);
    editor->btnTabMarks = authoring::NamedButton(L, "btnTabMarks", root);
    editor->myLevels = BuildMyLevels(L, root);
    // Each list holds the objects of one tab. The map's rows are children of its image, so the
    // image alone is enough here. The buttons and fields this function puts straight on root are
    // in none of the lists.
    editor->tabEditor = {&mapImage->gameObject()};
    editor->tabLevels = {&editor->myLevels->gameObject()};
    editor->tabMarks = marks;
    return editor;
}

// The object outlives scene changes, so something has to destroy it: BuildAuthoring looks for it
// and does so when the authoring scene is built again.
EditorReturn* BuildEditorReturn() {
    const PanelLayout L = authoring::Layout("play");
    engine::RectTransform* canvasRect = engine::NewUiObject("EditorReturn");
    // The mark goes on the root object, which has no parent; the canvas and the button under it
    // last along with it.
    engine::DontDestroyOnLoad(&canvasRect->gameObject());
    canvasRect->gameObject().AddComponent<engine::Canvas>()->sortingOrder = 100;  // over the play scene's screens
    auto* r = canvasRect->gameObject().AddComponent<EditorReturn>();
    r->btnEditor = authoring::NamedButton(L, "btnEditor", &canvasRect->transform());
    return r;
}

}  // namespace gulliver
