/*
 * Divides the safe area by the screen size, so the anchors become fractions of the screen.
 */
#include "game/widgets/SafeAreaFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

namespace gulliver {

void SafeAreaFitter::Awake() {
    if (!rectTransform) rectTransform = gameObject().GetComponent<engine::RectTransform>();
    if (!rectTransform) return;
    const glm::vec4 a = engine::Screen::safeArea();
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // With x, y, width, height of 0, 100, 1000, 1800 on a 1000 by 2000 screen, y runs 0.05 to
    // 0.95.
    rectTransform->anchorMin = {a.x / w, a.y / h};
    rectTransform->anchorMax = {(a.x + a.z) / w, (a.y + a.w) / h};
}

}  // namespace gulliver
