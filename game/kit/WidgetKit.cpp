/*
 * Builds widgets in two steps: Ui or Stretch makes an object with its rectangle, then the Add
 * functions put a component on that object and return it for further setup. AddSpriteImage and
 * AddRounded both start from AddImage, and AddButton from AddRounded, so colour and press handling
 * are set in one place.
 */
#include "game/kit/WidgetKit.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/widgets/JustButton.h"

namespace gulliver::kit {

engine::RectTransform* Ui(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                          glm::vec2 size) {
    engine::RectTransform* r = engine::NewUiObject(name, parent);
    // Both anchors on one point leave sizeDelta as the full size, whatever the parent's.
    r->anchorMin = r->anchorMax = anchor;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return r;
}

engine::RectTransform* RectOf(const engine::Component& widget) {
    return widget.gameObject().GetComponent<engine::RectTransform>();
}

engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* r = engine::NewUiObject(name, parent);
    r->SetAnchors({0, 0}, {1, 1});
    // The anchors already span the parent, so zero here means no margin.
    r->sizeDelta = {0, 0};
    return r;
}

engine::Image* AddImage(engine::RectTransform* r, glm::vec4 color, bool raycast) {
    auto* img = r->gameObject().AddComponent<engine::Image>();
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

engine::Image* AddSpriteImage(engine::RectTransform* r, engine::SpritePtr sprite, glm::vec4 color) {
    engine::Image* img = AddImage(r, color);
    img->sprite = std::move(sprite);
    return img;
}

engine::Image* AddRounded(engine::RectTransform* r, glm::vec4 color, float radius, bool raycast) {
    engine::Image* img = AddImage(r, color, raycast);
    // Two corners and a middle of 4 for the slicing to stretch: radius 20 gives a side of 44. The
    // cast drops any fraction.
    const int side = static_cast<int>(radius * 2 + 4);
    img->sprite = engine::Sprites::RoundedRect(side, side, radius);
    img->type = engine::ImageType::Sliced;
    return img;
}

engine::Text* AddText(engine::RectTransform* r, std::string text, int size, bool bold) {
    auto* t = r->gameObject().AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->raycastTarget = false;
    if (bold) t->fontStyle = engine::FontStyle::Bold;
    return t;
}

JustButton* AddButton(engine::RectTransform* r, glm::vec4 color, float radius) {
    // Raycast is on here, unlike the default, so the button's own image takes the presses.
    AddRounded(r, color, radius, true);
    return r->gameObject().AddComponent<JustButton>();
}

}  // namespace gulliver::kit
