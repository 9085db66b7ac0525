// A frame of the longest shipped level (the longest road, from its first tile to its last), with
// the occlusion culler on and off: the camera is carried along the whole road, a new place each
// frame, so the culler tests every frame as it does in a run. Game time stands still, so only
// the frame's own work is measured: the components' updates, the culler's test, the UI and the
// drawing. Counters: draw calls and triangles per frame, the GPU time of the frame's GL work
// (a timer query) and, on the null renderer, the CPU time of gathering the frame alone.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <memory>
#include <vector>

#include "bench/OffscreenGl.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/host/Host.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Window.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OcclusionCulledRenderer.h"
#include "engine/render/OcclusionCuller.h"
#include "engine/render/Renderer.h"
#include "game/data/DataUseInGame.h"
#include "game/levels/LevelFile.h"
#include "game/levels/RoadLayout.h"
#include "game/play/LevelOverride.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/Scenes.h"

namespace {

// The shipped file with the longest road, and that length.
std::pair<int, float> LongestLevel(std::vector<gulliver::Road>* entries) {
    int best = 0;
    float longest = -1;
    for (int f = 1; f <= gulliver::kLevelFileCount; ++f) {
        const auto text = engine::Resources::LoadText(gulliver::LevelFileName(f));
        if (!text) continue;
        gulliver::LevelFile file = gulliver::ParseLevelFile(gulliver::LevelFileName(f), *text);
        if (!file.ok()) continue;
        const float length = gulliver::RoadEnd(file.list) - gulliver::kRoadStart;
        if (length > longest) {
            longest = length;
            best = f;
            *entries = file.list;
        }
    }
    return {best, longest};
}

// The play scene on the longest level, its camera taken off the brain and carried along.
class LongestLevelScene {
public:
    explicit LongestLevelScene(engine::Renderer* renderer) {
        std::vector<gulliver::Road> entries;
        std::tie(file_, length_) = LongestLevel(&entries);
        engine::Prefs::Bind(store_.get());
        gulliver::DataUseInGame::gameData = {};
        gulliver::DataUseInGame::SaveData();
        gulliver::LevelOverride::Set(entries);
        host_ = std::make_unique<engine::Host>(engine::HostOptions{.engine = {}, .renderer = renderer});
        gulliver::RegisterScenes(host_->engine());
        host_->engine().LoadSceneNow(gulliver::kGamePlayScene);
        for (int i = 0; i < 30; ++i) host_->engine().Step(1.0 / 60);  // built, the camera in place
        engine::Engine& e = host_->engine();
        e.timeScale(0);
        camera_ = engine::Camera::main();
        e.FindObjectOfType<engine::CameraBrain>()->enabled(false);
        start_ = camera_->transform().position();
    }
    ~LongestLevelScene() {
        host_.reset();
        gulliver::LevelOverride::Clear();
        engine::Prefs::Bind(nullptr);
    }
    void Culling(bool on) { engine::OcclusionCuller::Instance()->enabled(on); }
    // The next of 64 places along the road, then one frame.
    void Frame() {
        const float z = length_ * static_cast<float>(step_++ % 64) / 64.f;
        camera_->transform().position(start_ + glm::vec3(0, 0, z));
        host_->engine().Step(1.0 / 60);
    }
    int file() const { return file_; }

private:
    std::unique_ptr<engine::PrefsStore> store_ = engine::PrefsStore::InMemory();
    std::unique_ptr<engine::Host> host_;
    engine::Camera* camera_ = nullptr;
    glm::vec3 start_{0.f};
    int file_ = 0;
    float length_ = 0;
    int step_ = 0;
};

void Counters(benchmark::State& state, const engine::RenderStats& total, int frames, int file) {
    const double n = frames > 0 ? frames : 1;
    state.counters["draw_calls"] = total.drawCalls / n;
    state.counters["triangles"] = static_cast<double>(total.triangles) / n;
    state.counters["objects_drawn"] = total.instances / n;
    state.counters["level_file"] = file;
}

void Add(engine::RenderStats& total, const engine::RenderStats& s) {
    total.drawCalls += s.drawCalls;
    total.triangles += s.triangles;
    total.instances += s.instances;
}

// The whole frame drawn offscreen by the GL renderer (software GL on a machine without a GPU).
void BM_LongestLevelGlFrame(benchmark::State& state) {
    auto [window, gl, error] = benchgl::OpenOffscreenGl();
    if (!gl) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    engine::Screen::Set(window->drawableSize().x, window->drawableSize().y);
    {
        LongestLevelScene scene(gl.get());
        scene.Culling(state.range(0) != 0);
        for (int i = 0; i < 64; ++i) scene.Frame();  // every place seen once: the GPU copies are made
        GLuint query = 0;
        glGenQueries(1, &query);
        engine::RenderStats total;
        double gpuNs = 0;
        int frames = 0;
        for (auto _ : state) {
            glBeginQuery(GL_TIME_ELAPSED, query);
            scene.Frame();
            glEndQuery(GL_TIME_ELAPSED);
            glFinish();
            window->SwapBuffers();
            GLuint64 ns = 0;
            glGetQueryObjectui64v(query, GL_QUERY_RESULT, &ns);
            gpuNs += static_cast<double>(ns);
            Add(total, gl->stats());
            ++frames;
        }
        glDeleteQueries(1, &query);
        Counters(state, total, frames, scene.file());
        state.counters["gpu_ms"] = gpuNs / 1e6 / (frames > 0 ? frames : 1);
    }
    gl.reset();
}
// Whole turns along the road, so both sides see the same places.
BENCHMARK(BM_LongestLevelGlFrame)->ArgName("culler")->Arg(0)->Arg(1)->Iterations(64 * 10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame on the null renderer: the components, the culler and the gathering of the frame,
// without drawing it; and the gathering alone.
void BM_LongestLevelCpuFrame(benchmark::State& state) {
    engine::Screen::Set(540, 960);
    auto null = engine::CreateNullRenderer();
    LongestLevelScene scene(null.get());
    scene.Culling(state.range(0) != 0);
    for (int i = 0; i < 64; ++i) scene.Frame();
    engine::RenderStats total;
    int frames = 0;
    double gatherNs = 0;
    for (auto _ : state) {
        scene.Frame();
        const auto t0 = std::chrono::steady_clock::now();
        null->Render();  // the same frame gathered again, timed alone
        gatherNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        Add(total, null->stats());
        ++frames;
    }
    Counters(state, total, frames, scene.file());
    state.counters["gather_ms"] = gatherNs / 1e6 / (frames > 0 ? frames : 1);
    // The level's renderers that carry a culled renderer, and how many of them are on now.
    int pieces = 0, on = 0;
    for (const engine::OcclusionCulledRenderer* c : engine::OcclusionCuller::Instance()->culledRenderers)
        for (const auto& r : c->renderers)
            if (r) ++pieces, on += r->enabled() ? 1 : 0;
    state.counters["level_renderers"] = pieces;
    state.counters["level_renderers_on"] = on;
}
BENCHMARK(BM_LongestLevelCpuFrame)->ArgName("culler")->Arg(0)->Arg(1)->Iterations(64 * 300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
