#pragma once
// Appends textured quads and polygons to a UiDrawList, batching consecutive ones by image.
#include "engine/ui/UiDraw.h"

namespace engine {

class UiMeshBuilder {
public:
    UiMeshBuilder(UiDrawList& list, std::vector<UiImagePtr>& keep) : list_(list), keep_(keep) {}

    // Corners in drawing order: lower left, upper left, upper right, lower right.
    void Quad(const UiImage* image, const glm::vec2 pos[4], const glm::vec2 uv[4], const glm::vec4& color);
    // A convex fan around the first point.
    void Fan(const UiImage* image, const std::vector<glm::vec2>& pos, const std::vector<glm::vec2>& uv,
             const glm::vec4& color);

    // Holds an image alive until the list is built again (cached text may be dropped meanwhile).
    void Keep(UiImagePtr image) { keep_.push_back(std::move(image)); }

private:
    void Begin(const UiImage* image, size_t indexCount);
    UiDrawList& list_;
    std::vector<UiImagePtr>& keep_;
};

}  // namespace engine
