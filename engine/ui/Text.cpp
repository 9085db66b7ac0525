/*
 * Fits a text into its rectangle and draws it as one textured quad. Populate asks Rasterise for an
 * image, which takes size and line breaks from Fitted and so from FitIn, where the last result is
 * kept. Fitting works in canvas units and rasterising in screen pixels, so Populate divides the
 * image size by the canvas scale before aligning it.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

namespace {

// Anchors count row by row, three to a row: 5 gives column 2 and row 1, right and middle.
// Reordering the enum would break both helpers.
int HorizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower

// A rounding's worth of slack: the box is in canvas units, the glyphs in whole pixels.
constexpr float kSlack = 0.5f;

bool Within(glm::vec2 extent, glm::vec2 box) { return extent.x <= box.x + kSlack && extent.y <= box.y + kSlack; }

// The text broken at spaces so that each line is at most `width` wide at that size; false when a
// single word is wider.
bool Wrap(const std::string& text, int size, FontStyle style, float width, std::string* out) {
    // When the result is false, out may hold some of the lines and must not be used. Runs of
    // spaces shrink to one and leading spaces go; existing line breaks stay.
    out->clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line;
        size_t w = start;
        while (w < end) {
            while (w < end && text[w] == ' ') ++w;
            if (w >= end) break;
            size_t we = text.find(' ', w);
            if (we == std::string::npos || we > end) we = end;
            const std::string word = text.substr(w, we - w);
            const std::string joined = line.empty() ? word : line + " " + word;
            // A line's first word is accepted unmeasured, so that a word is never pushed onto yet
            // another line; the check below rejects it if it is too wide.
            if (line.empty() || TextRaster::Measure(joined, size, style).x <= width + kSlack) {
                line = joined;
            } else {
                *out += line + "\n";
                line = word;
            }
            if (TextRaster::Measure(line, size, style).x > width + kSlack) return false;
            w = we;
        }
        *out += line;
        if (end == text.size()) break;
        *out += "\n";
        start = end + 1;
    }
    return true;
}

}  // namespace

TextFit Text::FitIn(glm::vec2 outer) const {
    const FitKey key{text, fontSize, minimumSize(), fontStyle, outer, padding};
    // Padding comes off both sides of the width only: 100 with padding 8 leaves 84, and at least 1
    // remains. Without a positive area the text keeps its full size and counts as fitting.
    const glm::vec2 box = outer.x > 0 && outer.y > 0 ? glm::vec2(std::max(1.f, outer.x - 2 * padding), outer.y) : outer;
    if (fitValid_ && key == fitKey_) return fit_;
    TextFit f{fontSize, text, TextRaster::Measure(text, fontSize, fontStyle), true};
    if (box.x > 0 && box.y > 0 && !text.empty() && !Within(f.extent, box)) {
        f.fits = false;
        const int least = minimumSize();
        // Shrinking with the given line breaks is tried first, and wrapping only if that fails:
        // from 40 with a minimum of 24, this tries 39 down to 24, then the next loop wraps at 40
        // down to 24. Each loop stops at the largest size that fits.
        for (int s = fontSize - 1; s >= least && !f.fits; --s) {
            const glm::vec2 e = TextRaster::Measure(text, s, fontStyle);
            if (Within(e, box)) f = {s, text, e, true};
        }
        std::string wrapped;
        for (int s = fontSize; s >= least && !f.fits; --s) {
            if (!Wrap(text, s, fontStyle, box.x, &wrapped)) continue;
            const glm::vec2 e = TextRaster::Measure(wrapped, s, fontStyle);
            if (Within(e, box)) f = {s, wrapped, e, true};
        }
        // Nothing fitted, so the unwrapped text is used at the minimum size and may overhang the
        // box.
        if (!f.fits) f = {least, text, TextRaster::Measure(text, least, fontStyle), false};
    }
    fitKey_ = key;
    fit_ = f;
    fitValid_ = true;
    return f;
}

TextFit Text::Fitted() {
    const Rect r = rectTransform()->rect();
    return FitIn({r.width, r.height});
}

UiImagePtr Text::Rasterise(float canvasScale) {
    const TextFit f = Fitted();
    // Rendering at the final pixel size avoids scaling glyphs: size 30 at scale 1.5 is rasterised
    // at 45.
    const int px = static_cast<int>(std::lround(f.size * canvasScale));
    return TextRaster::Render(f.text, px, fontStyle, alignment);
}

glm::vec2 Text::preferredSize() const { return TextRaster::Measure(text, fontSize, fontStyle); }

void Text::Populate(UiMeshBuilder& out, float alpha, float canvasScale) {
    const float scale = canvasScale > 0 ? canvasScale : 1.f;
    UiImagePtr img = Rasterise(scale);
    if (!img) return;
    RectTransform* rt = rectTransform();
    const Rect r = rt->rect();
    const glm::vec2 size = glm::vec2(img->width, img->height) / scale;
    const int h = HorizontalOf(alignment), v = VerticalOf(alignment);
    // For a rectangle from -50 to 50 and an image 60 wide, x is -50, -30 or -10 for left, centre
    // or right. Below, y grows upwards, so lower alignment starts at r.y.
    const float x = h == 0 ? r.x : h == 1 ? r.center().x - size.x * 0.5f : r.x + r.width - size.x;
    const float y = v == 2 ? r.y : v == 1 ? r.center().y - size.y * 0.5f : r.y + r.height - size.y;
    const glm::mat4 m = rt->localToScreenMatrix();
    auto S = [&](float px, float py) { return glm::vec2(m * glm::vec4(px, py, 0.f, 1.f)); };
    const glm::vec2 pos[4] = {S(x, y), S(x, y + size.y), S(x + size.x, y + size.y), S(x + size.x, y)};
    // Image rows run from the top, so the lower corners take v = 1. The order must match pos:
    // lower left, upper left, upper right, lower right.
    const glm::vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    glm::vec4 c = color * tint;
    c.a *= alpha;
    out.Quad(img.get(), pos, uv, c);
    // Quad received only a raw pointer, so the owning one is passed on as well. This comes last
    // because the move empties img.
    out.Keep(std::move(img));
}

}  // namespace engine
