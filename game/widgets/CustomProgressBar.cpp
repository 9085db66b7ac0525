/*
 * Shows progress by stretching a front sprite over a back one: the fill and its colour go through
 * a lazy lookup of the front sprite, while the background colour, transform and visibility go
 * straight to the back sprite, which must be set for those.
 */
#include "game/widgets/CustomProgressBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace gulliver {

engine::SpriteRenderer* CustomProgressBar::Value() {
    if (!_sprProgressBarValue && sprProgressBar) {
        // The search starts at the children because a lookup from the back sprite's own object
        // would find the back sprite itself. If none is found nothing is cached, so the next call
        // searches again.
        for (engine::Transform* child : sprProgressBar->transform().children())
            if (auto* s = child->gameObject().GetComponentInChildren<engine::SpriteRenderer>()) {
                _sprProgressBarValue = s;
                break;
            }
    }
    return _sprProgressBarValue.get();
}

float CustomProgressBar::fillAmount() {
    engine::SpriteRenderer* v = Value();
    return v ? v->transform().localScale().x : 0.f;
}

void CustomProgressBar::fillAmount(float v) {
    engine::SpriteRenderer* s = Value();
    if (!s) return;
    glm::vec3 scale = s->transform().localScale();
    // Only x changes, so 1.3 gives a full bar and the sprite's y and z scale stay as they were.
    scale.x = std::clamp(v, 0.f, 1.f);
    s->transform().localScale(scale);
}

glm::vec4 CustomProgressBar::bgColor() const { return sprProgressBar->color; }
void CustomProgressBar::bgColor(const glm::vec4& c) { sprProgressBar->color = c; }

glm::vec4 CustomProgressBar::valueColor() {
    engine::SpriteRenderer* v = Value();
    return v ? v->color : glm::vec4(0.f);
}

void CustomProgressBar::valueColor(const glm::vec4& c) {
    if (engine::SpriteRenderer* v = Value()) v->color = c;
}

engine::Transform& CustomProgressBar::transform() const { return sprProgressBar->transform(); }
engine::GameObject& CustomProgressBar::gameObject() const { return sprProgressBar->gameObject(); }
void CustomProgressBar::SetActive(bool pValue) { sprProgressBar->gameObject().SetActive(pValue); }

}  // namespace gulliver
