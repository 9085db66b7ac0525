#pragma once
// The game's window, its GL context and its input, behind one interface so that everything above
// can also run headless.
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/WindowPlace.h"

namespace engine {

// Back: the Escape key on a desktop, the system back button on a phone.
// Control*: a key or a pad's button or axis ("key:Left", "pad:a", "pad:leftx"); PadRemoved: a pad
// unplugged (whatever it held is let go). Key, Text, Wheel: the editing keys with their
// modifiers, text typed or pasted, and the mouse wheel, for the screens that edit.
enum class PlatformEventType { PointerDown, PointerMove, PointerUp, FocusLost, FocusGained, Minimized, Restored, Resized, Back, Quit,
                               ControlDown, ControlUp, ControlAxis, PadRemoved, Key, Text, Wheel };

// The keys passed on (in engine::Key's order, which the game loop maps them to).
enum class PlatformKey { Z, Y, C, Backspace, Return, PageUp, PageDown, Home, End };

struct PlatformEvent {
    PlatformEventType type = PlatformEventType::Quit;
    int pointerId = 0;        // the mouse is 0, touch fingers are 1, 2, ... while they are down
    glm::vec2 position{};     // drawable pixels, origin at the top left
    bool pressed = false;     // PointerMove: the pointer is down (a drag)
    glm::ivec2 size{};        // Resized: the new drawable size
    std::string control;      // Control*: the control's name
    float value = 0;          // ControlAxis: -1 ... 1 (a trigger 0 ... 1)
    int device = 0;           // Control*, PadRemoved: the keyboard 0, each pad its own number
    PlatformKey key = PlatformKey::Return;  // Key: which, and with Ctrl (or Cmd) and Shift
    bool ctrl = false, shift = false;
    std::string text;         // Text: typed or pasted (UTF-8)
    float wheel = 0;          // Wheel: steps, positive away from the user

    static PlatformEvent Pointer(PlatformEventType type, int id, glm::vec2 position, bool pressed = true) {
        PlatformEvent e;
        e.type = type;
        e.pointerId = id;
        e.position = position;
        e.pressed = pressed;
        return e;
    }
    static PlatformEvent Of(PlatformEventType type) {
        PlatformEvent e;
        e.type = type;
        return e;
    }
    static PlatformEvent Control(PlatformEventType type, std::string control, int device, float value = 0) {
        PlatformEvent e;
        e.type = type;
        e.control = std::move(control);
        e.device = device;
        e.value = value;
        return e;
    }
    static PlatformEvent OfKey(PlatformKey key, bool ctrl, bool shift) {
        PlatformEvent e;
        e.type = PlatformEventType::Key;
        e.key = key;
        e.ctrl = ctrl;
        e.shift = shift;
        return e;
    }
    static PlatformEvent OfText(std::string text) {
        PlatformEvent e;
        e.type = PlatformEventType::Text;
        e.text = std::move(text);
        return e;
    }
    static PlatformEvent OfWheel(float steps) {
        PlatformEvent e;
        e.type = PlatformEventType::Wheel;
        e.wheel = steps;
        return e;
    }
    static PlatformEvent Resize(glm::ivec2 size) {
        PlatformEvent e;
        e.type = PlatformEventType::Resized;
        e.size = size;
        return e;
    }
};

struct GlInfo {
    bool es = false;  // an OpenGL ES context (the fallback) rather than desktop core
    int major = 0;
    int minor = 0;
    std::string version;   // GL_VERSION
    std::string renderer;  // GL_RENDERER
};

class Window {
public:
    virtual ~Window() = default;
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;  // appends what arrived since the last call
    virtual void SwapBuffers() = 0;
    virtual glm::ivec2 windowSize() const = 0;
    virtual glm::ivec2 drawableSize() const = 0;
    virtual bool hasGL() const = 0;
    virtual GlInfo glInfo() const { return {}; }
    virtual bool SetVsync(bool) { return false; }
    virtual bool vsyncOn() const { return false; }    // the swap waits for the display (as far as the driver says)
    virtual double refreshRate() const { return 0; }  // the display's frames a second; 0 unknown
    // Desktop fullscreen (the display's own mode, no mode switch); F11 and Alt+Enter toggle it.
    virtual bool fullscreen() const { return false; }
    virtual void SetFullscreen(bool) {}
    // Where the window stands when not fullscreen, and whether it is: what the next start reopens.
    virtual std::optional<WindowPlace> place() const { return std::nullopt; }
    // The picture docks and task bars show for the window (straight RGBA, size x size).
    virtual void SetIcon(int /*size*/, const std::vector<std::uint8_t>& /*rgba*/) {}
};

// No SDL and no GL: tests push the input.
class HeadlessWindow final : public Window {
public:
    explicit HeadlessWindow(glm::ivec2 size) : size_(size) {}

    void PushEvent(const PlatformEvent& e) { queue_.push_back(e); }
    void Resize(glm::ivec2 size) {
        size_ = size;
        PushEvent(PlatformEvent::Resize(size));
    }

    void PollEvents(std::vector<PlatformEvent>& out) override;
    void SwapBuffers() override {}
    glm::ivec2 windowSize() const override { return size_; }
    glm::ivec2 drawableSize() const override { return size_; }
    bool hasGL() const override { return false; }
    bool vsyncOn() const override { return vsync; }
    bool SetVsync(bool on) override { return vsync = on && !refusesVsync; }
    double refreshRate() const override { return refreshHz; }

    bool vsync = false;    // what a test makes the display grant
    bool refusesVsync = false;  // SetVsync(true) fails, as on a driver without a swap interval
    double refreshHz = 0;

private:
    glm::ivec2 size_;
    std::vector<PlatformEvent> queue_;
};

struct WindowOptions {
    std::string title = "Gulliver";
    int width = 540;   // 0 (both): the remembered window, else a window that fits the display
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;
    bool highDpi = true;
    bool vsync = true;
    std::optional<WindowPlace> remembered;  // the last start's window, used with a size of 0
    std::string padMappings;  // a file of game-controller mappings added to SDL's own; empty or absent: none
};

// Names the windows' class (X11) and app id (Wayland), by which docks match a window to its
// desktop entry and so to its icon. SDL reads it from the environment: call it before any thread
// starts, and before the first window. A name the user set in the environment stays.
void SetWindowAppId(const std::string& appId);

// SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 when core is refused), made current.
// Without a display it uses SDL's offscreen driver. Null with the reason in *error on failure.
std::unique_ptr<Window> CreateSdlWindow(const WindowOptions& options, std::string* error = nullptr);

std::unique_ptr<HeadlessWindow> CreateHeadlessWindow(int width, int height);

}  // namespace engine
