/*
 * Turns the engine's list of pointer events into state that can be polled, and keeps the screen
 * size and safe area. The first mouse query of a frame folds that frame's events into gPointer,
 * and later queries in the same frame reuse the result. This state is global to the process rather
 * than held by an engine.
 */
#include "engine/core/Input.h"

#include "engine/core/Engine.h"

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
    // Starts at -1, which no frame count matches, so the first query always reads the events.
    int frame = -1;
    size_t seen = 0;
    glm::vec2 pos{0};
};
PointerState gPointer;

void Refresh() {
    auto* e = Engine::CurrentOrNull();
    // Without an engine the queries answer from the last known state.
    if (!e) return;
    if (gPointer.frame == e->frameCount()) return;
    gPointer.frame = e->frameCount();
    // Presses and releases last one frame, while held carries over. A Down and an Up in the same
    // frame leave down and up both true and held false.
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

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
// Until a safe area is set, this follows the current surface size, so a later Set changes it as
// well.
glm::vec4 Screen::safeArea() { return gSafeSet ? gSafe : glm::vec4(0, 0, gWidth, gHeight); }
void Screen::Set(int w, int h) { gWidth = w; gHeight = h; }
void Screen::SetSafeArea(const glm::vec4& a) { gSafe = a; gSafeSet = true; }

}  // namespace engine
