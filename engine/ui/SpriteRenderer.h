#pragma once
#include <vector>
// A 2D sprite drawn in the world, on the object's transform (one world unit per pixelsPerUnit
// pixels of the sprite, around the sprite's pivot). The renderer draws it.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    glm::vec4 color{1.f};
    int sortingOrder = 0;  // higher draws later
    bool flipX = false;
    bool flipY = false;

    // Size in local units (sprite pixels / pixels per unit); zero without a sprite.
    glm::vec2 localSize() const;
    // Corners in world space: lower left, upper left, upper right, lower right.
    void WorldCorners(glm::vec3 out[4]) const;

    void OnEnable() override;
    void OnDisable() override;
    // Sprite renderers enabled on active objects, so the renderer need not walk the scene.
    static const std::vector<SpriteRenderer*>& Live();
};

}  // namespace engine
