/*
 * Paints pictures out of simple shapes, each shape being a test on points of the unit square plus
 * a box around it. A picture function records fills and erasures in a Painter, in the order they
 * are to be laid down, so a later stroke covers an earlier one. Painter::Sprite hands the recorded
 * strokes to a lazy image, whose callback later runs them through Cover to fill the RGBA bytes.
 * Cached shares finished sprites by a text key, which therefore has to contain every parameter
 * that changes the picture.
 */
#include "game/kit/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

namespace gulliver::pictures {

namespace {

// 4 x 4 gives 16 samples a pixel, so coverage moves in steps of 1/16. Painting time grows with the
// square of this number.
constexpr int kSamples = 4;  // per pixel side: smooth edges

// Brings both axes to the same unit, the picture's height. In a 900 x 450 picture (aspect 2) an x
// distance of 0.5 becomes 1, the same 450 pixels as a y distance of 1.
glm::vec2 Scaled(glm::vec2 p, float aspect) { return {p.x * aspect, p.y}; }

// fmod keeps the sign of its argument, so negative angles need the extra turn: -90 becomes 270 and
// 450 becomes 90.
float Mod360(float a) {
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

// paint runs only when the key is new. Entries are not removed, so each distinct key keeps its
// sprite for the rest of the run; a parameter left out of the key would hand back a picture
// painted for another value.
engine::SpritePtr Cached(const std::string& key, const std::function<engine::SpritePtr()>& paint) {
    static std::map<std::string, engine::SpritePtr> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    return cache.emplace(key, paint()).first->second;
}

// Three decimals are kept, so colours closer than that share one picture: 0.5 and 0.5004 both read
// 0.500.
std::string Key(const char* what, const glm::vec4& c) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s/%.3f/%.3f/%.3f/%.3f", what, c.r, c.g, c.b, c.a);
    return buf;
}

glm::vec4 Shade(const glm::vec4& c, float f) { return {glm::vec3(c) * f, c.a}; }

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kInk{0.13f, 0.13f, 0.18f, 1};

}  // namespace

// Negative sizes become 0. Cover's ranges are then empty, so nothing is written and no division by
// the size takes place.
Painter::Painter(int width, int height) : width_(std::max(0, width)), height_(std::max(0, height)) {}

void Painter::Fill(const Inside& inside, const glm::vec4& color) { strokes_.push_back({inside, color, false}); }

void Painter::Erase(const Inside& inside) { strokes_.push_back({inside, {}, true}); }

namespace {

// paint(pixel, coverage) for every pixel the shape covers. Only the pixels of the shape's box
// are sampled (one pixel more on each side, for rounding): outside it nothing is inside.
template <class Paint>
void Cover(std::vector<std::uint8_t>& rgba, int w, int h, const Painter::Inside& shape, Paint paint) {
    // The range is half open and clamped to the picture. On a width of 100, a box from 0.25 to
    // 0.75 visits columns 24 to 75. A shape reaching past the edge, such as a grown rim, is simply
    // cut off there.
    const auto first = [](float at, int n) { return std::clamp(static_cast<int>(std::floor(at * n)) - 1, 0, n); };
    const auto last = [](float at, int n) { return std::clamp(static_cast<int>(std::ceil(at * n)) + 1, 0, n); };
    const int x0 = first(shape.min.x, w), x1 = last(shape.max.x, w);
    const int y0 = first(shape.min.y, h), y1 = last(shape.max.y, h);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their sub-cells, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel, then are divided by the size to reach the unit square.
                    const glm::vec2 p{(x + (sx + 0.5f) / kSamples) / w, (y + (sy + 0.5f) / kSamples) / h};
                    if (shape.contains(p)) ++hits;
                }
            if (hits > 0)
                paint(&rgba[(static_cast<size_t>(y) * w + x) * 4], static_cast<float>(hits) / (kSamples * kSamples));
        }
}

}  // namespace

