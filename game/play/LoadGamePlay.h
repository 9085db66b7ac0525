#pragma once
// The loading scene's one piece of logic: shows the banner, gives the ads code time to finish
// its first load, then loads "GamePlay" — after at least 2 s of game time once the first ad
// load is done, and after 10 s at the latest.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"
#include "game/data/Session.h"

namespace engine {
class Image;
}

namespace gulliver {

class LoadGamePlay final : public engine::Component {
public:
    static inline engine::Ref<LoadGamePlay>& instance = Session::Current().loadGamePlay;  // the registered loader

    float fill = 0;                          // seconds of game time waited so far
    engine::Ref<engine::Image> imgProgress;  // the progress bar's fill; may be none

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Coroutine WaitLoading();
    void Load();
    void ShowProgress();

    float shown_ = 0;  // the bar never goes back
};

}  // namespace gulliver
