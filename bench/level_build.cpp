// Building the largest shipped level (Level_30: a race, 61 tiles, every piece twice): the first
// frame of the play scene, in which the controller lays the road and places every copy.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/host/Host.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "game/data/DataUseInGame.h"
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
            auto host = std::make_unique<engine::Host>();
            engine::Engine& e = host->engine();
            gulliver::RegisterScenes(e);
            e.LoadSceneNow(gulliver::kGamePlayScene);
            state.ResumeTiming();
            e.Step(1.0 / 60);  // shorter than a physics step: only the starts and the build
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    engine::Prefs::Bind(nullptr);
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
