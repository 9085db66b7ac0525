/*
 * Declares factories that each return a TweenBuilder for one property of a rect, graphic, image or
 * canvas group.
 */
#pragma once
// Tweens of UI values, owned by the element's scene object (Tweens::Kill(object) stops them).
#include "engine/core/Tween.h"

namespace engine {

class RectTransform;
class Graphic;
class Image;
class CanvasGroup;

// Durations come last, and targets are end values, not offsets from the current one.
struct UiTweens {
    static TweenBuilder MoveAnchored(RectTransform& rect, const glm::vec2& to, float duration);
    static TweenBuilder MoveAnchoredX(RectTransform& rect, float x, float duration);
    static TweenBuilder MoveAnchoredY(RectTransform& rect, float y, float duration);
    static TweenBuilder Size(RectTransform& rect, const glm::vec2& to, float duration);
    static TweenBuilder Color(Graphic& g, const glm::vec4& to, float duration);
    static TweenBuilder Alpha(Graphic& g, float to, float duration);
    // Fades a whole subtree through its group, leaving the colours of its graphics untouched.
    static TweenBuilder Alpha(CanvasGroup& group, float to, float duration);
    static TweenBuilder FillAmount(Image& image, float to, float duration);
};

}  // namespace engine
