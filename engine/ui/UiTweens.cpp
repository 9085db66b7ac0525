/*
 * Builds tweens that move one UI value from where it stands to a target. Each public method only
 * supplies a getter and a setter; Drive joins them into the two callbacks that Tweens::Custom
 * takes. The first callback records the start value and the second writes the blend.
 */
#include "engine/ui/UiTweens.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A tween of one value of a component, owned by its object; a destroyed component stops it.
template <class C, class V, class Get, class Set>
TweenBuilder Drive(C& c, V to, float d, Get get, Set set) {
    // Both callbacks test this Ref, so once the component is gone they do nothing.
    Ref<C> ref(&c);
    // Shared because two separate callbacks need the same start value: one writes it, the other
    // reads it.
    auto from = std::make_shared<V>();
    return Tweens::Custom(
        c.gameObject(), d, [ref, from, get] { if (ref) *from = get(*ref); },
        [ref, from, to, set](float k) { if (ref) set(*ref, *from + (to - *from) * k); });
}
}  // namespace

TweenBuilder UiTweens::MoveAnchored(RectTransform& rect, const glm::vec2& to, float d) {
    return Drive(rect, to, d, [](RectTransform& r) { return r.anchoredPosition; },
                 [](RectTransform& r, glm::vec2 v) { r.anchoredPosition = v; });
}

// Writes x alone, so it can run beside MoveAnchoredY on the same rect.
TweenBuilder UiTweens::MoveAnchoredX(RectTransform& rect, float x, float d) {
    return Drive(rect, x, d, [](RectTransform& r) { return r.anchoredPosition.x; },
                 [](RectTransform& r, float v) { r.anchoredPosition.x = v; });
}

TweenBuilder UiTweens::MoveAnchoredY(RectTransform& rect, float y, float d) {
    return Drive(rect, y, d, [](RectTransform& r) { return r.anchoredPosition.y; },
                 [](RectTransform& r, float v) { r.anchoredPosition.y = v; });
}

TweenBuilder UiTweens::Size(RectTransform& rect, const glm::vec2& to, float d) {
    return Drive(rect, to, d, [](RectTransform& r) { return r.sizeDelta; },
                 [](RectTransform& r, glm::vec2 v) { r.sizeDelta = v; });
}

TweenBuilder UiTweens::Color(Graphic& g, const glm::vec4& to, float d) {
    return Drive(g, to, d, [](Graphic& x) { return x.color; }, [](Graphic& x, glm::vec4 v) { x.color = v; });
}

// Leaves red, green and blue alone. Color writes alpha too, so running both on one graphic makes
// them overwrite each other's alpha.
TweenBuilder UiTweens::Alpha(Graphic& g, float to, float d) {
    return Drive(g, to, d, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float v) { x.color.a = v; });
}

TweenBuilder UiTweens::Alpha(CanvasGroup& group, float to, float d) {
    return Drive(group, to, d, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float v) { x.alpha = v; });
}

TweenBuilder UiTweens::FillAmount(Image& image, float to, float d) {
    return Drive(image, to, d, [](Image& x) { return x.fillAmount(); }, [](Image& x, float v) { x.fillAmount(v); });
}

}  // namespace engine
