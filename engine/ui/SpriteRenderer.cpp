/*
 * Keeps a list of the enabled sprite renderers and works out where each one's quad lies in the
 * world. OnEnable and OnDisable must stay paired, as the list holds raw pointers.
 */
#include "engine/ui/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<SpriteRenderer*>& LiveSprites() {
    static std::vector<SpriteRenderer*> live;
    return live;
}
}  // namespace

// In order of enabling, not of sortingOrder. Enabling or disabling a sprite while iterating
// changes the vector and invalidates the iterators.
const std::vector<SpriteRenderer*>& SpriteRenderer::Live() { return LiveSprites(); }
void SpriteRenderer::OnEnable() { LiveSprites().push_back(this); }
void SpriteRenderer::OnDisable() { std::erase(LiveSprites(), this); }

glm::vec2 SpriteRenderer::localSize() const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return glm::vec2(0.f);
    return sprite->size() / sprite->pixelsPerUnit;
}

void SpriteRenderer::WorldCorners(glm::vec3 out[4]) const {
    const glm::vec2 size = localSize();
    const glm::vec2 pivot = sprite ? sprite->pivot : glm::vec2(0.5f);
    // Puts the pivot at the local origin: size (2, 1) with pivot 0.5 runs from (-1, -0.5) to (1,
    // 0.5). The flips are not applied here.
    const glm::vec2 lo = -pivot * size, hi = lo + size;
    const glm::vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    for (int i = 0; i < 4; ++i) out[i] = transform().TransformPoint({local[i], 0.f});
}

}  // namespace engine
