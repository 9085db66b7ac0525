/*
 * Makes the pictures the UI draws and wraps them as sprites. A shape is a test of whether a point
 * lies inside it; Shape turns that test into a lazy image, painted when its pixels are first
 * wanted or earlier on a worker through PaintAhead. PNG pixels are read at once instead.
 * MakeSprite then covers the whole image with a sprite, and the parameterised makers pass through
 * Cached, so equal requests share one sprite, one image and one id.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <numbers>
#include <span>
#include <string>

#include <stb_image.h>

#include "engine/platform/Threads.h"

namespace engine {

namespace {
// Atomic, so images made on different threads still get different ids. Counting starts at 1, so 0
// is not handed out at first.
std::atomic<std::uint64_t> gNextImageId{1};

// A white shape from a coverage function over pixel centres (4x4 supersampled edges), drawn
// when its pixels are first asked for.
template <class Inside>
std::shared_ptr<UiImage> Shape(int width, int height, Inside inside) {
    const int w = std::max(0, width), h = std::max(0, height);
    // The painter runs after this function has returned, perhaps on a worker, so it holds copies
    // of the size and the test. A test passed in must likewise capture by value.
    return NewLazyUiImage(w, h, [w, h, inside](std::vector<std::uint8_t>& rgba) {
        // Every byte starts at 255 and only alpha is rewritten below, so edge pixels stay white
        // and blend without a dark fringe.
        rgba.assign(static_cast<size_t>(w) * h * 4, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside(x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f)) ++hits;
                // Of 16 samples, 8 hits give 8 * 255 / 16 = 127 and 16 give 255. The samples sit
                // at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis.
                rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = static_cast<std::uint8_t>(hits * 255 / 16);
            }
    });
}

// Inside a polygon by the even-odd rule (any winding).
bool InPolygon(std::span<const glm::vec2> poly, glm::vec2 p) {
    bool in = false;
    // Starting j at the last point includes the closing edge, so a polygon need not repeat its
    // first point.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 a = poly[i], b = poly[j];
        // The first condition passes only edges whose ends lie on different sides of p.y, so b.y -
        // a.y is not zero in the division. Its strict comparison also counts a vertex shared by
        // two edges consistently.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // Clamping t to the segment gives strokes round ends. The lower bound on the divisor keeps a
    // segment of zero length from dividing by zero; it then acts as a point.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.f, 1.f);
    return glm::length(p - (a + ab * t));
}

// Clamps p to the box shrunk by r and measures from there, which rounds just the corners. Needs r
// to be at most half the shorter side, or the shrunk box turns inside out; DrawRoundedRect limits
// it beforehand.
bool InRoundedBox(glm::vec2 p, glm::vec2 min, glm::vec2 max, float r) {
    const glm::vec2 c = glm::clamp(p, min + r, max - r);
    return glm::length(p - c) <= r && p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
}

// Icons are drawn in a unit square: (0, 0) top left, (1, 1) bottom right.
bool InIcon(IconShape s, glm::vec2 p) {
    constexpr float pi = std::numbers::pi_v<float>;
    const glm::vec2 c{0.5f, 0.5f};
    switch (s) {
        case IconShape::Play:
            static constexpr glm::vec2 kPlay[] = {{0.25f, 0.15f}, {0.85f, 0.5f}, {0.25f, 0.85f}};
            return InPolygon(kPlay, p);
        case IconShape::Check:
            return SegmentDistance(p, {0.15f, 0.52f}, {0.4f, 0.78f}) < 0.09f ||
                   SegmentDistance(p, {0.4f, 0.78f}, {0.87f, 0.25f}) < 0.09f;
        case IconShape::Cross:
            return SegmentDistance(p, {0.2f, 0.2f}, {0.8f, 0.8f}) < 0.09f ||
                   SegmentDistance(p, {0.8f, 0.2f}, {0.2f, 0.8f}) < 0.09f;
        case IconShape::Plus:
            return (std::abs(p.x - 0.5f) < 0.09f && std::abs(p.y - 0.5f) < 0.38f) ||
                   (std::abs(p.y - 0.5f) < 0.09f && std::abs(p.x - 0.5f) < 0.38f);
        case IconShape::ArrowLeft:
            static constexpr glm::vec2 kLeft[] = {{0.15f, 0.5f},  {0.5f, 0.15f}, {0.5f, 0.35f}, {0.85f, 0.35f},
                                                  {0.85f, 0.65f}, {0.5f, 0.65f}, {0.5f, 0.85f}};
            return InPolygon(kLeft, p);
        case IconShape::ArrowRight:
            static constexpr glm::vec2 kRight[] = {{0.85f, 0.5f},  {0.5f, 0.15f}, {0.5f, 0.35f}, {0.15f, 0.35f},
                                                   {0.15f, 0.65f}, {0.5f, 0.65f}, {0.5f, 0.85f}};
            return InPolygon(kRight, p);
        case IconShape::Star: {
            // Built on first use; initialisation of a function's static is thread-safe, which
            // matters because painting may happen on workers.
            static const std::array<glm::vec2, 10> kStar = [&] {
                std::array<glm::vec2, 10> pts;
                for (int i = 0; i < 10; ++i) {
                    // With y pointing down, -pi / 2 is straight up. Even points are tips and odd
                    // ones notches; the first tip lands at (0.5, 0.5 - 0.47 + 0.03) = (0.5, 0.06).
                    const float a = -pi / 2 + i * pi / 5;
                    const float r = i % 2 ? 0.2f : 0.47f;
                    pts[i] = c + r * glm::vec2(std::cos(a), std::sin(a)) + glm::vec2(0, 0.03f);
                }
                return pts;
            }();
            return InPolygon(kStar, p);
        }
        case IconShape::Gem:
            static constexpr glm::vec2 kGem[] = {{0.2f, 0.38f}, {0.35f, 0.18f}, {0.65f, 0.18f}, {0.8f, 0.38f}, {0.5f, 0.85f}};
            return InPolygon(kGem, p);
        case IconShape::Lock: {
            const bool body = InRoundedBox(p, {0.2f, 0.45f}, {0.8f, 0.9f}, 0.06f);
            const float d = glm::length(p - glm::vec2(0.5f, 0.42f));
            // A ring cut off at y = 0.45, where the body begins, so only its upper arc shows.
            const bool shackle = p.y <= 0.45f && d > 0.16f && d < 0.25f;
            return body || shackle;
        }
        case IconShape::Gear: {
            const glm::vec2 d = p - c;
            const float r = glm::length(d);
            const float a = std::atan2(d.y, d.x);
            // cos(8a) peaks eight times per turn, giving eight teeth. The threshold 0.3 makes the
            // teeth a little narrower than the gaps.
            const float tooth = std::cos(a * 8) > 0.3f ? 0.46f : 0.36f;
            return r < tooth && r > 0.14f;
        }
        case IconShape::Key: {
            const float ring = glm::length(p - glm::vec2(0.3f, 0.5f));
            const bool head = ring < 0.2f && ring > 0.09f;
            // Starts at 0.45, inside the ring's outer edge at 0.3 + 0.2 = 0.5, so head and shaft
            // join without a gap.
            const bool shaft = p.x > 0.45f && p.x < 0.9f && std::abs(p.y - 0.5f) < 0.06f;
            const bool bit = (std::abs(p.x - 0.8f) < 0.05f || std::abs(p.x - 0.68f) < 0.04f) && p.y > 0.5f &&
                             p.y < 0.68f;
            return head || shaft || bit;
        }
        case IconShape::Heart: {
            const bool lobes = glm::length(p - glm::vec2(0.33f, 0.37f)) < 0.19f ||
                               glm::length(p - glm::vec2(0.67f, 0.37f)) < 0.19f;
            // The kite overlaps both lobes and fills the space between them down to the point at
            // the bottom.
            static constexpr glm::vec2 kPoint[] = {{0.155f, 0.45f}, {0.5f, 0.85f}, {0.845f, 0.45f}, {0.5f, 0.3f}};
            return lobes || InPolygon(kPoint, p);
        }
    }
    return false;
}
}  // namespace

std::shared_ptr<UiImage> NewUiImage(int width, int height) {
    auto img = std::make_shared<UiImage>();
    img->id = gNextImageId++;
    img->width = std::max(0, width);
    img->height = std::max(0, height);
    // Widening to size_t before multiplying keeps large dimensions from overflowing int. Negative
    // sizes have already become 0 and give an empty buffer.
    img->rgba.assign(static_cast<size_t>(img->width) * img->height * 4, 0);
    return img;
}

// Leaves rgba empty until paint has run, and paint must size the buffer itself, as the painter in
// Shape does with assign.
std::shared_ptr<UiImage> NewLazyUiImage(int width, int height, std::function<void(std::vector<std::uint8_t>&)> paint) {
    auto img = std::make_shared<UiImage>();
    img->id = gNextImageId++;
    img->width = std::max(0, width);
    img->height = std::max(0, height);
    img->paint = std::move(paint);
    return img;
}

void PaintAhead(const UiImagePtr& image) {
    // Does nothing for a null image, one with no painter left or one already handed to a worker.
    // The exchange below takes the painter out, so a picture is painted at most once this way.
    if (!image || !image->paint || image->painting.valid()) return;
    // The image's own future holds the worker: dropping the image waits for it (see UiImage).
    image->painting = engine::RunAside([img = image.get(), paint = std::exchange(image->paint, nullptr)] { paint(img->rgba); });
}

SpritePtr MakeSprite(UiImagePtr image, std::string name, const glm::vec4& border, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    // The size must be read before the move below empties image. A null image leaves the rectangle
    // at zero.
    if (image) s->rect = {0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
    s->texture = std::move(image);
    s->border = border;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

namespace Sprites {

SpritePtr White() {
    static const SpritePtr white = [] {
        auto img = NewUiImage(4, 4);
        std::fill(img->rgba.begin(), img->rgba.end(), 255);
        return MakeSprite(img, "White");
    }();
    return white;
}

SpritePtr DrawRoundedRect(int width, int height, float radius) {
    // A radius above half the shorter side is cut down: 40 x 20 with radius 50 becomes 10, which
    // gives a pill.
    radius = std::clamp(radius, 0.f, std::min(width, height) / 2.f);
    auto img = Shape(width, height, [width, height, radius](float x, float y) {
        return InRoundedBox({x, y}, {0, 0}, {static_cast<float>(width), static_cast<float>(height)}, radius);
    });
    // Rounded up so that the curve lies wholly inside the border and is not stretched: radius 7.5
    // gives insets of 8.
    const float b = std::ceil(radius);
    return MakeSprite(img, "RoundedRect", {b, b, b, b});
}

SpritePtr DrawCircle(int diameter) {
    const float r = diameter / 2.f;
    auto img = Shape(diameter, diameter, [r](float x, float y) { return glm::length(glm::vec2(x - r, y - r)) <= r; });
    return MakeSprite(img, "Circle");
}

SpritePtr DrawRing(int diameter, float thickness) {
    const float r = diameter / 2.f;
    auto img = Shape(diameter, diameter, [r, thickness](float x, float y) {
        const float d = glm::length(glm::vec2(x - r, y - r));
        // The thickness is measured inwards from the outer edge; one of at least the radius gives
        // a full disc.
        return d <= r && d >= r - thickness;
    });
    return MakeSprite(img, "Ring");
}

SpritePtr DrawIcon(IconShape shape, int size) {
    const float s = static_cast<float>(size);
    // Dividing by the size maps pixels to the unit square. With size 0 there are no pixels, so the
    // division is not reached.
    auto img = Shape(size, size, [shape, s](float x, float y) { return InIcon(shape, {x / s, y / s}); });
    return MakeSprite(img, "Icon");
}

SpritePtr LoadPng(const std::string& path, std::string* error, const glm::vec4& border) {
    const std::filesystem::path p(path);
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb_image convert to RGBA whatever the file holds, which the copy of w * h
    // * 4 bytes relies on; n receives the file's own channel count.
    stbi_uc* data = stbi_load(p.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = "cannot read image " + p.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
        return nullptr;
    }
    auto img = NewUiImage(w, h);
    std::copy(data, data + static_cast<size_t>(w) * h * 4, img->rgba.begin());
    stbi_image_free(data);
    return MakeSprite(img, p.stem().string(), border);
}


// Procedural sprites are drawn once per set of parameters and shared: every screen build asks for
// the same few, and one image means one texture upload.
SpritePtr Cached(const std::string& key, const std::function<SpritePtr()>& draw) {
    // Entries stay until the program ends, and so do their images. The map has no lock, so calls
    // must not overlap between threads. A key needs a prefix of its own for the kind of shape and
    // every parameter that alters the picture, or different sprites would be mixed up.
    static std::map<std::string, SpritePtr> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    return cache.emplace(key, draw()).first->second;
}

SpritePtr RoundedRect(int width, int height, float radius) {
    // std::to_string writes six decimals, so radii that differ only beyond that share a sprite.
    // The key holds the radius before limiting, so an oversized one gets its own entry.
    return Cached("rr/" + std::to_string(width) + "/" + std::to_string(height) + "/" + std::to_string(radius),
                  [=] { return DrawRoundedRect(width, height, radius); });
}
SpritePtr Circle(int diameter) {
    return Cached("c/" + std::to_string(diameter), [=] { return DrawCircle(diameter); });
}
SpritePtr Ring(int diameter, float thickness) {
    return Cached("r/" + std::to_string(diameter) + "/" + std::to_string(thickness),
                  [=] { return DrawRing(diameter, thickness); });
}
SpritePtr Icon(IconShape shape, int size) {
    return Cached("i/" + std::to_string(static_cast<int>(shape)) + "/" + std::to_string(size),
                  [=] { return DrawIcon(shape, size); });
}

}  // namespace Sprites
}  // namespace engine
