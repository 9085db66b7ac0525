#pragma once
// Pointer events for UI elements: a component implements the handler interfaces it wants, and
// the UI system sends each event to the first handler on the topmost raycast target or above it.
#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;                 // 0: the mouse; touches count from 1
    glm::vec2 position{0.f};           // screen pixels, origin bottom left
    glm::vec2 delta{0.f};              // since the previous event of this pointer
    glm::vec2 pressPosition{0.f};
    bool dragging = false;
    GameObject* pointerEnter = nullptr;    // the element under the pointer
    GameObject* pointerPress = nullptr;    // the element that took the press
    GameObject* pointerDrag = nullptr;     // the element that takes the drag
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// Released over the element that took the press.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
// The pointer left the element, or a touch over it ended.
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
// A move of the pressed pointer, once it has moved past the drag threshold.
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace engine
