/*
 * Creates the single mediator on demand and runs each frame's work in a fixed order: countdowns,
 * conditions, update callbacks from the newest, then one queued action. Whoever adds work must
 * also enable it, since it switches itself off when idle.
 */
#include "game/util/CoroutineMediator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace gulliver {

CoroutineMediator& CoroutineMediator::Instance() {
    if (!mInstance) {
        engine::GameObject* go = engine::NewObject("CoroutineMedator");
        engine::DontDestroyOnLoad(go);
        mInstance = go->AddComponent<CoroutineMediator>();
    }
    return *mInstance;
}

void CoroutineMediator::LateUpdate() {
    mCountdownEventsManager.LateUpdate();
    mConditionEventsManager.LateUpdate();
    const auto updates = mUpdateList;
    for (auto it = updates.rbegin(); it != updates.rend(); ++it)
        if (std::find(mUpdateList.begin(), mUpdateList.end(), *it) != mUpdateList.end())
            (**it)(engine::Time::unscaledDeltaTime());
    if (!mListQueueActions.empty()) {
        // Taken off the queue before the call, so the action may enqueue more; three waiting
        // actions need three frames.
        std::function<void()> action = std::move(mListQueueActions.front());
        mListQueueActions.pop_front();
        action();
    }
    // Tested last, so work added by this frame's callbacks keeps the mediator enabled.
    if (mCountdownEventsManager.IsEmpty() && mConditionEventsManager.IsEmpty() && mUpdateList.empty() &&
        mListQueueActions.empty())
        enabled(false);
}

void CoroutineMediator::OnApplicationPause(bool pause) { mCountdownEventsManager.OnApplicationPause(pause); }

}  // namespace gulliver
