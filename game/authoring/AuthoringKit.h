#pragma once
// Widgets of the authoring screen that its layout places in grids: an entry of
// assets/authoring.json with "perRow" and a two-way "spacing" lays copies row by row.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "game/kit/PanelLayout.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace gulliver {

class JustButton;

namespace authoring {

// The layout of one section of assets/authoring.json.
PanelLayout Layout(std::string section);

// Copy k (from 0) of a grid entry, named `name`.
engine::RectTransform* GridRect(const PanelLayout& L, std::string_view widget, int k, engine::Transform* parent,
                                const std::string& name);

// A button of the entry's colour and radius, named `name`, with its label (the entry's text
// unless `text` is given, its font size and weight) in a child "label".
JustButton* NamedButton(const PanelLayout& L, std::string_view widget, engine::RectTransform* r, const std::string& text);
JustButton* NamedButton(const PanelLayout& L, std::string_view widget, engine::Transform* parent);

// The button's label.
engine::Text* LabelOf(const JustButton& b);

}  // namespace authoring
}  // namespace gulliver
