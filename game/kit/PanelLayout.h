#pragma once
// One panel's section of assets/layout.json. Each widget is an entry named after the field of
// the controller that holds it ("btnNoThank", "txtCoin"); the object made for it has that name.
// A button's disabled look (JustButton::SetEnable) is its colour greyed.
// An entry holds the widget's rectangle in 1080 x 1920 reference units:
//   "stretch": true                       fills the parent, or
//   "anchor": [x, y] (or "anchorMin" and "anchorMax"), "pos": [x, y], "size": [w, h],
//   "pivot": [x, y] (optional, the centre by default)
// and its look as the widget needs it: "color": [r, g, b, a], "radius" (rounded corners),
// "text", "fontSize", "bold", "textColor" and "padding" (optional: room kept clear at the text's
// left and right when it is fitted). A row of copies of one entry adds "count" and
// "spacing" (along x); the copies are named widget_1, widget_2, ... A missing or mistyped value
// throws TuningError naming the file and the value. Sprites are chosen by the builder; the file
// sizes and colours them.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace gulliver {

class JustButton;

class PanelLayout {
public:
    // "ProgressPanel" reads layout.ProgressPanel.*; another file: PanelLayout("tool", "authoring").
    explicit PanelLayout(std::string section, std::string file = "layout");

    // A new UI object named after the widget (or given name: copies of one entry), placed under
    // parent as its entry says.
    engine::RectTransform* Rect(std::string_view widget, engine::Transform* parent, std::string_view name = {}) const;
    // An existing rectangle (a template copy's own) placed as the widget's entry says.
    void Place(std::string_view widget, engine::RectTransform& r) const;

    // The copies of a row entry, the first where "pos" says and each next "spacing" further right.
    std::vector<engine::RectTransform*> Row(std::string_view widget, engine::Transform* parent) const;

    // The rectangle and its look in one call.
    engine::Image* Image(std::string_view widget, engine::Transform* parent, bool raycast = false) const;  // color
    engine::Image* Rounded(std::string_view widget, engine::Transform* parent,
                           bool raycast = false) const;  // color, radius
    engine::Image* Sprite(std::string_view widget, engine::Transform* parent,
                          engine::SpritePtr sprite) const;                        // color
    engine::Text* Label(std::string_view widget, engine::Transform* parent) const;  // text, fontSize, bold
    JustButton* Button(std::string_view widget, engine::Transform* parent) const;   // color, radius
    // A button with a label filling it, the child "label": its entry also holds text, fontSize, bold.
    JustButton* LabelledButton(std::string_view widget, engine::Transform* parent) const;
    // A button holding an icon (the entry `icon`) and, unless `label` is empty, a label of its own
    // entry; *text, when given, gets the label.
    JustButton* IconButton(std::string_view widget, std::string_view icon, engine::SpritePtr sprite,
                           std::string_view label, engine::Transform* parent, engine::Text** text = nullptr) const;

    // One value of a widget's entry.
    float Float(std::string_view widget, std::string_view key) const;
    int Int(std::string_view widget, std::string_view key) const;
    glm::vec2 Vec2(std::string_view widget, std::string_view key) const;
    glm::vec4 Color(std::string_view widget) const;
    // The entry's text in the current language (the English text is the catalogue's key).
    std::string Text(std::string_view widget) const;
    std::string Text(std::string_view widget, std::string_view key) const;  // another text of the entry

private:
    std::string Path(std::string_view widget, std::string_view key) const;
    bool Flag(std::string_view widget, std::string_view key) const;  // false when absent
    engine::Text* AddLabel(std::string_view widget, engine::RectTransform* r) const;
    std::string section_;
    std::string file_;
};

}  // namespace gulliver
