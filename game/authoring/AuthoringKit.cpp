/*
 * Builds the authoring screen's grid cells and labelled buttons from layout entries. The
 * JustButton overload that takes a parent makes its own rect and text from the entry, then goes
 * through the other one. LabelOf depends on the child name that NamedButton gives.
 */
#include "game/authoring/AuthoringKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/WidgetKit.h"
#include "game/widgets/JustButton.h"

namespace gulliver::authoring {

PanelLayout Layout(std::string section) { return PanelLayout(std::move(section), "authoring"); }

engine::RectTransform* GridRect(const PanelLayout& L, std::string_view widget, int k, engine::Transform* parent,
                                const std::string& name) {
    engine::RectTransform* r = L.Rect(widget, parent, name);
    const int perRow = L.Int(widget, "perRow");
    const glm::vec2 spacing = L.Vec2(widget, "spacing");
    // The offset is added to the entry's own position, so copy 0 stays there. With perRow 3, k = 5
    // lands in column 2 of row 1; perRow must not be 0, as it divides.
    r->anchoredPosition += glm::vec2(spacing.x * static_cast<float>(k % perRow), spacing.y * static_cast<float>(k / perRow));
    return r;
}

JustButton* NamedButton(const PanelLayout& L, std::string_view widget, engine::RectTransform* r, const std::string& text) {
    JustButton* b = kit::AddButton(r, L.Color(widget), L.Float(widget, "radius"));
    b->colorActive = L.Color(widget);
    kit::AddText(kit::Stretch("label", &b->transform()), text, L.Int(widget, "fontSize"), true);
    return b;
}

JustButton* NamedButton(const PanelLayout& L, std::string_view widget, engine::Transform* parent) {
    return NamedButton(L, widget, L.Rect(widget, parent), L.Text(widget));
}

// Looks at direct children only; null when none is named "label".
engine::Text* LabelOf(const JustButton& b) {
    for (engine::Transform* c : b.transform().children())
        if (c->gameObject().name() == "label") return c->gameObject().GetComponent<engine::Text>();
    return nullptr;
}

}  // namespace gulliver::authoring
