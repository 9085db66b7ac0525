// The same renderer on an OpenGL ES 3.0 context, the fallback where desktop core is refused.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/DriverAllocations.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Themes.h"
#include "tests/support/RequireGl.h"

namespace engine {
namespace {


TEST(GlEs, ShadersBuildAndDrawOnAnEs3Context) {
    DriverAllocations driver;
    // Remembers the context that is current now, because making the ES one current displaces it;
    // the last line puts it back.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    // With no display and no driver chosen in the environment, SDL is asked to render offscreen.
    // The hint has to be set before the video subsystem starts.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // SDL reads these attributes when it creates the window and the context, so they come before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("es", 0, 0, 90, 160, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GV_NO_GL("no OpenGL ES 3 context: " << SDL_GetError());
    }
    SDL_GL_MakeCurrent(window, context);
    {
        // The renderer and the engine live in this inner block so that they are destroyed while
        // the ES context still exists.
        std::string error;
        auto gl = CreateGlRenderer(&error);
        ASSERT_TRUE(gl) << error;
        Screen::Set(90, 160);
        Engine e;
        e.SetSystem(SystemSlot::Render, gl.get());
        RenderSettings::skybox = themes::Sky(3);
        NewObject("Cube")->AddComponent<MeshRenderer>(meshes::Box(), MakeMaterial("red", {1, 0, 0, 1}, true));
        gl->SetView(View::LookAt({0, 0, -4}, {0, 0, 0}));
        e.Step(1.0 / 60.0);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(gl->ReadPixels(px, w, h));
        // Four bytes per pixel, rows packed without gaps: in a 90 x 160 image the middle starts at
        // (80 * 90 + 45) * 4 = 28980.
        const std::uint8_t* mid = &px[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
        // The cube is unlit pure red and stands at the point looked at, so exact bytes can be
        // expected.
        EXPECT_EQ(mid[0], 255);
        EXPECT_EQ(mid[1], 0);
        EXPECT_EQ(mid[2], 0);
        // The engine was given a plain pointer, so its slot is emptied before the renderer goes.
        e.SetSystem(SystemSlot::Render, nullptr);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (previousContext) SDL_GL_MakeCurrent(previousWindow, previousContext);
}

}  // namespace
}  // namespace engine
