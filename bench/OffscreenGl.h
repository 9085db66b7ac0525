#pragma once
// The offscreen window and GL renderer the drawing benchmarks measure with (vsync off, one pixel
// a point), or why there is none.
#include <memory>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace benchgl {

struct OffscreenGl {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> gl;  // null: no GL (error says why)
    std::string error;
};

inline OffscreenGl OpenOffscreenGl() {
    engine::WindowOptions o;
    o.vsync = false;
    o.highDpi = false;
    OffscreenGl g;
    g.window = engine::CreateSdlWindow(o, &g.error);
    if (g.window) g.gl = engine::CreateGlRenderer(&g.error);
    return g;
}

}  // namespace benchgl
