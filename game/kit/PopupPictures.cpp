/*
 * Paints the hand, icons and rating stars used by popups, with the Painter and shape functions of
 * Pictures.h. Each call builds a key from the picture's parameters, and on a miss records its
 * strokes from back to front and stores the resulting sprite. The cross is the exception, being
 * taken from the engine's icons.
 */
#include "game/kit/PopupPictures.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "game/kit/Pictures.h"

namespace gulliver::pictures {

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRim{0.13f, 0.13f, 0.18f, 1};

// This map is local to the file and separate from the one behind the other pictures, so keys need
// to differ only among the pictures made here.
engine::SpritePtr Cached(const std::string& key, const std::function<engine::SpritePtr()>& paint) {
    static std::map<std::string, engine::SpritePtr> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    return cache.emplace(key, paint()).first->second;
}

// The five-pointed star around c, its tips at radius r (y down, the first tip straight up).
std::vector<glm::vec2> StarPoints(glm::vec2 c, float r) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, tips at even i and inner corners at odd i. i = 0 gives
        // (c.x, c.y - r), the top tip; i = 1 lies 36 degrees to its right at 0.45 r.
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float d = i % 2 == 0 ? r : r * 0.45f;
        pts.push_back({c.x + d * std::sin(a), c.y - d * std::cos(a)});
    }
    return pts;
}

}  // namespace

engine::SpritePtr Hand(int size) {
    return Cached("hand/" + std::to_string(size), [size] {
        Painter p(size, size);
        // The hand twice: a dark rim grown by g, then the white hand.
        auto hand = [&](float g, const glm::vec4& c) {
            p.Fill(Segment({0.44f, 0.16f}, {0.44f, 0.56f}, 0.075f + g), c);   // the first finger, up
            p.Fill(RoundedBox({0.3f - g, 0.46f - g}, {0.8f + g, 0.86f + g}, 0.12f + g), c);  // palm
            for (float x : {0.58f, 0.7f}) p.Fill(Circle({x, 0.5f}, 0.075f + g), c);  // curled fingers
            p.Fill(Segment({0.34f, 0.7f}, {0.2f, 0.55f}, 0.065f + g), c);    // thumb
            p.Fill(RoundedBox({0.34f - g, 0.84f - g}, {0.78f + g, 0.97f + g}, 0.03f + g), c);  // cuff
        };
        hand(0.035f, kRim);
        hand(0, kWhite);
        // Repaints the cuff in blue at its ungrown size, so the dark rim around it stays visible.
        p.Fill(RoundedBox({0.34f, 0.84f}, {0.78f, 0.97f}, 0.03f), {0.55f, 0.78f, 1, 1});
        return p.Sprite("Hand");
    });
}

engine::SpritePtr Icon(PopupIcon kind, int size) {
    // Returns before the cache, which is why the Cross case in the switch below paints nothing.
    if (kind == PopupIcon::Cross) return engine::Sprites::Icon(engine::IconShape::Cross, size);
    return Cached("popup/" + std::to_string(static_cast<int>(kind)) + "/" + std::to_string(size), [=] {
        Painter p(size, size);
        switch (kind) {
            case PopupIcon::Music:
                // Two joined eighth notes.
                p.Fill(Circle({0.3f, 0.74f}, 0.12f), kWhite);
                p.Fill(Circle({0.72f, 0.66f}, 0.12f), kWhite);
                p.Fill(Segment({0.4f, 0.74f}, {0.4f, 0.24f}, 0.04f), kWhite);
                p.Fill(Segment({0.82f, 0.66f}, {0.82f, 0.16f}, 0.04f), kWhite);
                // The beam spans the outer edges of both stems: 0.4 - 0.04 = 0.36 and 0.82 + 0.04
                // = 0.86.
                p.Fill(Polygon({{0.36f, 0.2f}, {0.86f, 0.1f}, {0.86f, 0.24f}, {0.36f, 0.34f}}), kWhite);
                break;
            case PopupIcon::Sound:
                p.Fill(RoundedBox({0.1f, 0.37f}, {0.3f, 0.63f}, 0.03f), kWhite);
                p.Fill(Polygon({{0.26f, 0.37f}, {0.52f, 0.14f}, {0.52f, 0.86f}, {0.26f, 0.63f}}), kWhite);
                // Two waves to the right (270 degrees counter-clockwise from up).
                p.Fill(Wedge({0.52f, 0.5f}, 0.14f, 0.2f, 225, 315), kWhite);
                p.Fill(Wedge({0.52f, 0.5f}, 0.28f, 0.34f, 222, 318), kWhite);
                break;
            case PopupIcon::Replay:
                // Most of a ring, its open end carrying an arrowhead.
                p.Fill(Wedge({0.5f, 0.52f}, 0.24f, 0.36f, 30, 330), kWhite);
                // The ring is open for 60 degrees at the top. Its end at 330 degrees has its
                // mid-line near (0.65, 0.26), which is the middle of the arrowhead's base; the tip
                // at (0.53, 0.19) points into the gap.
                p.Fill(Polygon({{0.53f, 0.19f}, {0.715f, 0.147f}, {0.585f, 0.373f}}), kWhite);
                break;
            case PopupIcon::Levels:
                for (int row = 0; row < 3; ++row)
                    for (int col = 0; col < 3; ++col) {
                        // Tiles of 0.24 at steps of 0.28 leave gaps of 0.04, and the last ends at
                        // 0.1 + 0.56 + 0.24 = 0.9, matching the margin at the start.
                        const glm::vec2 lo{0.1f + 0.28f * static_cast<float>(col), 0.1f + 0.28f * static_cast<float>(row)};
                        p.Fill(RoundedBox(lo, lo + glm::vec2(0.24f), 0.05f), kWhite);
                    }
                break;
            case PopupIcon::Cross: break;
        }
        return p.Sprite("PopupIcon");
    });
}

engine::SpritePtr RatingStar(bool filled, int size) {
    return Cached(std::string("star/") + (filled ? "on/" : "off/") + std::to_string(size), [=] {
        Painter p(size, size);
        // A star reaches less far below its centre than above, so the centre is lowered: at radius
        // 0.48 it runs from 0.06 to about 0.93.
        const glm::vec2 c{0.5f, 0.54f};
        if (filled) {
            p.Fill(Polygon(StarPoints(c, 0.48f)), {0.85f, 0.55f, 0.05f, 1});
            p.Fill(Polygon(StarPoints(c, 0.4f)), {1, 0.78f, 0.2f, 1});
        } else {
            p.Fill(Polygon(StarPoints(c, 0.48f)), {0.78f, 0.8f, 0.88f, 1});
            p.Fill(Polygon(StarPoints(c, 0.36f)), {0.95f, 0.96f, 0.99f, 1});
        }
        return p.Sprite("RatingStar");
    });
}

}  // namespace gulliver::pictures
