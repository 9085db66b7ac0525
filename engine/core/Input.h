#pragma once
// Pointer input of the current frame, in screen pixels with the origin at the bottom left.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type;
    int id;  // 0: the mouse; touches count from 1
    glm::vec2 position;
};

// A key, a pad's button or a pad's axis that changed. Names: "key:" and SDL's key name
// ("key:Left", "key:Return"), "pad:" and SDL's game-controller name ("pad:a", "pad:leftx").
struct ControlEvent {
    enum class Type { Down, Up, Axis };
    Type type = Type::Down;
    std::string control;
    float value = 0;  // Axis: -1 ... 1 (a trigger 0 ... 1)
    int device = 0;   // the keyboard 0, each pad its own number
};

// Which controls do what: each action names its controls. The game fills it from its data.
struct InputMap {
    std::map<std::string, std::vector<std::string>, std::less<>> actions;
    bool Has(std::string_view action, std::string_view control) const;
};

// Actions the engine itself answers.
namespace actions {
inline constexpr std::string_view kBack = "back";  // as the back button (Escape on a desktop)
}

// The keys the screens answer (text itself comes as Input::text()).
enum class Key { Z, Y, C, Backspace, Return, PageUp, PageDown, Home, End };

struct KeyEvent {
    Key key = Key::Return;
    bool ctrl = false;   // Ctrl (or Cmd) held
    bool shift = false;
};

struct Input {
    // Events that arrived for this frame, in order.
    static const std::vector<PointerEvent>& events();
    static bool GetMouseButton(int button);      // held (the first pointer for button 0)
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButtonUp(int button);    // released this frame
    static glm::vec2 mousePosition();
    static bool backPressed();  // the back button (Escape on a desktop) this frame

    // Keys and pads: this frame's changes, and what is held now.
    static const std::vector<ControlEvent>& controls();
    static bool held(std::string_view control);     // down on any device
    static float axis(std::string_view control);    // of the device that moves it most; 0 when none
    static bool actionHeld(std::string_view action);
    // A control of the action went down this frame.
    static bool actionPressed(std::string_view action);
    // Of the action's axes, the one furthest from rest (its sign kept).
    static float actionAxis(std::string_view action);
    static const InputMap& map();
    static void SetMap(InputMap map);
    static const std::vector<KeyEvent>& keys();  // keys pressed this frame, in order (repeats too)
    static const std::string& text();            // text typed or pasted this frame (UTF-8)
    static float wheel();                        // mouse wheel steps this frame; positive: away from the user
};

// The drawing surface in pixels and its safe area (the whole surface on desktop).
struct Screen {
    static int width();
    static int height();
    static glm::vec4 safeArea();  // x, y, width, height
    static void Set(int width, int height);
    static void SetSafeArea(const glm::vec4& area);
};

}  // namespace engine
