#pragma once
// A horizontal slider: a value between minValue and maxValue, shown by a fill rectangle and a
// handle, set by pressing and dragging. onValueChanged fires only when the value changes.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
public:
    Ref<RectTransform> fillRect;    // stretched from the left edge to the value
    Ref<RectTransform> handleRect;  // placed at the value
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Changing the range or the rounding re-clamps the value (and notifies if that changed it).
    void minValue(float v);
    void maxValue(float v);
    void wholeNumbers(bool on);

    float value() const { return value_; }
    void value(float v);                   // clamped (and rounded); notifies on a change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;         // 0 ... 1 along the range
    void normalizedValue(float t);

    void Awake() override;
    void Start() override;  // lays out the fill and handle set after creation
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const glm::vec2& screen);

    float min_ = 0, max_ = 1;
    bool whole_ = false;
    float value_ = 0;
};

}  // namespace engine
