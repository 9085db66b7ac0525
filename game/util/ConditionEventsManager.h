/*
 * Shares ownership of the registered condition events, so an event lives at least until it is
 * removed; LateUpdate must be called each frame for conditions to be tested.
 */
#pragma once
// The registered condition events, tested once a frame.
#include <memory>
#include <vector>

#include "game/util/WaitUtil.h"

namespace gulliver {

class ConditionEventsManager {
public:
    std::vector<std::shared_ptr<WaitUtil::ConditionEvent>> mConditionEvents;

    void Register(const std::shared_ptr<WaitUtil::ConditionEvent>& pEvent);
    void UnRegister(int pId);
    void UnRegister(const std::shared_ptr<WaitUtil::ConditionEvent>& pEvent);
    bool IsEmpty() const { return mConditionEvents.empty(); }
    void LateUpdate();
};

}  // namespace gulliver
