#pragma once
// A progress bar of two 2D sprites: the back one, and a front one below it filled by scaling
// its x. A plain record a scene component holds.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/SpriteRenderer.h"

namespace gulliver {

class CustomProgressBar {
public:
    engine::Ref<engine::SpriteRenderer> sprProgressBar;  // the back sprite

    float fillAmount();                 // the front sprite's local x scale
    void fillAmount(float v);           // clamped to 0 ... 1
    glm::vec4 bgColor() const;
    void bgColor(const glm::vec4& c);
    glm::vec4 valueColor();
    void valueColor(const glm::vec4& c);
    engine::Transform& transform() const;
    engine::GameObject& gameObject() const;
    void SetActive(bool pValue);

private:
    engine::SpriteRenderer* Value();    // found on first use, then cached
    engine::Ref<engine::SpriteRenderer> _sprProgressBarValue;
};

}  // namespace gulliver
