#pragma once
// The registered countdown events, counted down once a frame.
#include <memory>
#include <vector>

#include "game/util/WaitUtil.h"

namespace gulliver {

class CountdownEventsManager {
public:
    std::vector<std::shared_ptr<WaitUtil::CountdownEvent>> mCountdownEvents;  // registration order
    float mTimeBeforePause = 0;  // unscaled clock when the app resumed; 0 when unset

    void Register(const std::shared_ptr<WaitUtil::CountdownEvent>& pEvent);
    void UnRegister(int pId);
    void UnRegister(const std::shared_ptr<WaitUtil::CountdownEvent>& pEvent);
    bool IsEmpty() const { return mCountdownEvents.empty(); }
    void LateUpdate();
    void OnApplicationPause(bool pause);
};

}  // namespace gulliver
