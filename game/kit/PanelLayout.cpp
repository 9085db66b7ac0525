/*
 * Builds interface objects for one panel from values looked up in Tuning, so positions, colours
 * and texts are data and the code only names entries. Path turns a widget and a key into a dotted
 * name, and the typed readers and Flag go through it. Rect makes an object and positions it; the
 * builders then add an image, a text or a button to that rectangle through kit. The layout itself
 * stores two strings, so values are looked up again on each call.
 */
#include "game/kit/PanelLayout.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Language.h"
#include "game/data/Tuning.h"
#include "game/kit/WidgetKit.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

PanelLayout::PanelLayout(std::string section, std::string file) : section_(std::move(section)), file_(std::move(file)) {}

// With the default file, section "ProgressPanel", widget "btnNoThank" and key "color" this gives
// "layout.ProgressPanel.btnNoThank.color". An empty key stops at the widget, which names the whole
// entry.
std::string PanelLayout::Path(std::string_view widget, std::string_view key) const {
    std::string p = file_ + "." + section_ + "." + std::string(widget);
    if (!key.empty()) p += "." + std::string(key);
    return p;
}

bool PanelLayout::Flag(std::string_view widget, std::string_view key) const {
    const std::string p = Path(widget, key);
    return Tuning::Has(p) && Tuning::Bool(p);
}

engine::RectTransform* PanelLayout::Rect(std::string_view widget, engine::Transform* parent,
                                         std::string_view objectName) const {
    const std::string name(objectName.empty() ? widget : objectName);
    Tuning::At(Path(widget, ""));  // an absent widget is named as such, not by its first key
    // Returns before Place, so a stretched entry needs no anchor, pos or size, and any it has are
    // not read.
    if (Flag(widget, "stretch")) return kit::Stretch(name, parent);
    engine::RectTransform* r = engine::NewUiObject(name, parent);
    Place(widget, *r);
    return r;
}

void PanelLayout::Place(std::string_view widget, engine::RectTransform& r) const {
    Tuning::At(Path(widget, ""));
    // anchorMin decides the form: once it is present anchorMax is read too and "anchor" is
    // ignored. Otherwise one point sets both corners.
    if (Tuning::Has(Path(widget, "anchorMin"))) r.SetAnchors(Vec2(widget, "anchorMin"), Vec2(widget, "anchorMax"));
    else r.anchorMin = r.anchorMax = Vec2(widget, "anchor");
    r.anchoredPosition = Vec2(widget, "pos");
    r.sizeDelta = Vec2(widget, "size");
    // Written only when the entry names it, so an existing rectangle keeps the pivot it had.
    if (Tuning::Has(Path(widget, "pivot"))) r.pivot = Vec2(widget, "pivot");
}

std::vector<engine::RectTransform*> PanelLayout::Row(std::string_view widget, engine::Transform* parent) const {
    std::vector<engine::RectTransform*> row;
    const int count = Int(widget, "count");
    const float spacing = Float(widget, "spacing");
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* r = Rect(widget, parent, std::string(widget) + "_" + std::to_string(i + 1));
        // Rect has already applied pos, so this adds only the offset: pos x -200 with spacing 150
        // puts three copies at -200, -50 and 100. A count of zero or less gives an empty row.
        r->anchoredPosition.x += spacing * static_cast<float>(i);
        row.push_back(r);
    }
    return row;
}

engine::Image* PanelLayout::Image(std::string_view widget, engine::Transform* parent, bool raycast) const {
    engine::RectTransform* r = Rect(widget, parent);
    return kit::AddImage(r, Color(widget), raycast);
}

engine::Image* PanelLayout::Rounded(std::string_view widget, engine::Transform* parent, bool raycast) const {
    engine::RectTransform* r = Rect(widget, parent);
    return kit::AddRounded(r, Color(widget), Float(widget, "radius"), raycast);
}

engine::Image* PanelLayout::Sprite(std::string_view widget, engine::Transform* parent, engine::SpritePtr sprite) const {
    engine::RectTransform* r = Rect(widget, parent);
    return kit::AddSpriteImage(r, std::move(sprite), Color(widget));
}

engine::Text* PanelLayout::AddLabel(std::string_view widget, engine::RectTransform* r) const {
    engine::Text* t = kit::AddText(r, Text(widget), Int(widget, "fontSize"), Flag(widget, "bold"));
    if (const std::string p = Path(widget, "textColor"); Tuning::Has(p)) t->color = Tuning::Vec4(p);
    if (const std::string p = Path(widget, "padding"); Tuning::Has(p)) t->padding = Tuning::Float(p);
    return t;
}

engine::Text* PanelLayout::Label(std::string_view widget, engine::Transform* parent) const {
    engine::RectTransform* r = Rect(widget, parent);
    return AddLabel(widget, r);
}

JustButton* PanelLayout::Button(std::string_view widget, engine::Transform* parent) const {
    engine::RectTransform* r = Rect(widget, parent);
    const glm::vec4 c = Color(widget);
    JustButton* b = kit::AddButton(r, c, Float(widget, "radius"));
    b->colorActive = c;
    const float grey = (c.r + c.g + c.b) / 3;
    // Four fifths of the way to grey, then darkened by a fifth, with alpha kept: (1, 0.5, 0) has
    // grey 0.5, mixes to (0.6, 0.5, 0.4) and ends as (0.48, 0.4, 0.32).
    b->colorInactive = {glm::mix(glm::vec3(c), glm::vec3(grey), 0.8f) * 0.8f, c.a};
    return b;
}

JustButton* PanelLayout::IconButton(std::string_view widget, std::string_view icon, engine::SpritePtr sprite,
                                    std::string_view label, engine::Transform* parent, engine::Text** text) const {
    JustButton* b = Button(widget, parent);
    Sprite(icon, &b->transform(), std::move(sprite));
    if (!label.empty()) {
        engine::Text* t = Label(label, &b->transform());
        // Without a label *text is left untouched, so a caller that reads it afterwards must set
        // it beforehand.
        if (text) *text = t;
    }
    return b;
}

JustButton* PanelLayout::LabelledButton(std::string_view widget, engine::Transform* parent) const {
    JustButton* b = Button(widget, parent);
    // Button and label read the same entry: "color" is the button's fill, and the text takes its
    // own from "textColor".
    AddLabel(widget, kit::Stretch("label", &b->transform()));
    return b;
}

float PanelLayout::Float(std::string_view widget, std::string_view key) const {
    return Tuning::Float(Path(widget, key));
}

int PanelLayout::Int(std::string_view widget, std::string_view key) const { return Tuning::Int(Path(widget, key)); }

glm::vec2 PanelLayout::Vec2(std::string_view widget, std::string_view key) const {
    return Tuning::Vec2(Path(widget, key));
}

glm::vec4 PanelLayout::Color(std::string_view widget) const { return Tuning::Vec4(Path(widget, "color")); }

std::string PanelLayout::Text(std::string_view widget) const { return Text(widget, "text"); }

std::string PanelLayout::Text(std::string_view widget, std::string_view key) const {
    // Translated without the spaces that leave room for a button's icon, which stay as they are.
    const std::string text = Tuning::String(Path(widget, key));
    // For an empty or all-space text the search returns npos, which min turns into the size, so
    // the text goes back without a lookup. "  Play" gives 2: "Play" is translated and the two
    // spaces are put back in front.
    const size_t lead = std::min(text.find_first_not_of(' '), text.size());
    if (lead == text.size()) return text;
    return text.substr(0, lead) + Tr(std::string_view(text).substr(lead));
}

}  // namespace gulliver
