/*
 * Turns the screen size into a pixels-per-unit factor and keeps a root canvas's rectangle and
 * Transform matched to it. scaleFactor() feeds the current screen to the static ScaleFactorFor,
 * size() divides the screen by the result, and Fit() writes both out. Awake has to ensure a
 * RectTransform before it calls Fit, which does nothing without one. Enabled canvases sit in one
 * shared list, which OnEnable and OnDisable maintain.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Canvas::ScaleFactorFor(const glm::vec2& screen, const glm::vec2& ref, ScreenMatchMode mode, float match) {
    // Keeps zeros out of the divisions below and out of size(), which divides by the returned
    // factor.
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float sx = screen.x / ref.x, sy = screen.y / ref.y;
    switch (mode) {
        // A 1080 x 2400 screen with a 1080 x 1920 reference gives sx 1 and sy 1.25. Expand takes
        // 1, so the canvas is 1080 x 2400 units; Shrink takes 1.25, so it is 864 x 1920 and the
        // sides are cut.
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Interpolated in log space, so halfway between 2x and 0.5x is 1x.
            const float m = std::clamp(match, 0.f, 1.f);
            return std::exp2(std::log2(sx) * (1 - m) + std::log2(sy) * m);
        }
    }
    return 1;
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                          referenceResolution, screenMatchMode, matchWidthOrHeight);
}

glm::vec2 Canvas::size() const {
    return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

namespace {
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> live;
    return live;
}
}  // namespace

const std::vector<Canvas*>& Canvas::Live() { return LiveCanvases(); }
void Canvas::OnEnable() { LiveCanvases().push_back(this); }
void Canvas::OnDisable() { std::erase(LiveCanvases(), this); }

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    Fit();
}

void Canvas::Fit() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt || rt->parentRect()) return;  // a nested canvas lays out as an element of its parent
    const float s = scaleFactor();
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
    rt->anchoredPosition = glm::vec2(0.f);
    rt->sizeDelta = size();
    // Like the screen: a child's world position is its position in screen pixels.
    const glm::vec3 pos{Screen::width() * 0.5f, Screen::height() * 0.5f, 0.f};
    if (transform().localPosition() != pos) transform().localPosition(pos);
    if (transform().localScale() != glm::vec3(s, s, 1.f)) transform().localScale({s, s, 1.f});
}

}  // namespace engine
