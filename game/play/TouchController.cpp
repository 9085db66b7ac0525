/*
 * Follows one finger from press to release and keeps the positions from which the drag is worked
 * out. A press claims the pointer, drags update the latest position, and a release or a disable
 * clears both the claim and the movement. Events of other pointers change nothing while one is
 * held.
 */
#include "game/play/TouchController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace gulliver {

void TouchController::Start() {
    if (rectBG) defaultPos = rectBG->localPosition();
}

void TouchController::OnDisable() {
    if (pointer_) Release();
}

void TouchController::OnPointerDown(const engine::PointerEventData& e) {
    if (pointer_) return;  // a second finger must not move the drag's origin
    pointer_ = e.pointerId;
    const glm::vec2 p = e.position;
    // All three start equal, so GetDv() is zero until the finger moves.
    startPos = currentPos = dPos = {p.x, p.y, 0};
    if (rectBG) {
        const glm::vec3 s = transform().lossyScale();
        const float halfW = static_cast<float>(engine::Screen::width() / 2);
        const float halfH = static_cast<float>(engine::Screen::height() / 2);
        rectBG->localPosition({(p.x - halfW) / s.x, (p.y - halfH) / s.y, 0});
    }
}

void TouchController::OnDrag(const engine::PointerEventData& e) {
    if (!Follows(e)) return;
    // Taken before currentPos moves on, so V trails by one event: a press at x = 100 and drags to
    // 110 and 130 give V.x 0, then 10.
    V = currentPos - startPos;
    currentPos = {e.position.x, e.position.y, 0};
}

void TouchController::OnPointerUp(const engine::PointerEventData& e) {
    if (Follows(e)) Release();
}

void TouchController::Release() {
    pointer_.reset();
    // With dPos and currentPos equal again, GetDv() is zero between drags.
    V = dPos = currentPos = glm::vec3(0.f);
    if (rectBG) rectBG->localPosition(defaultPos);
}

void TouchController::OnPointerExit(const engine::PointerEventData& e) {
    // The pointer stays claimed, so the drag goes on if more events of it arrive.
    if (Follows(e)) V = glm::vec3(0.f);
}

}  // namespace gulliver