engine::SpritePtr Painter::Sprite(std::string name) const {
    // The size and strokes are captured by copy, because the callback may run after this Painter
    // is gone. Fills added to the Painter later do not reach a sprite already made.
    auto img = engine::NewLazyUiImage(width_, height_, [w = width_, h = height_, strokes = strokes_](std::vector<std::uint8_t>& rgba) {
        rgba.assign(static_cast<size_t>(w) * h * 4, 0);
        for (const Stroke& s : strokes) {
            if (s.erase) {
                // Erasing scales only alpha and leaves the colour bytes. Half coverage takes an
                // alpha of 255 to 128. At alpha 0 the old colour has no weight when something is
                // filled over it later.
                Cover(rgba, w, h, s.inside, [](std::uint8_t* d, float coverage) {
                    d[3] = static_cast<std::uint8_t>(std::lround(d[3] * (1 - coverage)));
                });
                continue;
            }
            const glm::vec4 color = s.color;
            Cover(rgba, w, h, s.inside, [&color](std::uint8_t* d, float coverage) {
                // The usual "over" blend for straight alpha: the colour is divided by the
                // resulting alpha, so soft edges do not darken. Opaque white at half coverage on
                // an empty pixel stores colour 255 with alpha 128; on opaque black it stores grey
                // 128 with alpha 255. The test on oa avoids 0/0 when a fully transparent colour
                // meets an empty pixel.
                const float a = color.a * coverage;
                const float da = d[3] / 255.f;
                const float oa = a + da * (1 - a);
                for (int k = 0; k < 3; ++k) {
                    const float dc = d[k] / 255.f;
                    const float oc = oa > 0 ? (color[k] * a + dc * da * (1 - a)) / oa : 0;
                    d[k] = static_cast<std::uint8_t>(std::lround(std::clamp(oc, 0.f, 1.f) * 255));
                }
                d[3] = static_cast<std::uint8_t>(std::lround(std::clamp(oa, 0.f, 1.f) * 255));
            });
        }
    });
    return engine::MakeSprite(img, std::move(name));
}

namespace {

// The box of a disc of the given radius in scaled units (x stretched by aspect).
Painter::Inside Around(std::function<bool(glm::vec2)> test, glm::vec2 centre, float radius, float aspect) {
    // Undoes Scaled for the box: with aspect 2, a radius of 0.3 reaches 0.15 to each side but 0.3
    // up and down.
    const glm::vec2 r{radius / aspect, radius};
    return {std::move(test), centre - r, centre + r};
}

// The point at distance r (scaled units) from centre in the direction deg from straight up.
glm::vec2 Towards(glm::vec2 centre, float deg, float r, float aspect) {
    const float a = deg * std::numbers::pi_v<float> / 180.f;
    // y grows downwards, so minus cosine is up, and minus sine makes angles run counter-clockwise:
    // 90 degrees points left and 270 right.
    return centre + glm::vec2(-std::sin(a) * r / aspect, -std::cos(a) * r);
}

}  // namespace

Painter::Inside Circle(glm::vec2 centre, float radius, float aspect) {
    return Around([=](glm::vec2 p) { return glm::length(Scaled(p - centre, aspect)) <= radius; }, centre, radius, aspect);
}

Painter::Inside Ring(glm::vec2 centre, float radius, float thickness, float aspect) {
    return Around(
        [=](glm::vec2 p) {
            const float d = glm::length(Scaled(p - centre, aspect));
            // Thickness is measured inwards from radius, so changing it leaves the outer edge and
            // the box alone. A thickness of radius or more gives a full disc.
            return d <= radius && d >= radius - thickness;
        },
        centre, radius, aspect);
}

