#pragma once
// A picture for the UI: a region of a CPU image with its size in pixels, a 9-slice border and
// pixels per world unit (for 2D sprite renderers). Procedural makers give white shapes that the
// image colour tints; PNG files load with stb_image.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiDraw.h"

namespace engine {

// An axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const glm::vec2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

struct Sprite {
    std::string name;
    UiImagePtr texture;
    Rect rect;                  // pixels of the texture used (y counted from the top row)
    float pixelsPerUnit = 100;
    glm::vec4 border{0.f};      // 9-slice insets in pixels: left, bottom, right, top
    glm::vec2 pivot{0.5f};      // for 2D sprite renderers, as a fraction of the size

    glm::vec2 size() const { return rect.size(); }  // native size in pixels
};
using SpritePtr = std::shared_ptr<const Sprite>;

// A new image with a fresh id (rgba zeroed).
std::shared_ptr<UiImage> NewUiImage(int width, int height);
// A new image with a fresh id whose pixels paint fills (width * height * 4 bytes) when they are
// first asked for: a picture nothing shows costs nothing.
std::shared_ptr<UiImage> NewLazyUiImage(int width, int height, std::function<void(std::vector<std::uint8_t>&)> paint);

// Paints a picture still to be painted on a worker thread now, so that the frame that first
// shows it finds it ready instead of painting it there; pixels() waits for the worker if it has
// not finished. For pictures about to be shown where frames are drawn (a headless run, which
// never shows them, should not pay for them).
void PaintAhead(const UiImagePtr& image);

// The whole of an image as a sprite.
SpritePtr MakeSprite(UiImagePtr image, std::string name, const glm::vec4& border = glm::vec4(0.f),
                     float pixelsPerUnit = 100);

enum class IconShape { Play, Check, Cross, Plus, ArrowLeft, ArrowRight, Star, Gem, Lock, Gear, Key, Heart };

namespace Sprites {
SpritePtr White();                                              // 4x4 white, for plain colour fills
SpritePtr RoundedRect(int width, int height, float radius);    // 9-sliced by the radius
SpritePtr Circle(int diameter);
SpritePtr Ring(int diameter, float thickness);
SpritePtr Icon(IconShape shape, int size);                     // white on transparent
// A PNG file (an asset's path comes from engine::Resources::Root()). Null and *error set
// (naming the file) when it cannot be read.
SpritePtr LoadPng(const std::string& path, std::string* error = nullptr, const glm::vec4& border = glm::vec4(0.f));
}  // namespace Sprites

}  // namespace engine
