#include "engine/platform/DriverAllocations.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"

#include <glm/common.hpp>
#include <SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <map>

namespace engine {
namespace {

bool NoDisplay() {
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER");
}

class SdlWindow final : public Window {
public:
    ~SdlWindow() override {
        DriverAllocations quiet;
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Init(const WindowOptions& o, std::string* error) {
        DriverAllocations quiet;
        // dummy cannot do GL; offscreen can.
        if (NoDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Each finger arrives once, as a touch; the mouse once, as the mouse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(error, "SDL cannot start video");
        videoUp_ = true;

        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
        if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;

        if (!TryContext(o, flags, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3)) {
            const std::string coreError = SDL_GetError();
            if (!TryContext(o, flags, SDL_GL_CONTEXT_PROFILE_ES, 3, 0))
                return Fail(error, "No OpenGL 3.3 core context (" + coreError + ") nor OpenGL ES 3.0 context");
            Log::Warn("OpenGL 3.3 core refused ({}); running on OpenGL ES 3.0", coreError);
        }
        SetVsync(o.vsync);

        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        info_.version = version ? version : "";
        info_.renderer = renderer ? renderer : "";
        info_.es = info_.version.rfind("OpenGL ES", 0) == 0;
        glGetIntegerv(GL_MAJOR_VERSION, &info_.major);
        glGetIntegerv(GL_MINOR_VERSION, &info_.minor);
        Log::Info("Window {}x{} on SDL driver {}, GL {} ({})", windowSize().x, windowSize().y,
                  SDL_GetCurrentVideoDriver(), info_.version, info_.renderer);
        return true;
    }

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
    double refreshRate() const override {
        SDL_DisplayMode mode{};
        return SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
    }

private:
    static bool Fail(std::string* error, const std::string& what) {
        const std::string m = what + ": " + SDL_GetError();
        Log::Error("{}", m);
        if (error) *error = m;
        return false;
    }

    bool TryContext(const WindowOptions& o, Uint32 flags, int profile, int major, int minor) {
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
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
        if (!window_) return false;
        context_ = SDL_GL_CreateContext(window_);
        return context_ && SDL_GL_MakeCurrent(window_, context_) == 0;
    }

    glm::vec2 FromWindowPoints(int x, int y) const {
        const glm::vec2 scale = glm::vec2(drawableSize()) / glm::max(glm::vec2(windowSize()), glm::vec2(1));
        return {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
    }

    int FingerId(SDL_FingerID finger, bool allocate) {
        if (const auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
        if (!allocate) return -1;
        int id = 1;
        for (bool taken = true; taken; ) {
            taken = false;
            for (const auto& [f, used] : fingers_) if (used == id) { taken = true; ++id; break; }
        }
        fingers_[finger] = id;
        return id;
    }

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
                    case SDL_WINDOWEVENT_SIZE_CHANGED: out.push_back(PlatformEvent::Resize(drawableSize())); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    out.push_back(PlatformEvent::Of(T::Back));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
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
                const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;  // a finger that went down before the window saw it
                const glm::vec2 d(drawableSize());
                const glm::vec2 p{e.tfinger.x * d.x, e.tfinger.y * d.y};
                const T type = e.type == SDL_FINGERDOWN ? T::PointerDown : e.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove;
                out.push_back(PlatformEvent::Pointer(type, id, p, e.type != SDL_FINGERUP));
                if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
                break;
            }
            default: break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
    bool videoUp_ = false;
    GlInfo info_;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace

std::unique_ptr<Window> CreateSdlWindow(const WindowOptions& options, std::string* error) {
    auto w = std::make_unique<SdlWindow>();
    if (!w->Init(options, error)) return nullptr;
    return w;
}

}  // namespace engine
