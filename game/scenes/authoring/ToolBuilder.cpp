/*
 * Builds the marking tool under the given root: numbered level buttons, a palette button for each
 * obstacle kind, the road cells and the save button. A ToolBuildMap collects the cells, the level
 * items and the save button, while the returned struct passes the level buttons, palette and mark
 * objects on to the level editor's builder. The level items are made before the cells, so they get
 * their list of cells in a second pass near the end.
 */
#include "game/scenes/authoring/ToolBuilder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/authoring/AuthoringKit.h"
#include "game/authoring/ItemLevel.h"
#include "game/authoring/ItemObstacle.h"
#include "game/authoring/ItemRoad.h"
#include "game/authoring/ToolBuildMap.h"
#include "game/kit/WidgetKit.h"
#include "game/levels/ObstacleKind.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

namespace {

// A small square of the kind's colour: what a marked cell shows.
engine::SpritePtr Swatch(const glm::vec4& c) {
    auto img = engine::NewUiImage(4, 4);
    for (size_t i = 0; i < img->rgba.size(); i += 4) {
        // Clamping comes first because converting a float outside a byte's range is undefined. The
        // cast drops the fraction: 0.5 gives 127.5 and is stored as 127.
        img->rgba[i] = static_cast<std::uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255);
        img->rgba[i + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255);
        img->rgba[i + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255);
        // The colour's own alpha is ignored, so a swatch is opaque even for a see-through kind
        // colour.
        img->rgba[i + 3] = 255;
    }
    return engine::MakeSprite(img, "swatch");
}

}  // namespace

AuthoringTool BuildAuthoringTool(engine::Transform* root, engine::Text* txtMessage, int levels) {
    const PanelLayout L = authoring::Layout("tool");
    AuthoringTool out;
    out.tool = engine::NewObject("ToolBuildMap")->AddComponent<ToolBuildMap>();
    out.tool->txtMessage = txtMessage;

    // The swatches follow the order of AllObstacleKinds(), as the palette does below, so
    // sprites[n] has the colour of palette[n].
    std::vector<engine::SpritePtr> sprites;
    for (const ObstacleKindInfo& k : AllObstacleKinds()) sprites.push_back(Swatch(k.color));

    for (int i = 0; i < levels; ++i) {
        const std::string name = "level_" + std::to_string(i + 1);
        JustButton* b = authoring::NamedButton(L, "level", authoring::GridRect(L, "level", i, root, name), std::to_string(i + 1));
        auto* item = b->gameObject().AddComponent<ItemLevel>();
        item->btnLevel = b;
        out.levels.push_back(item);
    }

    int k = 0;
    for (const ObstacleKindInfo& info : AllObstacleKinds()) {
        const std::string name = "kind" + std::string(info.code);
        JustButton* b = authoring::NamedButton(L, "kind", authoring::GridRect(L, "kind", k++, root, name), "");
        L.Image("swatch", &b->transform())->color = info.color;
        L.Label("kindLabel", &b->transform())->text = std::string(info.label);
        auto* item = b->gameObject().AddComponent<ItemObstacle>();
        item->btn = b;
        // The id is the kind's enum value, not its place in the palette, so it stays the same if
        // the kinds are listed in another order.
        item->id = static_cast<int>(info.kind);
        out.palette.push_back(item);
    }

    out.marks.push_back(&L.Label("txtMarks", root)->gameObject());
    const int cells = L.Int("cell", "count");
    for (int i = 0; i < cells; ++i) {
        const std::string name = "cell_" + std::to_string(i + 1);
        engine::RectTransform* r = authoring::GridRect(L, "cell", i, root, name);
        JustButton* b = kit::AddButton(r, L.Color("cell"), L.Float("cell", "radius"));
        auto* cell = b->gameObject().AddComponent<ItemRoad>();
        cell->btn = b;
        cell->img = L.Image("cellImg", &b->transform());
        // A cell starts unmarked, with its image hidden until something switches it on.
        cell->img->gameObject().SetActive(false);
        cell->sprtObstacle = sprites;
        out.tool->itemRoads.push_back(cell);
        out.marks.push_back(&b->gameObject());
    }
    // This waits until the cells exist; set in the loop that makes the level buttons, the list
    // would still be empty. Every level gets the same cells, since there is one set on the screen.
    for (ItemLevel* l : out.levels) l->listRoad = out.tool->itemRoads;
    for (ItemLevel* l : out.levels) out.tool->listLevel.push_back(l);
    out.tool->btnSave = authoring::NamedButton(L, "btnSave", root);
    out.marks.push_back(&out.tool->btnSave->gameObject());
    return out;
}

}  // namespace gulliver
