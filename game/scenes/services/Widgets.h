/*
 * Declares the helpers that make a rectangle and dress it with an image, a text or a button.
 */
#pragma once
// Rectangles, images, texts and buttons for the loading scene and the test ads.
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"

namespace engine {
// Only pointers are passed here, so declarations are enough; code that touches a widget's members
// must include its own header.
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace gulliver {
class JustButton;
}

namespace gulliver::svc {

engine::RectTransform* Ui(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                          glm::vec2 size);
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent);
engine::Image* AddImage(engine::RectTransform* r, glm::vec4 color, bool raycast = false);
engine::Image* AddRounded(engine::RectTransform* r, glm::vec4 color, float radius, bool raycast = false);
engine::Text* AddText(engine::RectTransform* r, std::string text, int size, bool bold = false);
// Adds the rounded image itself, so r should come without one.
JustButton* AddButton(engine::RectTransform* r, glm::vec4 color, float radius);

}  // namespace gulliver::svc
