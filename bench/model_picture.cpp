// Drawing the game's models into pictures, as the shop and the hunt do: the shop's turning
// preview once a frame, a cell's picture once per item, a chest's frame once per look.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/art/Dress.h"
#include "game/art/RunnerModel.h"
#include "game/art/RunnerPose.h"
#include "game/shop/ItemPictures.h"
#include "game/shop/ModelPicture.h"

namespace {

using namespace gulliver;

// The runner's figure wearing the crown, as the shop's preview shows it.
engine::GameObject* Runner() {
    engine::GameObject* root = engine::NewObject("Figure");
    root->SetActive(false);
    art::RunnerPose* pose = art::BuildRunner(*root, nullptr, {true, engine::MakeMaterial("Body", {0.3f, 0.8f, 0.4f, 1}), nullptr});
    engine::GameObject* slot = engine::NewObject("Head_1", &root->transform());
    art::HangHeadSlots(*pose, {nullptr, slot});
    return root;
}

void BM_ShopPreviewFrame(benchmark::State& state) {
    engine::Engine e;
    engine::GameObject* figure = Runner();
    auto img = engine::NewUiImage(440, 600);
    shop::PictureCamera cam = shop::RunnerCamera();
    cam.frameMin = {-0.85f, 0.f, -0.85f};
    cam.frameMax = {0.85f, 2.75f, 0.85f};
    cam.supersample = static_cast<int>(state.range(0));
    float turn = 0;
    for (auto _ : state) {
        cam.turn = turn += 0.5f;
        shop::Paint(*img, shop::Gather(*figure), cam);
        benchmark::DoNotOptimize(img->rgba.data());
    }
}
BENCHMARK(BM_ShopPreviewFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_CellPicture(benchmark::State& state) {
    engine::Engine e;
    engine::GameObject* figure = Runner();
    shop::PictureCamera cam = shop::RunnerCamera();
    cam.outline = {0, 0, 0, 1};
    cam.outlineWidth = 3;
    for (auto _ : state) benchmark::DoNotOptimize(shop::Picture(192, 192, shop::Gather(*figure), cam)->pixels().data());
}
BENCHMARK(BM_CellPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
