#pragma once
// The size by keys and pads, and one-button play, on the play screen: while nothing covers the
// drag area (no popup, no panel, no pause) the size keys and the stick move the slider at the
// tuned rates, Home/End and 1-9 set it along its range, the triggers set it outright (the right
// grows and the left shrinks from the resting size), and the slider's first change starts the
// run as a drag does. In one-button mode any key, pad button or mouse press held on the drag area
// grows and letting go shrinks back to the resting size (once the run is going); the drag then
// moves nothing. Controls it
// uses are kept from the buttons' focus (UiFocus::claims); the back, pause and focus moves are not.
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

namespace gulliver {

class TouchController;

class SizeInput final : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<TouchController> touch;
    float restValue = 2;           // the slider's value at the start (the triggers' rest)
    float keyRate = 6;             // slider units a second while a size key is held
    float stickRate = 8;           // at the stick pushed all the way
    float stickDeadZone = 0.2f;
    float oneButtonGrowRate = 12;   // held
    float oneButtonShrinkRate = 12; // let go, down to restValue

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Nothing lies over the drag area and the run has not ended: the size keys are heard.
    bool PlayScreenOpen() const;
    // Whether this control is the play screen's this frame (not the buttons' focus).
    bool Claims(const engine::ControlEvent& e) const;
    bool holding() const;  // one-button mode: something held

private:
    bool SizeControl(const std::string& control) const;
    void Keys(float dt);
    void OneButton(float dt);
};

}  // namespace gulliver
