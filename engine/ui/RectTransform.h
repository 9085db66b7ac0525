#pragma once
// A UI element's rectangle: anchors in the parent's rectangle, a pivot, an anchored position
// and a size delta. Rotation and scale come from the object's Transform; the Transform's local
// position is kept in step with the anchored position (moving either one moves the element).
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    glm::vec2 anchorMin{0.5f};        // fraction of the parent's rectangle
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};            // fraction of the own rectangle
    glm::vec2 anchoredPosition{0.f};  // pivot relative to the anchors' reference point
    glm::vec2 sizeDelta{100.f};       // size minus the anchors' span

    // Own rectangle in local units, relative to the pivot.
    Rect rect() const;
    // The pivot in the parent's local space, as the Transform holds it.
    glm::vec3 localPosition() const;
    void localPosition(const glm::vec3& p);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max) { anchorMin = min; anchorMax = max; }

    // Screen pixels (origin bottom left).
    glm::mat4 localToScreenMatrix() const;
    std::array<glm::vec2, 4> GetScreenCorners() const;  // lower left, upper left, upper right, lower right
    Rect screenRect() const;                            // the corners' bounding box
    bool ContainsScreenPoint(const glm::vec2& p) const;
    glm::vec2 ScreenToLocal(const glm::vec2& p) const;  // in the own rectangle's space

    RectTransform* parentRect() const;
    Canvas* canvas() const;  // the nearest canvas on this object or above

    void Awake() override;

    // Brings the Transform's local position in step (and takes a move of the Transform into
    // anchoredPosition); the UI system calls it for every element before layout and drawing.
    void Sync();
    // The same, given the parent element (null: none) and its rect, as a walk down the tree
    // has them at hand; returns this element's rect for its children.
    Rect SyncUnder(const RectTransform* parent, const Rect& parentRect);

private:
    glm::vec2 ParentRectSize() const;
    glm::vec3 ComputeLocalPosition() const;
    Rect RectIn(glm::vec2 parentSize) const;
    glm::vec3 LocalPositionIn(const Rect& parentRect) const;
    glm::vec3 written_{0.f};
    bool hasWritten_ = true;  // a Transform moved before the first sync moves the element
};

// A new scene object with a RectTransform (under parent, which is usually another UI element).
RectTransform* NewUiObject(std::string name, Transform* parent = nullptr);

}  // namespace engine
