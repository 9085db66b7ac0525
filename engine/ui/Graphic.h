#pragma once
// Something a canvas draws: a colour, a raycast flag, and the tint a button's transition sets.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {

class RectTransform;
class UiMeshBuilder;

class Graphic : public Component {
public:
    glm::vec4 color{1.f};
    bool raycastTarget = true;   // takes pointer events (the topmost one under the pointer wins)
    glm::vec4 tint{1.f};         // multiplies color; set by a Selectable's colour transition

    RectTransform* rectTransform();  // adds one when the object has none
    void Awake() override;

    // Appends this graphic's triangles; alpha is the product of the CanvasGroups above.
    virtual void Populate(UiMeshBuilder& out, float alpha, float canvasScale) = 0;
};

}  // namespace engine
