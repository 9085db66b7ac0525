#include "game/play/LoadGamePlay.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/data/Config.h"
#include "game/services/AdsController.h"
#include "game/services/Services.h"

namespace gulliver {

namespace {
constexpr float kLeastWait = 2;
// Without an ad network there is no first ad to wait for or to show the loading scene under.
float LeastWait() { return Services::Get().adNetwork ? kLeastWait : 0; }
bool AdsIn() { return Config::FIRST_LOAD_ADS_DONE || !Services::Get().adNetwork; }
}  // namespace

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
        if (AdsIn() && fill >= LeastWait()) {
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
    const float target = AdsIn() ? (LeastWait() > 0 ? fill / LeastWait() : 1.f) : fill / Config::TIME_WAIT_LOADING;
    shown_ = std::max(shown_, std::min(1.f, target));
    if (engine::Image* bar = imgProgress.get()) bar->fillAmount(shown_);
}

}  // namespace gulliver
