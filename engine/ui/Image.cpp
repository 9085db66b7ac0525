/*
 * Turns an image's rectangle, sprite and fill settings into quads or a triangle fan for the UI
 * mesh. Populate works in the local rectangle, with y pointing up, and narrows it first if the
 * aspect ratio is to be kept. It then takes one of three ways: nine boxes for a bordered sliced
 * sprite, one box for a whole picture, or a cut-down box or fan for a partial fill. Mapper carries
 * each local point to its screen position and its texture coordinate, so a partial fill crops the
 * picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiMesh.h"

namespace engine {

namespace {
// Maps a point of the local rectangle to the screen and to the sprite's texture.
struct Mapper {
    glm::mat4 toScreen;
    Rect local;
    glm::vec2 uvMin, uvMax;  // uv of the local rectangle's lower-left and upper-right corners

    glm::vec2 Screen(glm::vec2 p) const { return glm::vec2(toScreen * glm::vec4(p, 0.f, 1.f)); }
    glm::vec2 Uv(glm::vec2 p) const {
        // The lower bound on the size avoids dividing by zero in a rectangle without width or
        // height.
        const glm::vec2 t = (p - local.min()) / glm::max(local.size(), glm::vec2(1e-6f));
        return uvMin + (uvMax - uvMin) * t;
    }
};

// Sprite rectangles count y down from the texture's top, so the lower corner gets the larger v. A
// sprite at y 0, 64 high in a texture of height 256, has v 0.25 at its bottom and 0 at its top.
// Without a usable texture the corners span the full 0 to 1 range.
void SpriteUv(const Sprite* s, glm::vec2& lowerLeft, glm::vec2& upperRight) {
    if (!s || !s->texture || s->texture->width <= 0 || s->texture->height <= 0) {
        lowerLeft = {0, 1};
        upperRight = {1, 0};
        return;
    }
    const float w = static_cast<float>(s->texture->width), h = static_cast<float>(s->texture->height);
    lowerLeft = {s->rect.x / w, (s->rect.y + s->rect.height) / h};
    upperRight = {(s->rect.x + s->rect.width) / w, s->rect.y / h};
}

void Box(UiMeshBuilder& out, const UiImage* img, const Mapper& m, Rect r, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& c) {
    // Nine-slicing yields empty boxes where a border is zero or the middle has been squeezed out;
    // they add no triangles.
    if (r.width <= 0 || r.height <= 0) return;
    const glm::vec2 p[4] = {m.Screen({r.x, r.y}), m.Screen({r.x, r.y + r.height}), m.Screen({r.x + r.width, r.y + r.height}),
                            m.Screen({r.x + r.width, r.y})};
    const glm::vec2 uv[4] = {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}};
    out.Quad(img, p, uv, c);
}

// The part of the square [-1, 1]^2 swept from angle a0 by sweep radians, as a fan around 0.
std::vector<glm::vec2> RadialFan(float a0, float sweep) {
    auto onSquare = [](float a) {
        const glm::vec2 d{std::cos(a), std::sin(a)};
        // Dividing by the larger component pushes the point from the unit circle out to the
        // square's edge: 45 degrees lands on (1, 1).
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    constexpr float quarter = std::numbers::pi_v<float> / 2;
    const float end = a0 + sweep;
    std::vector<glm::vec2> pts{{0.f, 0.f}, onSquare(a0)};
    // The square's corners sit at 45 degrees plus multiples of 90.
    if (sweep > 0) {
        // Starts at the first corner strictly past a0, so a corner is not added twice. From -90
        // degrees the floor gives -1, and the first corner is 45 - 90 = -45 degrees. The other
        // branch mirrors this for a negative sweep and starts at -135.
        for (float c = quarter / 2 + std::floor((a0 - quarter / 2) / quarter + 1) * quarter; c < end; c += quarter)
            pts.push_back(onSquare(c));
    } else {
        for (float c = quarter / 2 + std::ceil((a0 - quarter / 2) / quarter - 1) * quarter; c > end; c -= quarter)
            pts.push_back(onSquare(c));
    }
    pts.push_back(onSquare(end));
    return pts;
}
}  // namespace

void Image::fillAmount(float v) { fillAmount_ = std::clamp(v, 0.f, 1.f); }

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform* rt = rectTransform();
    // With both anchors on one point the parent's size drops out, and sizeDelta alone is the size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite->size();
}

void Image::Populate(UiMeshBuilder& out, float alpha, float /*canvasScale*/) {
    RectTransform* rt = rectTransform();
    Mapper m{rt->localToScreenMatrix(), rt->rect(), {}, {}};
    glm::vec4 c = color * tint;
    c.a *= alpha;
    const UiImage* img = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    glm::vec2 uv0, uv1;
    SpriteUv(sprite.get(), uv0, uv1);

    Rect r = m.local;
    if (preserveAspect && sprite && type != ImageType::Sliced && sprite->rect.width > 0 && sprite->rect.height > 0) {
        const float aspect = sprite->rect.width / sprite->rect.height;
        // A square sprite in a 200 x 100 rectangle: 2 is greater than 1, so the width becomes 100
        // and x moves in by 50 to centre it.
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
        // The mapper must use the fitted rectangle too, or a partial fill would take its texture
        // coordinates from the wider one.
        m.local = r;
    }
    m.uvMin = uv0;
    m.uvMax = uv1;

    if (type == ImageType::Sliced && sprite && sprite->border != glm::vec4(0.f)) {
        // Nine boxes; borders shrink together when the rectangle is smaller than they are.
        glm::vec4 b = sprite->border * (100.f / std::max(sprite->pixelsPerUnit, 1e-6f));
        // Borders of 30 and 30 in a width of 40 give a factor of 2/3: each becomes 20 and nothing
        // is left for the middle column.
        const float sx = std::min(1.f, r.width / std::max(b.x + b.z, 1e-6f));
        const float sy = std::min(1.f, r.height / std::max(b.y + b.w, 1e-6f));
        b *= glm::vec4(sx, sy, sx, sy);
        const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
        const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
        const glm::vec2 tex = sprite->texture ? glm::vec2(sprite->texture->width, sprite->texture->height) : glm::vec2(1.f);
        const glm::vec4 pb = sprite->border;
        // Texture cuts use the sprite's unscaled border, so a shrunken border still shows its
        // whole artwork. In vs the signs are reversed because v falls towards the top.
        const float us[4] = {uv0.x, uv0.x + pb.x / tex.x, uv1.x - pb.z / tex.x, uv1.x};
        const float vs[4] = {uv0.y, uv0.y - pb.y / tex.y, uv1.y + pb.w / tex.y, uv1.y};
        for (int yi = 0; yi < 3; ++yi)
            for (int xi = 0; xi < 3; ++xi)
                Box(out, img, m, {xs[xi], ys[yi], xs[xi + 1] - xs[xi], ys[yi + 1] - ys[yi]}, {us[xi], vs[yi]},
                    {us[xi + 1], vs[yi + 1]}, c);
        return;
    }
    // A sliced sprite without borders ends up here as well, as does a completely filled image,
    // which needs no fan.
    if (type != ImageType::Filled || fillAmount_ >= 1) {
        Box(out, img, m, r, uv0, uv1, c);
        return;
    }
    if (fillAmount_ <= 0) return;
    const float f = fillAmount_;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            Rect part = r;
            part.width = r.width * f;
            if (fillOrigin == 1) part.x = r.x + r.width - part.width;
            Box(out, img, m, part, m.Uv(part.min()), m.Uv(part.max()), c);
            break;
        }
        case FillMethod::Vertical: {
            Rect part = r;
            part.height = r.height * f;
            if (fillOrigin == 1) part.y = r.y + r.height - part.height;
            Box(out, img, m, part, m.Uv(part.min()), m.Uv(part.max()), c);
            break;
        }
        case FillMethod::Radial360: {
            constexpr float pi = std::numbers::pi_v<float>;
            const float starts[4] = {-pi / 2, 0, pi / 2, pi};  // bottom, right, top, left
            const float a0 = starts[std::clamp(fillOrigin, 0, 3)];
            // Angles grow counterclockwise with y up, so clockwise is negative. A quarter from the
            // top runs from 90 to 0 degrees, and the fan is the centre, (0, 1), the corner (1, 1)
            // and (1, 0).
            const float sweep = (fillClockwise ? -1.f : 1.f) * f * 2 * pi;
            std::vector<glm::vec2> pos, uv;
            for (glm::vec2 q : RadialFan(a0, sweep)) {
                // The fan lies in -1 to 1, so half the size stretches it over the rectangle.
                const glm::vec2 p = r.center() + q * r.size() * 0.5f;
                pos.push_back(m.Screen(p));
                uv.push_back(m.Uv(p));
            }
            out.Fan(img, pos, uv, c);
            break;
        }
    }
}

void PaintPicturesAhead(const GameObject& root) {
    for (const Image* image : root.GetComponentsInChildren<Image>(true))
        if (image->sprite) PaintAhead(image->sprite->texture);
}

}  // namespace engine
