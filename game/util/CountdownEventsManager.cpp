/*
 * Advances each registered countdown once a frame, newest first, by scaled or unscaled time. An
 * event ends when its breakCondition holds or its time runs out, and only the second runs
 * doSomething. An ended event is restarted if autoRestart is set and removed otherwise.
 */
#include "game/util/CountdownEventsManager.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace gulliver {

void CountdownEventsManager::Register(const std::shared_ptr<WaitUtil::CountdownEvent>& pEvent) {
    // Events with id 0 are never matched, so many can coexist; a non-zero id replaces its earlier
    // holder in place.
    if (pEvent->id != 0) {
        for (auto& e : mCountdownEvents) {
            if (e->id == pEvent->id) {
                e = pEvent;
                return;
            }
        }
    }
    mCountdownEvents.push_back(pEvent);
}

void CountdownEventsManager::UnRegister(int pId) {
    auto it = std::find_if(mCountdownEvents.begin(), mCountdownEvents.end(), [&](auto& e) { return e->id == pId; });
    if (it != mCountdownEvents.end()) mCountdownEvents.erase(it);
}

void CountdownEventsManager::UnRegister(const std::shared_ptr<WaitUtil::CountdownEvent>& pEvent) {
    auto it = std::find(mCountdownEvents.begin(), mCountdownEvents.end(), pEvent);
    if (it != mCountdownEvents.end()) mCountdownEvents.erase(it);
}

void CountdownEventsManager::LateUpdate() {
    float extra = 0;
    if (mTimeBeforePause > 0) {
        extra = engine::Time::unscaledTime() - mTimeBeforePause;
        mTimeBeforePause = 0;
    }
    // Callbacks may register and remove events; the pass visits the events registered when it began.
    const auto events = mCountdownEvents;
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        const auto& e = *it;
        if (std::find(mCountdownEvents.begin(), mCountdownEvents.end(), e) == mCountdownEvents.end()) continue;
        e->mElapsed += e->unscaledTime ? extra + engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        // Tested before the timeout: if both fall in the same frame, doSomething is not run. The
        // empty branch still goes on to the restart or removal below.
        if (e->breakCondition && e->breakCondition()) {
        } else if (e->IsTimeOut()) {
            // Passes on the overshoot: a waitTime of 2 with 2.05 elapsed hands over 0.05.
            e->doSomething(e->mElapsed - e->waitTime);
        } else {
            continue;
        }
        if (e->autoRestart) e->Restart();
        else UnRegister(e);
    }
}

void CountdownEventsManager::OnApplicationPause(bool pause) {
    if (!pause) mTimeBeforePause = engine::Time::unscaledTime();
}

}  // namespace gulliver
