#include "game/widgets/JustButton.h"

#include "engine/ui/Image.h"
#include "game/audio/Sfx.h"

namespace gulliver {

// The enabled and disabled looks are the button's own; the engine's tint would darken them twice.
JustButton::JustButton() { colors.disabledColor = colors.normalColor; }

void JustButton::OnPointerClick(const engine::PointerEventData& e) {
    if (IsInteractable()) PlaySfx(Sfx::ButtonPress);
    engine::Button::OnPointerClick(e);
}

void JustButton::SetEnable(bool value) {
    isEnable_ = value;
    interactable(value);
    if (auto* img = dynamic_cast<engine::Image*>(graphic())) {
        const engine::SpritePtr& look = value ? imgActive : imgInactive;
        if (look) img->sprite = look;
        img->color = value ? colorActive : colorInactive;
    }
}

}  // namespace gulliver