Painter::Inside RoundedBox(glm::vec2 min, glm::vec2 max, float radius, float aspect) {
    return {[=](glm::vec2 p) {
                if (p.x < min.x || p.y < min.y || p.x > max.x || p.y > max.y) return false;
                // Clamping gives the nearest point of the box shrunk by radius, and the shape is
                // whatever lies within radius of it. In a unit box with radius 0.1, (0.02, 0.5) is
                // 0.08 away and inside, while (0.02, 0.02) is about 0.113 away and outside. The
                // inner max keeps the clamp's range valid when radius is more than half a side.
                const glm::vec2 q = Scaled(p, aspect), lo = Scaled(min, aspect) + radius, hi = Scaled(max, aspect) - radius;
                return glm::length(q - glm::clamp(q, lo, glm::max(lo, hi))) <= radius;
            },
            min, max};
}

Painter::Inside Polygon(std::vector<glm::vec2> pts) {
    // The bounds are taken before the points move into the test. Without points the box is a
    // single spot, and the loop below does not run, so nothing is inside.
    glm::vec2 lo(0), hi(0);
    if (!pts.empty()) lo = hi = pts.front();
    for (const glm::vec2& q : pts) lo = glm::min(lo, q), hi = glm::max(hi, q);
    return {[pts = std::move(pts)](glm::vec2 p) {
                bool in = false;
                for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    const glm::vec2 a = pts[i], b = pts[j];
                    // Counts the edges crossed by a ray going right from p; an odd count means
                    // inside. An edge with both ends at the same height fails the first
                    // comparison, so the division by b.y - a.y is never by zero.
                    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
                }
                return in;
            },
            lo, hi};
}

