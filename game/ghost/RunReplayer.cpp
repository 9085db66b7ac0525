#include "game/ghost/RunReplayer.h"

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "game/play/GameManager.h"

namespace gulliver::ghost {

namespace {
// Frames come 1/60 s apart or so: half of one tells the frame a size was set in from the one before.
constexpr double kHalfFrame = 0.5 / 60;
}  // namespace

void RunReplayer::Start() { sceneStart_ = engine::Engine::Current().time(); }

void RunReplayer::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->slider) return;
    const double now = engine::Engine::Current().time() - sceneStart_;
    // steps_ steps are done: the next one is steps_. A size due by it goes in once its time has
    // come; one whose step has come and gone (frames that fell otherwise) goes in at once.
    for (; next_ < run.sizes.size(); ++next_) {
        const SizeAt& s = run.sizes[next_];
        const bool due = s.step < steps_ || (s.step == steps_ && now >= s.t - kHalfFrame);
        if (!due) break;
        gm->slider->value(static_cast<float>(s.value));
    }
}

}  // namespace gulliver::ghost
