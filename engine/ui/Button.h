#pragma once
// A pressable element: onClick fires when a press is released over it while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
    // A click from code (as a press and release would give), when interactable.
    void Press();
};

}  // namespace engine
