#pragma once
// A visible focus on the buttons for keys and pads: the input map's actions move it (focusNext,
// focusLeft/Right/Up/Down, the axes focusX/focusY of a stick) and press the focused button
// (press). A button counts when a pointer pressed at its centre would reach it: shown,
// interactable and not covered by anything that takes presses. The press itself goes through the
// UI's pointer routing, as a tap does. The focus shows from the first move and hides at a pointer
// press; while it shows, a focused button that goes away hands the focus to another.
#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Input.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class UiMeshBuilder;
class UiSystem;

namespace actions {
inline constexpr std::string_view kFocusNext = "focusNext";
inline constexpr std::string_view kFocusLeft = "focusLeft";
inline constexpr std::string_view kFocusRight = "focusRight";
inline constexpr std::string_view kFocusUp = "focusUp";
inline constexpr std::string_view kFocusDown = "focusDown";
inline constexpr std::string_view kFocusX = "focusX";  // a stick's x: right is +1
inline constexpr std::string_view kFocusY = "focusY";  // a stick's y: down is +1, as SDL has it
inline constexpr std::string_view kPress = "press";
}  // namespace actions

class UiFocus {
public:
    explicit UiFocus(UiSystem& ui) : ui_(ui) {}

    // Controls the screen keeps for itself this frame (the play screen's size keys): they move
    // no focus and press nothing.
    std::function<bool(const ControlEvent&)> claims;
    glm::vec4 color{1.f, 0.85f, 0.1f, 1.f};

    // This frame's controls; the UI system calls it after the pointers.
    void Update(const std::vector<ControlEvent>& controls);
    void PointerPressed() { shown_ = false; }
    void Hide() { shown_ = false; }

    bool shown() const { return shown_; }
    Button* focused() const;
    // The buttons a press could reach now, in reading order (top to bottom, left to right).
    std::vector<Button*> Candidates();
    bool Reachable(Button& b);

    void Focus(Button* b);
    void Next();
    void Move(const glm::vec2& direction);  // screen directions: up is +y
    void Press();
    void Draw(UiMeshBuilder& out);

private:
    bool Settle();  // the focus on a button that counts, or none; whether there is one
    void Act(std::string_view action);

    UiSystem& ui_;
    Ref<Button> focused_;
    bool shown_ = false;
    bool stickX_ = false, stickY_ = false;  // a stick held over the line: it moves once until it comes back
};

}  // namespace engine
