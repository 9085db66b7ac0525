#pragma once
// The utility library's button: a UI button with a click event, a rectangle and an enabled
// and a disabled look. Set disabled, it shows its inactive look and ignores presses.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace gulliver {

class JustButton : public engine::Button {
public:
    engine::SpritePtr imgActive;                   // enabled look; null keeps the image's sprite
    engine::SpritePtr imgInactive;                 // disabled look; null keeps the image's sprite
    glm::vec4 colorActive{1.f};                    // the image's colour when enabled
    glm::vec4 colorInactive{0.6f, 0.6f, 0.6f, 1.f};  // and when disabled

    JustButton();
    bool isEnable() const { return isEnable_; }
    void SetEnable(bool value);
    void OnPointerClick(const engine::PointerEventData& e) override;  // with the press sound
    engine::RectTransform* rectTransform() const { return gameObject().GetComponent<engine::RectTransform>(); }

private:
    bool isEnable_ = true;
};

}  // namespace gulliver
