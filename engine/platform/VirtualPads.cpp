/*
 * Feeds scripted presses and axis values to SDL through virtual joysticks. Set calls PlugIn, which
 * calls Plug, so a pad is attached and opened at its first use and found in pads_ afterwards. The
 * first failure sets failed_, and from then on PlugIn and Set return false for every pad.
 */
#include "engine/platform/VirtualPads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

VirtualPads::~VirtualPads() {
    // Detached from the last plugged in, so the device indexes of the others stay as they were.
    for (auto it = pads_.rbegin(); it != pads_.rend(); ++it) {
        if (it->second.joystick) SDL_JoystickClose(static_cast<SDL_Joystick*>(it->second.joystick));
        SDL_JoystickDetachVirtual(it->second.deviceIndex);
    }
}

VirtualPads::Pad* VirtualPads::Plug(int pad) {
    if (const auto it = pads_.find(pad); it != pads_.end()) return &it->second;
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // The description only points at the name, so the string has to outlive the attach call below.
    const std::string name = "Scripted pad " + std::to_string(pad);
    d.name = name.c_str();
    const int index = SDL_JoystickAttachVirtualEx(&d);
    if (index < 0) return nullptr;
    // Held open here too: a virtual joystick takes its state only while someone has it open.
    SDL_Joystick* j = SDL_JoystickOpen(index);
    if (!j) {
        // Not yet in pads_, so the destructor would never detach this one.
        SDL_JoystickDetachVirtual(index);
        return nullptr;
    }
    Log::Info("Scripted pad {} plugged in", pad);
    return &(pads_[pad] = {index, j});
}

bool VirtualPads::PlugIn(int pad) {
    if (failed_) return false;
    if (Plug(pad)) return true;
    failed_ = true;
    Log::Warn("No scripted pads: {}", SDL_GetError());
    return false;
}

bool VirtualPads::Set(int pad, const std::string& control, float v) {
    if (!PlugIn(pad)) return false;
    Pad* p = &pads_.at(pad);
    auto* j = static_cast<SDL_Joystick*>(p->joystick);
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(control.c_str());
    // Button names are tried before axis names; any nonzero v presses, and SDL answers 0 for
    // success.
    if (b != SDL_CONTROLLER_BUTTON_INVALID) return SDL_JoystickSetVirtualButton(j, b, v != 0 ? 1 : 0) == 0;
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(control.c_str());
    if (a == SDL_CONTROLLER_AXIS_INVALID) return false;
    // The clamp keeps the product within Sint16: 0.5 becomes 16384, and -2 becomes -32767.
    const float c = std::clamp(v, -1.f, 1.f);
    return SDL_JoystickSetVirtualAxis(j, a, static_cast<Sint16>(std::lround(c * 32767.f))) == 0;
}

}  // namespace engine
