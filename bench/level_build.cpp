// Building the largest shipped level (Level_30: a race, 61 tiles, every piece twice): the play
// scene's objects made, then its first frame, in which the controller lays the road and places
// every copy.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/host/Host.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "game/data/DataUseInGame.h"
#include "game/levels/LevelFile.h"
#include "game/play/LevelOverride.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/Scenes.h"

namespace {

void BM_BuildLargestLevel(benchmark::State& state) {
    auto store = engine::PrefsStore::InMemory();
    engine::Prefs::Bind(store.get());
    gulliver::DataUseInGame::gameData = {};
    gulliver::DataUseInGame::gameData.userLevel = 30;
    gulliver::DataUseInGame::SaveData();
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto host = std::make_unique<engine::Host>(engine::HostOptions{.engine = {}, .draw = false});
            engine::Engine& e = host->engine();
            gulliver::RegisterScenes(e);
            state.ResumeTiming();
            e.LoadSceneNow(gulliver::kGamePlayScene);
            e.Step(1.0 / 60);  // shorter than a physics step: only the starts and the build
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    engine::Prefs::Bind(nullptr);
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMillisecond);

// A race on a road of N tiles (both lanes), through the first physics step, which puts every
// static collider into the simulation: the cost per tile must not grow with the road.
void BM_BuildLongRoad(benchmark::State& state) {
    auto store = engine::PrefsStore::InMemory();
    engine::Prefs::Bind(store.get());
    gulliver::DataUseInGame::gameData = {};
    gulliver::DataUseInGame::gameData.userLevel = 2;
    gulliver::DataUseInGame::SaveData();
    std::vector<gulliver::Road> level(17);
    for (size_t i = 0; i < level.size(); ++i) level[i].index = static_cast<int>(i) + 1;
    const int tiles = static_cast<int>(state.range(0));
    level[0].obstruct = {tiles};
    level[5].obstruct = {tiles * 6};
    level[9] = {10, {2}};
    gulliver::LevelOverride::Set(level);
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto host = std::make_unique<engine::Host>();
            engine::Engine& e = host->engine();
            gulliver::RegisterScenes(e);
            e.LoadSceneNow(gulliver::kGamePlayScene);
            state.ResumeTiming();
            e.Step(0.02);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(tiles);
    gulliver::LevelOverride::Clear();
    engine::Prefs::Bind(nullptr);
}
BENCHMARK(BM_BuildLongRoad)->RangeMultiplier(2)->Range(1000, 16000)->Complexity()->Unit(benchmark::kMillisecond);

// The level reader on the largest text it takes (64 KiB) and smaller ones: linear in the text.
void BM_ParseLevelText(benchmark::State& state) {
    std::string text = "[";
    while (text.size() + 40 < static_cast<size_t>(state.range(0))) text += R"({"index":1,"obstruct":[1,2,3]},)";
    text += R"({"index":1,"obstruct":[1]}])";
    for (auto _ : state) benchmark::DoNotOptimize(gulliver::ParseLevelFile("Level_bench", text));
    state.SetComplexityN(static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseLevelText)->RangeMultiplier(4)->Range(1024, 64 * 1024)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
