#pragma once
// The pictures of the screens, painted in code: the runner in a body colour, the level strip's
// badges, the multiplier dial and its arrow, and the icons of the buttons and balances. Each is
// painted once per set of parameters and shared.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"

namespace gulliver::pictures {

// Paints shapes in colour over a transparent image, with smooth edges. Coordinates are in the
// unit square: (0, 0) the top left corner, (1, 1) the bottom right. The shapes are kept and
// painted when the picture is first shown, so a screen that is built but never seen (and every
// headless run) pays nothing for its pictures.
class Painter {
public:
    // A shape: whether a point is inside it, and a box (unit square coordinates) that holds all
    // of it, so painting visits only the pixels the shape can touch.
    struct Inside {
        Inside(std::function<bool(glm::vec2)> test, glm::vec2 lo = glm::vec2(0), glm::vec2 hi = glm::vec2(1))
            : contains(std::move(test)), min(lo), max(hi) {}
        std::function<bool(glm::vec2)> contains;
        glm::vec2 min, max;
    };

    Painter(int width, int height);
    void Fill(const Inside& inside, const glm::vec4& color);  // straight alpha, drawn over
    void Erase(const Inside& inside);                         // back to transparent
    engine::SpritePtr Sprite(std::string name) const;

private:
    struct Stroke {
        Inside inside;
        glm::vec4 color;
        bool erase;
    };
    int width_, height_;
    std::vector<Stroke> strokes_;
};

// Shapes for Painter::Fill; aspect is the picture's width over its height, so circles stay round.
Painter::Inside Circle(glm::vec2 centre, float radius, float aspect = 1);
Painter::Inside Ring(glm::vec2 centre, float radius, float thickness, float aspect = 1);
Painter::Inside RoundedBox(glm::vec2 min, glm::vec2 max, float radius, float aspect = 1);
Painter::Inside Polygon(std::vector<glm::vec2> points);
Painter::Inside Segment(glm::vec2 a, glm::vec2 b, float halfWidth, float aspect = 1);
// Part of a ring between two angles, in degrees counter-clockwise from straight up.
Painter::Inside Wedge(glm::vec2 centre, float inner, float outer, float fromDeg, float toDeg, float aspect = 1);

// The runner standing, in its body colour: the item-progress picture.
engine::SpritePtr Runner(const glm::vec4& body);

// The level strip's badges, at their native sizes in reference units.
enum class Badge { Level, Current, Race, Coins };
engine::SpritePtr LevelBadge(Badge kind);

// The multiplier dial: a dark half disc whose rim shows each zone in its colour. The picture is
// twice as wide as high; the dial's centre is its bottom middle.
struct DialArc {
    float fromDeg, toDeg;  // counter-clockwise from straight up
    glm::vec4 color;
};
engine::SpritePtr Dial(const std::vector<DialArc>& arcs);
// The same picture made afresh, not shared (for measuring its painting).
engine::SpritePtr PaintDial(const std::vector<DialArc>& arcs);
// The dial's arrow, pointing straight up from the bottom centre of its picture.
engine::SpritePtr DialArrow();

enum class IconKind { Coin, Ticket, Video, Shirt, Bolt, Gear, Key, Star, SadFace };
// White shapes on transparent (the image colour tints them), except the coin and the ticket,
// which carry their own colours.
engine::SpritePtr Icon(IconKind kind, int size);

}  // namespace gulliver::pictures
