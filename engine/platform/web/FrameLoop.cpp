#include "engine/platform/FrameLoop.h"

#include <emscripten.h>

#include <memory>
#include <utility>

#include "engine/platform/Threads.h"

namespace engine {

namespace {

struct Frames {
    std::function<bool()> turn;
    std::function<void()> ended;
};

std::unique_ptr<Frames>& Current() {
    static std::unique_ptr<Frames> frames;
    return frames;
}

void OneFrame() {
    Frames& f = *Current();
    if (f.turn()) {
        BetweenFrames();
        return;
    }
    emscripten_cancel_main_loop();
    auto ended = std::move(f.ended);
    Current().reset();
    if (ended) ended();
}

}  // namespace

void RunFrames(std::function<bool()> turn, std::function<void()> ended) {
    Current() = std::make_unique<Frames>(Frames{std::move(turn), std::move(ended)});
    // At the browser's own rate (0), and back to the page now: the caller's main returns.
    emscripten_set_main_loop(OneFrame, 0, 0);
}

bool FramesPacedByPlatform() { return true; }

}  // namespace engine
