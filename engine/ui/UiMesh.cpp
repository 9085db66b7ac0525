/*
 * Appends triangles to a draw list, merging neighbours that use the same image into one batch.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

// Must run before the indices are pushed, as their current count becomes firstIndex. Only the last
// batch is extended, which keeps the drawing order: images A, B, A make three batches.
void UiMeshBuilder::Begin(const UiImage* image, size_t indexCount) {
    const auto first = static_cast<std::uint32_t>(list_.indices.size());
    if (list_.batches.empty() || list_.batches.back().image != image)
        list_.batches.push_back({image, first, 0});
    list_.batches.back().indexCount += static_cast<std::uint32_t>(indexCount);
}

void UiMeshBuilder::Quad(const UiImage* image, const glm::vec2 pos[4], const glm::vec2 uv[4], const glm::vec4& color) {
    if (color.a <= 0) return;
    Begin(image, 6);
    const auto base = static_cast<std::uint32_t>(list_.vertices.size());
    for (int i = 0; i < 4; ++i) list_.vertices.push_back({pos[i], uv[i], color});
    // Two triangles sharing the diagonal 0-2; with base 8 they are 8, 9, 10 and 8, 10, 11.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + i);
}

void UiMeshBuilder::Fan(const UiImage* image, const std::vector<glm::vec2>& pos, const std::vector<glm::vec2>& uv,
                        const glm::vec4& color) {
    // Fewer than three points would also make pos.size() - 2 wrap around.
    if (color.a <= 0 || pos.size() < 3) return;
    Begin(image, (pos.size() - 2) * 3);
    const auto base = static_cast<std::uint32_t>(list_.vertices.size());
    for (size_t i = 0; i < pos.size(); ++i) list_.vertices.push_back({pos[i], uv[i], color});
    // Triangles all start at the first point, so the outline should be convex; five points give
    // three triangles. uv needs an entry for each point.
    for (std::uint32_t i = 1; i + 1 < pos.size(); ++i) {
        list_.indices.push_back(base);
        list_.indices.push_back(base + i);
        list_.indices.push_back(base + i + 1);
    }
}

}  // namespace engine
