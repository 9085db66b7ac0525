// Pictures painted ahead on a worker: the same pixels as painted in place, waited for when the
// renderer asks before the worker is done, and an image dropped mid-painting waits for it.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {

// A picture whose painting waits until the test lets it go, and says on which thread it ran.
struct HeldPicture {
    std::promise<void> go;
    std::shared_future<void> gone = go.get_future().share();
    std::thread::id paintedOn;
    std::shared_ptr<UiImage> image = NewLazyUiImage(8, 4, [this](std::vector<std::uint8_t>& rgba) {
        gone.wait();
        paintedOn = std::this_thread::get_id();
        rgba.assign(8 * 4 * 4, 0);
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
    });
};

std::vector<std::uint8_t> Expected() {
    std::vector<std::uint8_t> v(8 * 4 * 4);
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<std::uint8_t>(i * 7);
    return v;
}

TEST(PaintAhead, PaintsOnAWorkerAndTheFirstLookWaitsForIt) {
    HeldPicture p;
    PaintAhead(p.image);
    EXPECT_FALSE(p.image->paint) << "the painting went to the worker";
    PaintAhead(p.image);  // a second call while it paints changes nothing
    std::thread release([&] { p.go.set_value(); });
    EXPECT_EQ(p.image->pixels(), Expected()) << "pixels() waited for the worker's picture";
    release.join();
    EXPECT_NE(p.paintedOn, std::this_thread::get_id());
    EXPECT_EQ(p.image->pixels(), Expected()) << "and keeps it";
}

TEST(PaintAhead, AnImageDroppedWhilePaintingWaitsForItsWorker) {
    HeldPicture p;
    PaintAhead(p.image);
    std::thread release([&] { p.go.set_value(); });
    p.image.reset();  // the worker still writes into it until released: the drop must wait
    release.join();
    EXPECT_NE(p.paintedOn, std::thread::id());
}

TEST(PaintAhead, APanelsPicturesShownOrNotArePaintedAhead) {
    Engine e;
    GameObject* panel = NewObject("Panel");
    GameObject* hidden = NewObject("Hidden", &panel->transform());
    hidden->SetActive(false);
    std::atomic<int> painted = 0;
    auto picture = [&] {
        return MakeSprite(NewLazyUiImage(2, 2, [&painted](std::vector<std::uint8_t>& rgba) {
                              rgba.assign(16, 255);
                              ++painted;
                          }),
                          "p");
    };
    Image* shown = panel->AddComponent<Image>();
    shown->sprite = picture();
    Image* inHidden = hidden->AddComponent<Image>();
    inHidden->sprite = picture();
    panel->AddComponent<Image>();  // a plain colour: no picture
    PaintPicturesAhead(*panel);
    EXPECT_FALSE(shown->sprite->texture->paint);
    EXPECT_FALSE(inHidden->sprite->texture->paint);
    shown->sprite->texture->Settle();
    inHidden->sprite->texture->Settle();
    EXPECT_EQ(painted, 2);
}

}  // namespace
