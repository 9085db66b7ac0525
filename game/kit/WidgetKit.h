#pragma once
// The widget kit of the play scene's screens: rectangles, images, texts and buttons. Builders
// mostly reach it through PanelLayout, which takes the numbers from assets/layout.json.
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"

namespace engine {
class Component;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace gulliver {
class JustButton;
}

namespace gulliver::kit {

// A new UI object under parent, anchored at one point.
engine::RectTransform* Ui(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                          glm::vec2 size);
// The rectangle of a widget's object.
engine::RectTransform* RectOf(const engine::Component& widget);

// A new UI object filling its parent.
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent);

// A plain colour fill; raycast: the image takes the presses over it.
engine::Image* AddImage(engine::RectTransform* r, glm::vec4 color, bool raycast = false);
engine::Image* AddSpriteImage(engine::RectTransform* r, engine::SpritePtr sprite, glm::vec4 color);
// A pill or a rounded card: the look of every bar and button on screen.
engine::Image* AddRounded(engine::RectTransform* r, glm::vec4 color, float radius, bool raycast = false);
// A label that lets presses through to what lies under it.
engine::Text* AddText(engine::RectTransform* r, std::string text, int size, bool bold = false);
// A rounded button.
JustButton* AddButton(engine::RectTransform* r, glm::vec4 color, float radius);

}  // namespace gulliver::kit
