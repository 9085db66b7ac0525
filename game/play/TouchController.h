#pragma once
// The play screen's drag area: where the finger went down, where it is now, and the movement
// since the last consumed position (four times the finger's, in screen pixels). It follows the
// first finger that pressed until that finger lifts; other pointers are ignored meanwhile.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class RectTransform;
}

namespace gulliver {

class TouchController final : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IDragHandler,
                              public engine::IPointerUpHandler,
                              public engine::IPointerExitHandler {
public:
    engine::Ref<engine::RectTransform> rectBG;  // optional graphic that jumps under the finger
    glm::vec3 startPos{0.f};    // where the finger went down
    glm::vec3 dPos{0.f};        // movement consumed up to here
    glm::vec3 currentPos{0.f};  // the finger's latest position
    glm::vec3 V{0.f};           // drag from the press point, as of the previous drag event
    glm::vec3 defaultPos{0.f};  // rectBG's resting place

    glm::vec3 GetDv() const { return (currentPos - dPos) * 4.f; }
    glm::vec3 dV() const { return GetDv(); }

    // The pointer being followed; none between a release and the next press.
    std::optional<int> pointer() const { return pointer_; }

    void Start() override;
    void OnDisable() override;  // a finger held while the area goes away is forgotten

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;

private:
    bool Follows(const engine::PointerEventData& e) const { return pointer_ == e.pointerId; }
    void Release();

    std::optional<int> pointer_;
};

}  // namespace gulliver
