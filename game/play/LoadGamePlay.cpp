/*
 * Two paths race to leave the loading scene: a coroutine that looks once a frame whether the ads
 * are in, and a delayed call that acts as the deadline. Both end in Load, and whichever comes
 * first cancels the other.
 */
#include "game/play/LoadGamePlay.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/data/Config.h"
#include "game/services/AdsController.h"

namespace gulliver {

namespace {
constexpr float kLeastWait = 2;
}

void LoadGamePlay::Awake() {
    // The first loader keeps the registration; a later one removes itself.
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void LoadGamePlay::OnDestroy() {
    // A duplicate being destroyed must not clear the first loader's registration.
    if (instance.get() == this) instance = nullptr;
}

void LoadGamePlay::Start() {
    fill = 0;
    StartCoroutine(WaitLoading());
    Invoke(&LoadGamePlay::Load, Config::TIME_WAIT_LOADING);
    if (AdsController* ads = AdsController::instance.get()) ads->ShowBannerAd();
}

engine::Coroutine LoadGamePlay::WaitLoading() {
    for (;;) {
        if (Config::FIRST_LOAD_ADS_DONE && fill >= kLeastWait) {
            // Without this the pending deadline could call Load a second time.
            CancelInvoke(&LoadGamePlay::Load);
            Load();
            co_return;
        }
        fill += engine::Time::deltaTime();
        ShowProgress();
        co_await engine::NextFrame();
    }
}

void LoadGamePlay::Load() {
    StopAllCoroutines();
    shown_ = 1;
    if (engine::Image* bar = imgProgress.get()) bar->fillAmount(1);
    engine::SceneManager::LoadScene("GamePlay");
}

// Towards the deadline while the ads load; towards the least wait once they are in.
void LoadGamePlay::ShowProgress() {
    const float target = Config::FIRST_LOAD_ADS_DONE ? fill / kLeastWait : fill / Config::TIME_WAIT_LOADING;
    // With a 10 s deadline, 1 s of waiting shows 0.1; if the ads finish then, the target jumps to
    // 1 / 2 = 0.5.
    shown_ = std::max(shown_, std::min(1.f, target));
    if (engine::Image* bar = imgProgress.get()) bar->fillAmount(shown_);
}

}  // namespace gulliver
