#pragma once
// The hidden component that drives WaitUtil: countdowns, conditions, per-frame callbacks and the
// main-thread queue, in its late update. It disables itself while it has nothing to do.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/util/ConditionEventsManager.h"
#include "game/util/CountdownEventsManager.h"

namespace gulliver {

class CoroutineMediator final : public engine::Component {
public:
    // The live mediator, made on first use on an object that survives scene changes.
    static CoroutineMediator& Instance();
    inline static engine::Ref<CoroutineMediator> mInstance;

    CountdownEventsManager mCountdownEventsManager;
    ConditionEventsManager mConditionEventsManager;
    std::vector<UpdateAction> mUpdateList;
    std::deque<std::function<void()>> mListQueueActions;

    void LateUpdate() override;
    void OnApplicationPause(bool pause) override;
};

}  // namespace gulliver
