/*
 * Polls a list of condition events, newest first. An event whose triggerCondition holds runs
 * onTrigger and is then removed; otherwise its onUpdate runs, if it has one, and it stays for the
 * next pass.
 */
#include "game/util/ConditionEventsManager.h"

#include <algorithm>

namespace gulliver {

void ConditionEventsManager::Register(const std::shared_ptr<WaitUtil::ConditionEvent>& pEvent) {
    // An id of 0 means no identity, so the event is simply appended; any other id takes over the
    // slot of the event that already has it.
    if (pEvent->id != 0) {
        for (auto& e : mConditionEvents) {
            if (e->id == pEvent->id) {
                e = pEvent;
                return;
            }
        }
    }
    mConditionEvents.push_back(pEvent);
}

void ConditionEventsManager::UnRegister(int pId) {
    auto it = std::find_if(mConditionEvents.begin(), mConditionEvents.end(), [&](auto& e) { return e->id == pId; });
    if (it != mConditionEvents.end()) mConditionEvents.erase(it);
}

void ConditionEventsManager::UnRegister(const std::shared_ptr<WaitUtil::ConditionEvent>& pEvent) {
    auto it = std::find(mConditionEvents.begin(), mConditionEvents.end(), pEvent);
    if (it != mConditionEvents.end()) mConditionEvents.erase(it);
}

void ConditionEventsManager::LateUpdate() {
    // The copy shares ownership, so a callback can change the list without breaking this loop or
    // destroying the running event.
    const auto events = mConditionEvents;
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        const auto& e = *it;
        // Skips an event that an earlier callback of this pass removed or replaced.
        if (std::find(mConditionEvents.begin(), mConditionEvents.end(), e) == mConditionEvents.end()) continue;
        if (e->triggerCondition()) {
            e->onTrigger();
            UnRegister(e);
        } else if (e->onUpdate) {
            e->onUpdate();
        }
    }
}

}  // namespace gulliver
