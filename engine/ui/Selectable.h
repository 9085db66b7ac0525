#pragma once
// Base of the interactive elements: an interactable flag and a look for the normal, pressed
// and disabled states (a colour tint or a sprite swap on the target graphic).
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image;

enum class Transition { None, ColorTint, SpriteSwap };

struct ColorBlock {
    glm::vec4 normalColor{1.f};
    glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.f};
    glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
};

struct SpriteState {
    SpritePtr pressedSprite;
    SpritePtr disabledSprite;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerExitHandler, public IPointerEnterHandler {
public:
    Ref<Graphic> targetGraphic;       // null: the graphic on the same object
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    bool interactable() const { return interactable_; }
    void interactable(bool on);
    // Interactable, enabled and not inside a non-interactable CanvasGroup.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Graphic* graphic() const;         // targetGraphic, or the one on the same object

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData&) override {}
    void OnPointerExit(const PointerEventData& e) override;

    // Shows the look of the current state.
    void ApplyLook();

protected:
    bool pressed_ = false;

private:
    bool interactable_ = true;
    SpritePtr normalSprite_;   // the target image's own sprite, restored after a swap
    bool swapped_ = false;
};

}  // namespace engine
