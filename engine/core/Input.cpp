/*
 * Answers the game's input questions from the current engine's frame data. Pointer state is folded
 * out of the frame's events on the first query and kept here between frames, while keys, text,
 * wheel and controls are passed straight through from the engine. Action queries first translate
 * an action into its controls through the map set by SetMap. The surface size and safe area are
 * plain process-wide values.
 */
#include "engine/core/Input.h"

#include "engine/core/Engine.h"

#include <cmath>

namespace engine {

namespace {
int gWidth = 1080, gHeight = 1920;
glm::vec4 gSafe{0, 0, 1080, 1920};
bool gSafeSet = false;

// Mouse state follows the event stream; button 0 is the first pointer (mouse or touch).
struct PointerState {
    bool held = false;
    bool down = false;
    bool up = false;
    // Below the engine's first frame count of 0, so a query in frame 0 still reads its events.
    int frame = -1;
    size_t seen = 0;
    glm::vec2 pos{0};
};
PointerState gPointer;

// Runs at most once per frame count, however many queries ask. The down and up flags are cleared
// first, but held carries over; a press and release within one frame leaves both flags true and
// held false.
void Refresh() {
    auto* e = Engine::CurrentOrNull();
    if (!e) return;
    if (gPointer.frame == e->frameCount()) return;
    gPointer.frame = e->frameCount();
    gPointer.down = gPointer.up = false;
    for (const auto& ev : e->input()) {
        gPointer.pos = ev.position;
        if (ev.type == PointerEvent::Type::Down) {
            gPointer.held = true;
            gPointer.down = true;
        } else if (ev.type == PointerEvent::Type::Up) {
            gPointer.held = false;
            gPointer.up = true;
        }
    }
}
}  // namespace

const std::vector<PointerEvent>& Input::events() { return Engine::Current().input(); }
bool Input::GetMouseButton(int b) { Refresh(); return b == 0 && gPointer.held; }
bool Input::GetMouseButtonDown(int b) { Refresh(); return b == 0 && gPointer.down; }
bool Input::GetMouseButtonUp(int b) { Refresh(); return b == 0 && gPointer.up; }
glm::vec2 Input::mousePosition() { Refresh(); return gPointer.pos; }
bool Input::backPressed() { return Engine::Current().backPressed(); }
const std::vector<KeyEvent>& Input::keys() { return Engine::Current().keys(); }
const std::string& Input::text() { return Engine::Current().text(); }
float Input::wheel() { return Engine::Current().wheel(); }

namespace {
InputMap gMap;
const std::vector<std::string>& ControlsOf(std::string_view action) {
    // Static, so the reference returned for an unknown action stays valid.
    static const std::vector<std::string> none;
    const auto it = gMap.actions.find(action);
    return it == gMap.actions.end() ? none : it->second;
}
}  // namespace

bool InputMap::Has(std::string_view action, std::string_view control) const {
    const auto it = actions.find(action);
    if (it == actions.end()) return false;
    for (const std::string& c : it->second)
        if (c == control) return true;
    return false;
}

const std::vector<ControlEvent>& Input::controls() { return Engine::Current().controls(); }
bool Input::held(std::string_view control) { return Engine::Current().ControlHeld(control); }
float Input::axis(std::string_view control) { return Engine::Current().ControlAxis(control); }
bool Input::actionHeld(std::string_view action) {
    for (const std::string& c : ControlsOf(action))
        if (held(c)) return true;
    return false;
}
// Walks the frame's changes rather than the action's controls, so a control held since an earlier
// frame doesn't count.
bool Input::actionPressed(std::string_view action) {
    for (const ControlEvent& e : controls())
        if (e.type == ControlEvent::Type::Down && gMap.Has(action, e.control)) return true;
    return false;
}
float Input::actionAxis(std::string_view action) {
    float best = 0;
    // Compares magnitudes but keeps the sign: 0.5 and -0.8 give -0.8. On a tie the control listed
    // first wins.
    for (const std::string& c : ControlsOf(action))
        if (const float v = axis(c); std::abs(v) > std::abs(best)) best = v;
    return best;
}
const InputMap& Input::map() { return gMap; }
void Input::SetMap(InputMap map) { gMap = std::move(map); }

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
// Follows the surface size until SetSafeArea is called; from then on Set no longer affects it.
glm::vec4 Screen::safeArea() { return gSafeSet ? gSafe : glm::vec4(0, 0, gWidth, gHeight); }
void Screen::Set(int w, int h) { gWidth = w; gHeight = h; }
void Screen::SetSafeArea(const glm::vec4& a) { gSafe = a; gSafeSet = true; }

}  // namespace engine