Painter::Inside Segment(glm::vec2 a, glm::vec2 b, float halfWidth, float aspect) {
    const glm::vec2 r{halfWidth / aspect, halfWidth};
    return {[=](glm::vec2 p) {
                const glm::vec2 sa = Scaled(a, aspect), ab = Scaled(b, aspect) - sa, q = Scaled(p, aspect);
                // t is the nearest place along the segment. Clamping it to 0..1 gives round ends,
                // and the small floor on the divisor turns a segment of zero length into a disc.
                const float t = std::clamp(glm::dot(q - sa, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.f, 1.f);
                return glm::length(q - (sa + ab * t)) <= halfWidth;
            },
            glm::min(a, b) - r, glm::max(a, b) + r};
}

Painter::Inside Wedge(glm::vec2 centre, float inner, float outer, float fromDeg, float toDeg, float aspect) {
    // Normalised so that an arc may pass straight up: 350 to 10 gives 20, and -90 to 90 gives 180.
    // A full turn comes out as 0, so a whole ring has to be made with Ring.
    const float span = Mod360(toDeg - fromDeg);
    // Its box: the corners of the ring's piece, and the outer edge wherever it crosses an axis.
    glm::vec2 lo = Towards(centre, fromDeg, outer, aspect), hi = lo;
    const auto take = [&](glm::vec2 q) { lo = glm::min(lo, q), hi = glm::max(hi, q); };
    for (float r : {inner, outer})
        for (float deg : {fromDeg, fromDeg + span}) take(Towards(centre, deg, r, aspect));
    // For -90 to 90 this adds the top, left and right points and skips the bottom, whose distance
    // from the start is 270.
    for (float axis : {0.f, 90.f, 180.f, 270.f})
        if (Mod360(axis - fromDeg) <= span) take(Towards(centre, axis, outer, aspect));
    // Within the span when the direction is no further than half the span from its middle; the
    // centre itself counts as straight up.
    const glm::vec2 middle = Towards(glm::vec2(0), fromDeg + span / 2, 1, 1);
    // Comparing the dot product with cosHalf * r needs no angle per sample. The cosine falls
    // steadily from 0 to 180 degrees, so the test also holds for spans over 180, where cosHalf is
    // negative.
    const float cosHalf = std::cos(span / 2 * std::numbers::pi_v<float> / 180.f);
    // At the centre the dot product and the bound are both 0, which would always pass, so the
    // answer is settled here. It matters only when inner is 0.
    const bool centreIn = Mod360(-fromDeg) <= span;
    return {[=](glm::vec2 p) {
                const glm::vec2 d = Scaled(p - centre, aspect);
                const float r = glm::length(d);
                return r >= inner && r <= outer && (r > 0 ? glm::dot(d, middle) >= cosHalf * r : centreIn);
            },
            lo, hi};
}

engine::SpritePtr Runner(const glm::vec4& body) {
    return Cached(Key("runner", body), [&] {
        Painter p(256, 256);
        // The silhouette twice: a darker rim grown by g, then the body colour.
        auto silhouette = [&](float g, const glm::vec4& c) {
            p.Fill(Circle({0.5f, 0.2f}, 0.145f + g), c);
            p.Fill(RoundedBox({0.33f - g, 0.35f - g}, {0.67f + g, 0.7f + g}, 0.1f + g), c);
            p.Fill(Segment({0.35f, 0.42f}, {0.2f, 0.62f}, 0.055f + g), c);
            p.Fill(Segment({0.65f, 0.42f}, {0.8f, 0.62f}, 0.055f + g), c);
            p.Fill(Segment({0.43f, 0.66f}, {0.41f, 0.9f}, 0.065f + g), c);
            p.Fill(Segment({0.57f, 0.66f}, {0.59f, 0.9f}, 0.065f + g), c);
        };
        // The rim must come first, since the body covers all but its outer 0.025. The parts
        // overlap and are blended one by one, so a body colour with alpha below 1 would show the
        // overlaps and the rim beneath.
        silhouette(0.025f, Shade(body, 0.62f));
        silhouette(0, body);
        p.Fill(Circle({0.45f, 0.14f}, 0.045f), {1, 1, 1, 0.35f});  // a shine on the head
        for (float x : {0.45f, 0.55f}) {
            p.Fill(Circle({x, 0.2f}, 0.03f), kWhite);
            p.Fill(Circle({x, 0.205f}, 0.015f), kInk);
        }
        return p.Sprite("Runner");
    });
}

engine::SpritePtr LevelBadge(Badge kind) {
    // The size follows from kind, so kind alone is enough for the key.
    return Cached("badge/" + std::to_string(static_cast<int>(kind)), [kind] {
        const int size = kind == Badge::Current ? 130 : 100;
        Painter p(size, size);
        const glm::vec2 c{0.5f, 0.5f};
        switch (kind) {
            case Badge::Level:
                // Each badge is stacked discs, the smaller over the larger. Here 0.48 against 0.4
                // leaves a border of 0.08, or 8 pixels of 100.
                p.Fill(Circle(c, 0.48f), {0.78f, 0.8f, 0.88f, 1});
                p.Fill(Circle(c, 0.4f), kWhite);
                break;
            case Badge::Current:
                p.Fill(Circle(c, 0.49f), kWhite);
                p.Fill(Circle(c, 0.42f), {1, 0.58f, 0.16f, 1});
                p.Fill(Circle({0.5f, 0.44f}, 0.3f), {1, 0.68f, 0.3f, 1});
                break;
            case Badge::Race:
                p.Fill(Circle(c, 0.48f), kWhite);
                p.Fill(Circle(c, 0.42f), {0.94f, 0.3f, 0.36f, 1});
                // Two crossed swords: the race against the bot.
                p.Fill(Segment({0.3f, 0.3f}, {0.68f, 0.68f}, 0.045f), kWhite);
                p.Fill(Segment({0.7f, 0.3f}, {0.32f, 0.68f}, 0.045f), kWhite);
                p.Fill(Segment({0.58f, 0.72f}, {0.72f, 0.58f}, 0.035f), kWhite);
                p.Fill(Segment({0.42f, 0.72f}, {0.28f, 0.58f}, 0.035f), kWhite);
                break;
            case Badge::Coins:
                p.Fill(Circle(c, 0.48f), kWhite);
                p.Fill(Circle(c, 0.42f), {1, 0.76f, 0.2f, 1});
                p.Fill(Polygon({{0.28f, 0.42f}, {0.38f, 0.28f}, {0.62f, 0.28f}, {0.72f, 0.42f}, {0.5f, 0.76f}}), kWhite);
                break;
        }
        return p.Sprite("LevelBadge");
    });
}

engine::SpritePtr Dial(const std::vector<DialArc>& arcs) {
    std::string key = "dial";
    // The arcs enter the key in their given order, so the same zones listed differently are
    // painted as another picture.
    for (const DialArc& a : arcs) key += Key("", a.color) + "/" + std::to_string(a.fromDeg) + "/" + std::to_string(a.toDeg);
    return Cached(key, [&] { return PaintDial(arcs); });
}

engine::SpritePtr PaintDial(const std::vector<DialArc>& arcs) {
    Painter p(900, 450);
    // With the centre on the bottom edge and aspect 2, a radius of 1 would touch the top and both
    // sides. The 0.99 below stays just inside.
    const glm::vec2 c{0.5f, 1.f};
    p.Fill(Wedge(c, 0, 0.99f, -90, 90, 2), {kInk.r, kInk.g, kInk.b, 0.92f});
    for (const DialArc& a : arcs) p.Fill(Wedge(c, 0.8f, 0.95f, a.fromDeg, a.toDeg, 2), a.color);
    // Thin gaps between the zones.
    for (const DialArc& a : arcs) p.Fill(Wedge(c, 0.78f, 0.97f, a.fromDeg - 0.4f, a.fromDeg + 0.4f, 2), kInk);
    // Only the upper half of this hub falls inside the picture.
    p.Fill(Circle(c, 0.16f, 2), {0.22f, 0.22f, 0.3f, 1});
    return p.Sprite("Dial");
}

engine::SpritePtr DialArrow() {
    return Cached("arrow", [] {
        Painter p(120, 420);
        const float aspect = 120.f / 420.f;
        auto needle = [&](float g, const glm::vec4& c) {
            // The points are plain unit coordinates, so g widens the outline by 0.05 * 120 = 6
            // pixels. The disc measures in heights, hence g * 0.3: 0.015 * 420 = 6.3 pixels, a rim
            // of about the same width. The grown tip lies at -0.04, above the picture, and is cut
            // off.
            p.Fill(Polygon({{0.5f, 0.01f - g}, {0.92f + g, 0.2f}, {0.64f + g, 0.2f}, {0.6f + g, 0.84f},
                            {0.4f - g, 0.84f}, {0.36f - g, 0.2f}, {0.08f - g, 0.2f}}),
                   c);
            p.Fill(Circle({0.5f, 0.86f}, 0.12f + g * 0.3f, aspect), c);
        };
        needle(0.05f, kInk);
        needle(0, {1, 0.84f, 0.3f, 1});
        p.Fill(Circle({0.5f, 0.86f}, 0.05f, aspect), kInk);
        return p.Sprite("DialArrow");
    });
}

engine::SpritePtr Icon(IconKind kind, int size) {
    // These three come from the engine's own icons and return before the cache, so the painting
    // switch needs no case for them.
    switch (kind) {
        case IconKind::Gear: return engine::Sprites::Icon(engine::IconShape::Gear, size);
        case IconKind::Key: return engine::Sprites::Icon(engine::IconShape::Key, size);
        case IconKind::Star: return engine::Sprites::Icon(engine::IconShape::Star, size);
        default: break;
    }
    return Cached("icon/" + std::to_string(static_cast<int>(kind)) + "/" + std::to_string(size), [=] {
        Painter p(size, size);
        switch (kind) {
            case IconKind::Coin:
                p.Fill(Polygon({{0.12f, 0.36f}, {0.3f, 0.12f}, {0.7f, 0.12f}, {0.88f, 0.36f}, {0.5f, 0.92f}}),
                       {0.1f, 0.55f, 0.85f, 1});
                // A slightly smaller copy leaves the darker shape as an outline; the two lighter
                // facets that follow reuse its corners so their edges line up.
                p.Fill(Polygon({{0.16f, 0.37f}, {0.32f, 0.16f}, {0.68f, 0.16f}, {0.84f, 0.37f}, {0.5f, 0.86f}}),
                       {0.3f, 0.86f, 1, 1});
                p.Fill(Polygon({{0.32f, 0.16f}, {0.68f, 0.16f}, {0.84f, 0.37f}, {0.16f, 0.37f}}), {0.72f, 0.97f, 1, 1});
                p.Fill(Polygon({{0.36f, 0.37f}, {0.64f, 0.37f}, {0.5f, 0.86f}}), {0.5f, 0.92f, 1, 1});
                break;
            case IconKind::Ticket: {
                const glm::vec4 body{1, 0.5f, 0.42f, 1};
                // Both layers go down before the notches, because Erase clears only what has been
                // painted so far.
                p.Fill(RoundedBox({0.06f, 0.24f}, {0.94f, 0.76f}, 0.08f), Shade(body, 0.8f));
                p.Fill(RoundedBox({0.09f, 0.27f}, {0.91f, 0.73f}, 0.06f), body);
                // The notches cut out, and the tear line.
                for (float x : {0.06f, 0.94f}) p.Erase(Circle({x, 0.5f}, 0.1f));
                // Four dashes, starting at 0.32, 0.42, 0.52 and 0.62, each 0.05 long.
                for (float y = 0.32f; y < 0.7f; y += 0.1f)
                    p.Fill(RoundedBox({0.66f, y}, {0.7f, y + 0.05f}, 0.01f), Shade(body, 0.8f));
                p.Fill(Polygon({{0.36f, 0.35f}, {0.41f, 0.46f}, {0.53f, 0.47f}, {0.44f, 0.55f}, {0.47f, 0.67f},
                                {0.36f, 0.6f}, {0.25f, 0.67f}, {0.28f, 0.55f}, {0.19f, 0.47f}, {0.31f, 0.46f}}),
                       kWhite);
                break;
            }
            case IconKind::Video:
                p.Fill(RoundedBox({0.06f, 0.26f}, {0.7f, 0.74f}, 0.1f), kWhite);
                p.Fill(Polygon({{0.72f, 0.5f}, {0.94f, 0.3f}, {0.94f, 0.7f}}), kWhite);
                break;
            case IconKind::Shirt:
                p.Fill(Polygon({{0.3f, 0.14f}, {0.4f, 0.14f}, {0.5f, 0.23f}, {0.6f, 0.14f}, {0.7f, 0.14f}, {0.94f, 0.34f},
                                {0.82f, 0.48f}, {0.72f, 0.4f}, {0.72f, 0.88f}, {0.28f, 0.88f}, {0.28f, 0.4f},
                                {0.18f, 0.48f}, {0.06f, 0.34f}}),
                       kWhite);
                break;
            case IconKind::Bolt:
                p.Fill(Polygon({{0.6f, 0.04f}, {0.2f, 0.56f}, {0.46f, 0.56f}, {0.38f, 0.96f}, {0.8f, 0.42f},
                                {0.54f, 0.42f}, {0.64f, 0.04f}}),
                       kWhite);
                break;
            case IconKind::SadFace:
                p.Fill(Ring({0.5f, 0.5f}, 0.44f, 0.08f), kWhite);
                for (float x : {0.36f, 0.64f}) p.Fill(Circle({x, 0.4f}, 0.065f), kWhite);
                // The arc's centre lies below the mouth, so the part around straight up forms an
                // arch: its top is at 0.82 - 0.27 = 0.55 and its ends hang lower, making the
                // frown.
                p.Fill(Wedge({0.5f, 0.82f}, 0.2f, 0.27f, -50, 50), kWhite);
                break;
            default: break;
        }
        return p.Sprite("Icon");
    });
}

}  // namespace gulliver::pictures
