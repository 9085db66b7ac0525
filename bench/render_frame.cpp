// One frame of a road-like scene of about 20k triangles at 540 x 960: drawn offscreen by the GL
// renderer (software GL here), and gathered only (the CPU part) by the null renderer.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "bench/OffscreenGl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Themes.h"

namespace {

using namespace engine;

// Needs a live Engine, since NewObject is given none. The renderer passed in receives only the
// view; the sky goes into the shared RenderSettings.
void BuildScene(Renderer& r) {
    RenderSettings::skybox = themes::Sky(2);
    NewObject("Sun")->AddComponent<Light>()->transform().rotation(Euler(50, -30, 0));
    const auto box = meshes::Box();
    const auto rounded = meshes::RoundedBox({1, 1, 1}, 0.15f, 2);
    const auto ball = meshes::Sphere(0.5f, 12, 8);
    const auto capsule = meshes::Capsule(0.5f, 2.f, 12, 3);
    const MaterialPtr mats[] = {MakeMaterial("a", {1, 0.4f, 0.3f, 1}), MakeMaterial("b", {0.3f, 0.6f, 1, 1}),
                                MakeMaterial("c", {1, 0.85f, 0.2f, 1}), MakeMaterial("d", {0.4f, 0.85f, 0.4f, 1})};
    auto add = [](const MeshPtr& m, const MaterialPtr& mat, glm::vec3 p, glm::vec3 s) {
        GameObject* go = NewObject("Piece");
        go->transform().position(p);
        go->transform().localScale(s);
        go->AddComponent<MeshRenderer>(m, mat);
    };
    // The spacing of 6 equals the length scale, so the tiles follow one another without gaps, with
    // centres from z = -10 to 344.
    for (int t = 0; t < 60; ++t) add(box, themes::Road(2), {0, -0.6f, -10.f + 6.f * t}, {8, 1.2f, 6});
    // Adds 120 pieces in 40 rows. Boxes and balls step across three lanes in opposite directions,
    // capsules alternate sides, and the shifted material index gives the three pieces of a row
    // different colours.
    for (int i = 0; i < 40; ++i) {
        const float z = 4.f + 3.f * i;
        add(rounded, mats[i % 4], {-2.5f + (i % 3) * 2.5f, 0.5f, z}, glm::vec3(1.f));
        add(ball, mats[(i + 1) % 4], {2.5f - (i % 3) * 2.5f, 0.5f, z + 1.5f}, glm::vec3(0.8f));
        add(capsule, mats[(i + 2) % 4], {(i % 2 ? 1.f : -1.f) * 3.2f, 1.f, z + 0.7f}, glm::vec3(1.f));
    }
    auto* fx = NewObject("Confetti")->AddComponent<ParticleSystem>();
    particles::Confetti(*fx);
    fx->transform().position({0, 0.5f, 20});
    // Set after the preset so that looping holds whatever the preset chose; the confetti must
    // outlast both the warm-up and the timed frames.
    fx->loop = true;
    fx->Play();
    r.SetView(View::LookAt({0, 8, -8}, {0, 1.5f, 8}, 60.f));
}

void Report(benchmark::State& state, const Renderer& r) {
    state.counters["triangles"] = static_cast<double>(r.stats().triangles);
    state.counters["drawn_objects"] = r.stats().instances;
    state.counters["batches"] = r.stats().batches;
    state.counters["particles"] = r.stats().particles;
}

void BM_GlFrame(benchmark::State& state) {
    auto [window, gl, error] = benchgl::OpenOffscreenGl();
    if (!gl) {
        // A null renderer is the sign of failure, and the benchmark must leave before anything
        // uses the window.
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    Screen::Set(window->drawableSize().x, window->drawableSize().y);
    {
        Engine e;
        // The engine gets a raw pointer, so the slot is cleared before the engine ends, and the
        // renderer is released only after that.
        e.SetSystem(SystemSlot::Render, gl.get());
        BuildScene(*gl);
        for (int i = 0; i < 120; ++i) e.Step(1.0 / 60.0);  // confetti at its fullest, GPU copies made
        // The engine is not stepped here, so every iteration draws the same moment, 2 seconds into
        // the scene.
        for (auto _ : state) {
            gl->Render();
            // GL calls may only queue work; waiting here charges the whole drawing to this frame.
            glFinish();
            window->SwapBuffers();
        }
        Report(state, *gl);
        e.SetSystem(SystemSlot::Render, nullptr);
    }
    gl.reset();
}
// Wall time is used because software GL can draw on other threads, whose work the main thread's
// CPU time would miss.
BENCHMARK(BM_GlFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NullFrame(benchmark::State& state) {
    Screen::Set(540, 960);
    auto null = CreateNullRenderer();
    // Declared after the renderer, so the engine is destroyed first.
    Engine e;
    e.SetSystem(SystemSlot::Render, null.get());
    BuildScene(*null);
    for (int i = 0; i < 120; ++i) e.Step(1.0 / 60.0);
    for (auto _ : state) null->Render();
    Report(state, *null);
    e.SetSystem(SystemSlot::Render, nullptr);
}
BENCHMARK(BM_NullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
