/*
 * Keeps a number inside a range and mirrors it in the anchors of the fill and handle rectangles.
 * Apart from the start-up clamp in Awake, changes of value go through Set, which clamps, stores,
 * moves the visuals and only then notifies. Pointer input gets there by way of SetFromPointer,
 * normalizedValue and value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Slider::Clamp(float v) const {
    // The bounds are sorted because std::clamp needs low <= high, and min_ may be above max_.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float nv = Clamp(v);
    // Compared after clamping, so dragging further past an end does not notify again.
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Slider::value(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::minValue(float v) {
    if (v == min_) return;
    min_ = v;
    Set(value_, true);
    // Set returns early when the value stays put, yet its place in the range has moved: at 0.5,
    // going from 0..1 to -1..1 shifts the fraction from 0.5 to 0.75.
    UpdateVisuals();
}

void Slider::maxValue(float v) {
    if (v == max_) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::wholeNumbers(bool on) {
    if (on == whole_) return;
    whole_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0;
    // A reversed range works too: 7.5 between 10 and 0 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::normalizedValue(float t) { value(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f)); }

void Slider::Awake() {
    Selectable::Awake();
    // Written without Set, so start-up raises no event.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = t;
}

void Slider::SetFromPointer(const glm::vec2& screen) {
    RectTransform* area = nullptr;
    if (handleRect) area = handleRect->parentRect();
    if (!area && fillRect) area = fillRect->parentRect();
    if (!area) area = gameObject().GetComponent<RectTransform>();
    if (!area) return;
    const Rect r = area->rect();
    if (r.width <= 0) return;
    // With the area's left edge at -100 and a width of 200, a local x of 50 gives 0.75.
    normalizedValue((area->ScreenToLocal(screen).x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
