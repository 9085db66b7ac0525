/*
 * Tracks whether an element is pressed, disabled or normal and shows that state on its target
 * graphic. Pointer and enable callbacks update the flags, then ApplyLook derives the tint or
 * sprite from them, with disabled taking precedence over pressed. A sprite swap keeps the image's
 * own sprite in normalSprite_ while swapped_ is true, and that pair must change together.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
bool GroupsAllow(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}
}  // namespace

void Selectable::Awake() {}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Selectable::interactable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Dropping the press here means that switching interaction back on shows the normal look.
    if (!on) pressed_ = false;
    ApplyLook();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled() && GroupsAllow(gameObject()); }

void Selectable::OnEnable() { ApplyLook(); }

void Selectable::OnDisable() {
    pressed_ = false;
    // Switched off, the element shows its normal look (it takes no presses either way).
    if (Graphic* g = graphic()) {
        if (transition == Transition::ColorTint) g->tint = colors.normalColor;
        if (transition == Transition::SpriteSwap && swapped_)
            if (auto* img = dynamic_cast<Image*>(g)) {
                img->sprite = normalSprite_;
                swapped_ = false;
            }
    }
}

void Selectable::ApplyLook() {
    Graphic* g = graphic();
    if (!g) return;
    const bool disabled = !interactable_ || !GroupsAllow(gameObject());
    if (transition == Transition::ColorTint) {
        g->tint = disabled ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    } else if (transition == Transition::SpriteSwap) {
        auto* img = dynamic_cast<Image*>(g);
        if (!img) return;
        // A state with no sprite assigned gives null, which falls through to restoring the normal
        // sprite.
        const SpritePtr want = disabled ? spriteState.disabledSprite : pressed_ ? spriteState.pressedSprite : nullptr;
        if (want) {
            // Saved on the first swap only. Going from pressed straight to disabled would
            // otherwise store the pressed sprite as the image's own.
            if (!swapped_) normalSprite_ = img->sprite;
            img->sprite = want;
            swapped_ = true;
        } else if (swapped_) {
            img->sprite = normalSprite_;
            swapped_ = false;
        }
    }
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // The release is taken without asking IsInteractable, so an element blocked during a press
    // does not stay pressed.
    pressed_ = false;
    ApplyLook();
}

void Selectable::OnPointerExit(const PointerEventData&) {}

}  // namespace engine
