#pragma once
// Game controllers made of software (SDL's virtual joysticks, typed as game controllers), for a
// scripted session in the game's window: the pads plug in as hardware would, and their presses
// and axes come back through the window's own game-controller events. Needs the window up (it
// starts SDL's game controllers).
#include <map>
#include <string>

namespace engine {

class VirtualPads {
public:
    VirtualPads() = default;
    ~VirtualPads();  // unplugs them
    VirtualPads(const VirtualPads&) = delete;
    VirtualPads& operator=(const VirtualPads&) = delete;

    // Pad n (from 1; plugged in at its first use): a button ("a", "dpup") down or up, or an axis
    // ("leftx", "righttrigger") at v (-1 ... 1; a trigger 0 ... 1). False, with the reason logged
    // once, when SDL has no virtual pads or the name is no control.
    bool Set(int pad, const std::string& control, float v);
    // Plugs pad n in now: the window opens it as its events come, so that its first change is
    // heard (a change made before the window has it open is its state, not an event).
    bool PlugIn(int pad);

private:
    struct Pad {
        int deviceIndex = -1;
        void* joystick = nullptr;  // SDL_Joystick*
    };
    Pad* Plug(int pad);
    std::map<int, Pad> pads_;
    bool failed_ = false;
};

}  // namespace engine
