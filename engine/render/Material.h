#pragma once
// How a surface looks: a colour, an optional texture, lit by the scene's light or not.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/UiDraw.h"

namespace engine {

// Textures are CPU images like the UI's: uploaded once per (id, version).
using Texture = UiImage;
using TexturePtr = UiImagePtr;

struct Material {
    std::string name;
    glm::vec4 color{1.f};  // alpha below 1 draws it see-through, after the solid ones
    TexturePtr texture;    // multiplies the colour; null: plain colour
    bool unlit = false;    // ignores the light (fog still applies)
    // Light and fog worked out at the corners, not per pixel: exact for flat-shaded faces under
    // the one light, and for small things the fog cannot be told from the exact one. Cheaper on
    // software GL, where the pixels are the frame's cost: for scenery, many small things far off.
    bool shadedAtCorners = false;

    bool transparent() const { return color.a < 0.999f; }
};
using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string name, const glm::vec4& color, bool unlit = false) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->unlit = unlit;
    return m;
}

}  // namespace engine
