/*
 * Turns timed sideways moves into pointer events, at most one per Feed call: one Down, then the
 * Moves, then perhaps an Up.
 */
#include "game/play/DragScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace gulliver {

namespace {
// Absorbs rounding in the summed clock, so an entry due exactly now is not put off by a frame.
constexpr double kEps = 1e-9;
constexpr int kFinger = 1;
}  // namespace

void DragScript::Feed(engine::Engine& e, double now, double frame) {
    const glm::vec2 centre(engine::Screen::width() / 2, engine::Screen::height() / 2);
    if (moves_.empty()) return;
    // The press lands one frame before the first movement.
    if (!pressed_ && moves_.front().t <= now + frame + kEps) {
        pressed_ = true;
        x_ = centre.x;
        e.PushInput({engine::PointerEvent::Type::Down, kFinger, {x_, centre.y}});
        return;
    }
    if (!pressed_) return;
    bool moved = false;
    // All entries due by now are summed into a single Move.
    while (next_ < moves_.size() && moves_[next_].t <= now + kEps) {
        x_ += static_cast<float>(moves_[next_].value);
        ++next_;
        moved = true;
    }
    if (moved) {
        e.PushInput({engine::PointerEvent::Type::Move, kFinger, {x_, centre.y}});
        return;
    }
    // Reached only in a call without movement, so the lift comes at least one call after the last
    // Move.
    if (next_ == moves_.size() && release_ && !released_) {
        released_ = true;
        e.PushInput({engine::PointerEvent::Type::Up, kFinger, {x_, centre.y}});
    }
}

}  // namespace gulliver
