#pragma once
// Appends textured quads and polygons to a UiDrawList, batching consecutive ones by image.
#include "engine/ui/UiDraw.h"

namespace engine {

class UiMeshBuilder {
public:
    explicit UiMeshBuilder(UiDrawList& list) : list_(list) {}

    // Corners in drawing order: lower left, upper left, upper right, lower right.
    void Quad(const UiImage* image, const glm::vec2 pos[4], const glm::vec2 uv[4], const glm::vec4& color);
    // A convex fan around the first point.
    void Fan(const UiImage* image, const std::vector<glm::vec2>& pos, const std::vector<glm::vec2>& uv,
             const glm::vec4& color);

private:
    void Begin(const UiImage* image, size_t indexCount);
    UiDrawList& list_;
};

}  // namespace engine
