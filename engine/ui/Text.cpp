/*
 * Turns a label into one textured quad: the text is rasterised at the canvas's scale, sized back
 * into canvas units, aligned in its rectangle and transformed to screen pixels.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

namespace {

// Relies on TextAnchor listing three columns per row: LowerCenter is 7, so 7 % 3 = 1 (centre) and
// 7 / 3 = 2 (lower).
int HorizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower

}  // namespace

UiImagePtr Text::Rasterise(float canvasScale) const {
    const int px = static_cast<int>(std::lround(fontSize * canvasScale));
    return TextRaster::Render(text, px, fontStyle, alignment);
}

glm::vec2 Text::preferredSize() const { return TextRaster::Measure(text, fontSize, fontStyle); }

void Text::Populate(UiMeshBuilder& out, float alpha, float canvasScale) {
    const float scale = canvasScale > 0 ? canvasScale : 1.f;
    UiImagePtr img = Rasterise(scale);
    if (!img) return;
    RectTransform* rt = rectTransform();
    const Rect r = rt->rect();
    // At scale 1.5, font size 40 is rasterised at 60 pixels; dividing by the scale brings the
    // image back to canvas units.
    const glm::vec2 size = glm::vec2(img->width, img->height) / scale;
    const int h = HorizontalOf(alignment), v = VerticalOf(alignment);
    const float x = h == 0 ? r.x : h == 1 ? r.center().x - size.x * 0.5f : r.x + r.width - size.x;
    const float y = v == 2 ? r.y : v == 1 ? r.center().y - size.y * 0.5f : r.y + r.height - size.y;
    const glm::mat4 m = rt->localToScreenMatrix();
    auto S = [&](float px, float py) { return glm::vec2(m * glm::vec4(px, py, 0.f, 1.f)); };
    const glm::vec2 pos[4] = {S(x, y), S(x, y + size.y), S(x + size.x, y + size.y), S(x + size.x, y)};
    // v is 0 at the image's top row, so the lower corners take v = 1.
    const glm::vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    glm::vec4 c = color * tint;
    c.a *= alpha;
    out.Quad(img.get(), pos, uv, c);
    // The batch stores only a raw pointer, and the text cache may drop its reference, so the
    // builder gets the shared pointer too. This comes last because the move empties img.
    out.Keep(std::move(img));
}

}  // namespace engine
