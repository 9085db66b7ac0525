/*
 * Runs the game's window on SDL: makes it with an OpenGL context, turns SDL's events into the
 * engine's own and remembers the place the window had while it was an ordinary one. Init comes
 * first and must succeed before the window is used; it starts video, chooses the first place, gets
 * a context and then starts the controllers. After that PollEvents drains SDL's queue through
 * Translate, which deals with the window, keys, mouse and fingers and leaves the rest to
 * TranslatePad. Mouse and finger positions both leave in drawable pixels, whatever units SDL gave
 * them in.
 */
#include "engine/platform/Clipboard.h"
#include "engine/platform/DriverAllocations.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"

#include <glm/common.hpp>
#include <SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace engine {
namespace {

// A driver named in SDL_VIDEODRIVER counts as a display here, so that choice is not replaced by
// the offscreen one.
bool NoDisplay() {
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER");
}

class SdlWindow final : public Window {
public:
    // Undoes only what was started, so it also serves an Init that failed half way. The order
    // matters: the context goes before its window, the pads before their subsystem, and the
    // clipboard writer is taken back before video stops, since it calls into SDL's video side.
    ~SdlWindow() override {
        DriverAllocations quiet;
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
        if (padsUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoUp_) {
            SetClipboardWriter(nullptr);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    // On failure gives false with the reason in *error and leaves what was already made to the
    // destructor.
    bool Init(const WindowOptions& o, std::string* error) {
        DriverAllocations quiet;
        // dummy cannot do GL; offscreen can.
        if (!kInBrowser && NoDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // a page is its display
        // Each finger arrives once, as a touch; the mouse once, as the mouse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(error, "SDL cannot start video");
        // Noted at once, so the destructor stops video even when a later step fails.
        videoUp_ = true;
        SetClipboardWriter([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });

        const std::vector<DisplayArea> displays = Displays();
        // A size asked for wins over the remembered place, but only when both sides are positive:
        // 800x0 counts as not asked, and the remembered place is used.
        const bool asked = o.width > 0 && o.height > 0;
        const WindowStart start = PlaceFirstWindow(displays, asked ? std::nullopt : o.remembered,
                                                   asked ? std::optional(glm::ivec2(o.width, o.height)) : std::nullopt,
                                                   o.fullscreen);
        // Filled in before the window exists, so one that starts fullscreen has a size to go back
        // to. With no position given it is centred on the first display: 1280x720 on 1920x1080 at
        // (0,0) gives (320,180).
        windowed_.size = start.size;
        if (start.pos) windowed_.pos = *start.pos;
        else if (!displays.empty())
            windowed_.pos = displays.front().bounds.pos + (displays.front().bounds.size - start.size) / 2;

        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
        if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (start.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;

        if (!TryContext(o, start, flags, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3)) {
            // Copied now, because the second attempt may replace SDL's error text and both reasons
            // may be needed.
            const std::string coreError = SDL_GetError();
            if (!TryContext(o, start, flags, SDL_GL_CONTEXT_PROFILE_ES, 3, 0))
                return Fail(error, "No OpenGL 3.3 core context (" + coreError + ") nor OpenGL ES 3.0 context");
            Log::Warn("OpenGL 3.3 core refused ({}); running on OpenGL ES 3.0", coreError);
        }
        // The swap interval belongs to the current context, so this has to follow TryContext.
        SetVsync(o.vsync);
        StartPads(o.padMappings);
        if (!displays.empty()) {
            const DisplayArea& d = displays.front();
            Log::Info("Display {}x{} (usable {}x{}); window {}x{} {}{}", d.bounds.size.x, d.bounds.size.y, d.usable.size.x,
                      d.usable.size.y, start.size.x, start.size.y,
                      asked ? "as asked" : start.pos ? "where it was left" : "fitting the display",
                      start.fullscreen ? ", fullscreen" : "");
        }

        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        // glGetString may give null, from which a std::string must not be built.
        info_.version = version ? version : "";
        info_.renderer = renderer ? renderer : "";
        // Judged by what the driver reports, not by which attempt succeeded: ES version strings
        // begin with this prefix.
        info_.es = info_.version.rfind("OpenGL ES", 0) == 0;
        glGetIntegerv(GL_MAJOR_VERSION, &info_.major);
        glGetIntegerv(GL_MINOR_VERSION, &info_.minor);
        Log::Info("Window {}x{} on SDL driver {}, GL {} ({})", windowSize().x, windowSize().y,
                  SDL_GetCurrentVideoDriver(), info_.version, info_.renderer);
        return true;
    }

    // Appends to `out` without clearing it; one SDL event may add several entries or none.
    void PollEvents(std::vector<PlatformEvent>& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Translate(e, out);
    }

    void SwapBuffers() override { SDL_GL_SwapWindow(window_); }

    glm::ivec2 windowSize() const override {
        glm::ivec2 s{};
        SDL_GetWindowSize(window_, &s.x, &s.y);
        return s;
    }

    glm::ivec2 drawableSize() const override {
        glm::ivec2 s{};
        SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
        return s;
    }

    bool hasGL() const override { return context_ != nullptr; }
    GlInfo glInfo() const override { return info_; }

    bool fullscreen() const override {
        // The desktop-fullscreen value is made of two bits, one of them shared with exclusive
        // fullscreen, so the whole mask is compared; a test for non-zero would accept either.
        return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    void SetFullscreen(bool on) override {
        if (on == fullscreen()) return;
        // Must come before the switch: afterwards the window is no longer an ordinary one and its
        // old place can't be read.
        if (on) NoteWindowedPlace();
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warn("Fullscreen {} refused: {}", on ? "on" : "off", SDL_GetError());
            return;
        }
        // Not every video driver gives the window its size back.
        if (!on) SDL_SetWindowSize(window_, windowed_.size.x, windowed_.size.y);
        Log::Info("Fullscreen {}", on ? "on" : "off");
    }

    // The live place when the window is an ordinary one, otherwise the last one noted. The
    // fullscreen flag is always the present one, so a window closed in fullscreen still keeps its
    // ordinary size and position.
    std::optional<WindowPlace> place() const override {
        WindowPlace p = windowed_;
        if (const auto now = NormalPlace()) p = *now;
        p.fullscreen = fullscreen();
        return p;
    }

    void SetIcon(int size, const std::vector<std::uint8_t>& rgba) override {
        // Four bytes a pixel: size 64 needs 64 * 64 * 4 = 16384 bytes. A shorter buffer would be
        // read past its end, so any other length is ignored and the icon stays as it was.
        if (size <= 0 || rgba.size() != static_cast<size_t>(size) * static_cast<size_t>(size) * 4) return;
        // SDL copies the pixels; the surface only borrows them for the call.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), size, size, 32, size * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            Log::Warn("No window icon: {}", SDL_GetError());
            return;
        }
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    }

    // True when the driver took the request. vsyncOn() answers true only after an accepted request
    // for on.
    bool SetVsync(bool on) override {
        if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) {
            vsync_ = on;
            return true;
        }
        vsync_ = false;
        Log::Debug("Swap interval {} refused: {}", on ? 1 : 0, SDL_GetError());
        return false;
    }
    bool vsyncOn() const override { return vsync_; }
    // 0 means the rate is unknown, so a caller must not divide by it unchecked.
    double refreshRate() const override {
        SDL_DisplayMode mode{};
        return SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
    }

private:
    // Pads are a comfort: without the subsystem the game plays on with the keyboard and the mouse.
    void StartPads(const std::string& mappings) {
        // The frame loop decides what a window without the focus hears, as for the keys.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Info("No game controllers: {}", SDL_GetError());
            return;
        }
        // Set before the mappings are looked at, so the subsystem is stopped at the end whether or
        // not they load.
        padsUp_ = true;
        std::error_code ec;
        // No mappings file is an ordinary case, passed over without a log line.
        if (mappings.empty() || !std::filesystem::is_regular_file(mappings, ec)) return;
        const int n = SDL_GameControllerAddMappingsFromFile(mappings.c_str());
        if (n < 0) Log::Warn("Game-controller mappings in {} not read: {}", mappings, SDL_GetError());
        else Log::Info("{} game-controller mappings added from {}", n, mappings);
    }

    static int PadDevice(SDL_JoystickID id) { return static_cast<int>(id) + 1; }  // the keyboard is 0

    void TranslatePad(const SDL_Event& e, std::vector<PlatformEvent>& out) {
        using T = PlatformEventType;
        switch (e.type) {
            case SDL_CONTROLLERDEVICEADDED:
                // In this event `which` is a device index, while in the other controller events it
                // is the instance id. The pad is therefore opened first and then asked for its id,
                // the key of pads_.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                    // SDL can announce a pad that is already open. Opening it again only adds a
                    // reference to the same controller, and this close gives that one back; the
                    // pad in pads_ stays open.
                    if (pads_.count(id)) SDL_GameControllerClose(pad);
                    else {
                        pads_[id] = pad;
                        Log::Info("Game controller {} plugged in: {}", PadDevice(id), SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // A pad that was never opened has no entry here, and its removal sends nothing.
                if (const auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                    SDL_GameControllerClose(it->second);
                    pads_.erase(it);
                    out.push_back(PlatformEvent::Control(T::PadRemoved, "", PadDevice(e.cdevice.which)));
                    Log::Info("Game controller {} unplugged", PadDevice(e.cdevice.which));
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
                if (!name) break;
                // Names come from SDL, so the A button is "pad:a"; the prefix keeps them apart
                // from the keyboard's "key:" names.
                out.push_back(PlatformEvent::Control(e.type == SDL_CONTROLLERBUTTONDOWN ? T::ControlDown : T::ControlUp,
                                                     std::string("pad:") + name, PadDevice(e.cbutton.which)));
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
                if (!name) break;
                // SDL's axes run from -32768 to 32767, so the lowest value would give slightly
                // less than -1 without the clamp.
                const float v = glm::clamp(static_cast<float>(e.caxis.value) / 32767.f, -1.f, 1.f);
                out.push_back(PlatformEvent::Control(T::ControlAxis, std::string("pad:") + name, PadDevice(e.caxis.which), v));
                break;
            }
            default: break;
        }
    }

    // Reads SDL's last error, so it must be called before another SDL call can change it. Always
    // gives false, for callers to return directly; `error` may be null.
    static bool Fail(std::string* error, const std::string& what) {
        const std::string m = what + ": " + SDL_GetError();
        Log::Error("{}", m);
        if (error) *error = m;
        return false;
    }

    static std::vector<DisplayArea> Displays() {
        std::vector<DisplayArea> out;
        const int n = SDL_GetNumVideoDisplays();
        for (int i = 0; i < n; ++i) {
            SDL_Rect b{}, u{};
            // A display that can't be measured is left out, so a position in the result is not
            // always SDL's display index.
            if (SDL_GetDisplayBounds(i, &b) != 0) continue;
            // Without a usable area (the part free of panels) the whole display stands in for it.
            if (SDL_GetDisplayUsableBounds(i, &u) != 0) u = b;
            out.push_back({{{b.x, b.y}, {b.w, b.h}}, {{u.x, u.y}, {u.w, u.h}}});
        }
        return out;
    }

    // The window's place while it is an ordinary window (not fullscreen, maximised or minimised).
    std::optional<WindowPlace> NormalPlace() const {
        const Uint32 f = SDL_GetWindowFlags(window_);
        // The fullscreen bit tested here is set in both kinds of fullscreen.
        if (f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return std::nullopt;
        WindowPlace p;
        SDL_GetWindowPosition(window_, &p.pos.x, &p.pos.y);
        SDL_GetWindowSize(window_, &p.size.x, &p.size.y);
        // A new window is placed by its frame's corner, SDL reports the inside's: the frame's
        // corner is kept, so the window does not creep down by its title bar each start.
        int top = 0, left = 0;
        // With the inside at (100,130), a left border of 4 and a title bar of 30, the place kept
        // is (96,100). Where the borders can't be had, the position stays as SDL reported it.
        if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) p.pos -= glm::ivec2(left, top);
        return p;
    }
    // While the window is maximised, minimised or fullscreen the earlier place stays, so there is
    // always an ordinary one to return to.
    void NoteWindowedPlace() {
        if (const auto p = NormalPlace()) windowed_ = *p;
    }

    // Makes a window and a context of the given profile and version, first removing those of an
    // earlier attempt. The attributes are set before the window is created because SDL chooses the
    // window's pixel format from them; that is why each attempt needs a new window. On false,
    // SDL_GetError holds the reason, and a window already made is left for the next attempt or the
    // destructor.
    bool TryContext(const WindowOptions& o, const WindowStart& start, Uint32 flags, int profile, int major, int minor) {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        const int x = start.pos ? start.pos->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        const int y = start.pos ? start.pos->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        window_ = SDL_CreateWindow(o.title.c_str(), x, y, start.size.x, start.size.y, flags);
        if (!window_) return false;
        context_ = SDL_GL_CreateContext(window_);
        return context_ && SDL_GL_MakeCurrent(window_, context_) == 0;
    }

    // Mouse events come in window points, which are larger than pixels on a high-DPI display: with
    // a window of 800x600 and a drawable of 1600x1200, (100,50) becomes (200,100). The lower bound
    // of 1 keeps a window of no size from dividing by zero.
    glm::vec2 FromWindowPoints(int x, int y) const {
        const glm::vec2 scale = glm::vec2(drawableSize()) / glm::max(glm::vec2(windowSize()), glm::vec2(1));
        return {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
    }

    // Gives a finger a small pointer number that lasts while it is down. New fingers get the
    // lowest free number from 1, since 0 is the mouse: with 1 and 3 taken, the next is 2. An
    // unknown finger gives -1 unless `allocate` is set.
    int FingerId(SDL_FingerID finger, bool allocate) {
        if (const auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
        if (!allocate) return -1;
        int id = 1;
        // Starts over after each clash, because the map is ordered by SDL's ids and an entry
        // already passed may hold the next number.
        for (bool taken = true; taken; ) {
            taken = false;
            for (const auto& [f, used] : fingers_) if (used == id) { taken = true; ++id; break; }
        }
        fingers_[finger] = id;
        return id;
    }

    // The keys the screens answer; Ctrl+V pastes the clipboard as typed text.
    static void PassKey(SDL_Keycode k, Uint16 mod, std::vector<PlatformEvent>& out) {
        using K = PlatformKey;
        // The GUI key (Command on a Mac) counts as Ctrl, so shortcuts work with either.
        const bool ctrl = (mod & (KMOD_CTRL | KMOD_GUI)) != 0, shift = (mod & KMOD_SHIFT) != 0;
        if (ctrl && k == SDLK_v) {
            // SDL allocates this text, so it goes back through SDL_free even when it is empty and
            // sends nothing.
            if (char* clip = SDL_GetClipboardText()) {
                if (*clip) out.push_back(PlatformEvent::OfText(clip));
                SDL_free(clip);
            }
            return;
        }
        static const std::pair<SDL_Keycode, K> kKeys[] = {
            {SDLK_z, K::Z},           {SDLK_y, K::Y},           {SDLK_c, K::C},           {SDLK_BACKSPACE, K::Backspace},
            {SDLK_RETURN, K::Return}, {SDLK_KP_ENTER, K::Return}, {SDLK_PAGEUP, K::PageUp}, {SDLK_PAGEDOWN, K::PageDown},
            {SDLK_HOME, K::Home},     {SDLK_END, K::End}};
        // Nothing is sent with Alt held, which leaves Alt+Enter to the fullscreen switch in
        // Translate.
        for (const auto& [sdl, key] : kKeys)
            if (k == sdl && (mod & KMOD_ALT) == 0) out.push_back(PlatformEvent::OfKey(key, ctrl, shift));
    }

    // Turns one SDL event into platform events, added in the order they are to be seen. A key
    // press can give more than one: Ctrl+Z sends the key Z with ctrl set and then the control
    // "key:Z".
    void Translate(const SDL_Event& e, std::vector<PlatformEvent>& out) {
        using T = PlatformEventType;
        switch (e.type) {
            case SDL_QUIT: out.push_back(PlatformEvent::Of(T::Quit)); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back(PlatformEvent::Of(T::FocusLost)); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(PlatformEvent::Of(T::FocusGained)); break;
                    case SDL_WINDOWEVENT_MINIMIZED: out.push_back(PlatformEvent::Of(T::Minimized)); break;
                    case SDL_WINDOWEVENT_RESTORED: out.push_back(PlatformEvent::Of(T::Restored)); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        NoteWindowedPlace();
                        // Asks for the drawable size rather than using the event's numbers, which
                        // are in window points.
                        out.push_back(PlatformEvent::Resize(drawableSize()));
                        break;
                    case SDL_WINDOWEVENT_MOVED: NoteWindowedPlace(); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode k = e.key.keysym.sym;
                // Comes before the repeat check, so a held Backspace or Page Down keeps acting.
                // Back, the fullscreen switch and the controls below answer the first press only.
                PassKey(k, e.key.keysym.mod, out);
                if (e.key.repeat) break;
                if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) out.push_back(PlatformEvent::Of(T::Back));
                if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))) {
                    SetFullscreen(!fullscreen());
                    break;  // the window's own keys press nothing in the game
                }
                if (const std::string name = KeyName(k); !name.empty()) out.push_back(PlatformEvent::Control(T::ControlDown, name, 0));
                break;
            }
            case SDL_KEYUP:
                if (const std::string name = KeyName(e.key.keysym.sym); !name.empty())
                    out.push_back(PlatformEvent::Control(T::ControlUp, name, 0));
                break;
            case SDL_TEXTINPUT: out.push_back(PlatformEvent::OfText(e.text.text)); break;
            case SDL_MOUSEWHEEL: {
                const float steps = static_cast<float>(e.wheel.y);
                // With reversed ("natural") scrolling SDL reports the opposite sign; turning it
                // back makes a step mean the same on every desktop.
                out.push_back(PlatformEvent::OfWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps));
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Only the left button acts as a pointer. A mouse event SDL made from a touch is
                // dropped, as the finger events already carry it.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                out.push_back(PlatformEvent::Pointer(e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, 0,
                                                     FromWindowPoints(e.button.x, e.button.y),
                                                     e.type == SDL_MOUSEBUTTONDOWN));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                out.push_back(PlatformEvent::Pointer(T::PointerMove, 0, FromWindowPoints(e.motion.x, e.motion.y),
                                                     (e.motion.state & SDL_BUTTON_LMASK) != 0));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a press may claim a number; a move or a release has to belong to a finger
                // already known.
                const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;  // a finger that went down before the window saw it
                const glm::vec2 d(drawableSize());
                // Finger positions are fractions of the window: 0.5 across a drawable 1920 wide is
                // 960.
                const glm::vec2 p{e.tfinger.x * d.x, e.tfinger.y * d.y};
                const T type = e.type == SDL_FINGERDOWN ? T::PointerDown : e.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove;
                out.push_back(PlatformEvent::Pointer(type, id, p, e.type != SDL_FINGERUP));
                // Released after the event is built, so the up carries the same number as its
                // down; the next finger may then take it.
                if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
                break;
            }
            default: TranslatePad(e, out); break;
        }
    }

    // Empty for a key SDL has no name for, and then no control event is sent. The name comes from
    // the key code, so it follows the keyboard layout and not the key's position.
    static std::string KeyName(SDL_Keycode k) {
        const char* n = SDL_GetKeyName(k);
        return n && *n ? std::string("key:") + n : std::string();
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
    bool videoUp_ = false;
    GlInfo info_;
    WindowPlace windowed_;  // the last place as an ordinary window
    // Fingers now down, each with the pointer number it was given.
    std::map<SDL_FingerID, int> fingers_;
    bool padsUp_ = false;
    // Open controllers by instance id. The handles are owned here: each is closed when its pad is
    // unplugged, or by the destructor.
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace

// Has to run before the window is created, because SDL reads these variables when it starts video.
// The final 0 keeps a value already in the environment.
void SetWindowAppId(const std::string& appId) {
    setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
}

// Null when Init fails, with the reason in *error if one was given; dropping the half-made window
// then undoes the steps that had succeeded.
std::unique_ptr<Window> CreateSdlWindow(const WindowOptions& options, std::string* error) {
    auto w = std::make_unique<SdlWindow>();
    if (!w->Init(options, error)) return nullptr;
    return w;
}

}  // namespace engine
