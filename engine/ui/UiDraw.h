#pragma once
// What the UI hands the renderer each frame: textured, coloured triangles in screen pixels
// (origin at the bottom left), in drawing order, batched by image.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Pixels on the CPU side (RGBA8, straight alpha, rows from the top). The renderer uploads an
// image once per (id, version) and reuses the texture until the version changes.
struct UiImage {
    std::uint64_t id = 0;
    std::uint32_t version = 1;
    int width = 0;
    int height = 0;
    // Filled at once, or by paint on the first pixels(): a procedural picture costs nothing
    // until something shows it (a headless run never does).
    mutable std::vector<std::uint8_t> rgba;
    mutable std::function<void(std::vector<std::uint8_t>&)> paint;

    const std::vector<std::uint8_t>& pixels() const {
        Settle();
        if (paint) std::exchange(paint, nullptr)(rgba);
        return rgba;
    }
    // Waits for a painting begun on a worker (PaintAhead); rgba is the picture's again after.
    void Settle() const {
        if (!painting.valid()) return;
        painting.get();
        painting = {};
    }

    // Last, so that it goes first: an image dropped mid-painting waits for its worker.
    mutable std::shared_future<void> painting;
};
using UiImagePtr = std::shared_ptr<const UiImage>;

struct UiVertex {
    glm::vec2 position;  // screen pixels
    glm::vec2 uv;        // 0..1, v = 0 at the image's top row
    glm::vec4 color;     // multiplies the image (straight alpha)
};

struct UiBatch {
    const UiImage* image = nullptr;  // null: plain colour
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

}  // namespace engine
