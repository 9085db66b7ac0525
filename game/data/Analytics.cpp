/*
 * Hands user properties to one replaceable sink; gCurrent starts at gNone and returns to it on
 * null, so Current() can dereference it without a check.
 */
#include "game/data/Analytics.h"

namespace gulliver {
namespace {

class NoAnalytics final : public Analytics {
public:
    void LogUserPropertyLevelReach(int) override {}
    void LogUserPropertyDaysPlaying(int) override {}
    void LogUserPropertyTotalSpent(int) override {}
    void LogUserPropertyTotalEarn(int) override {}
};

NoAnalytics gNone;
Analytics* gCurrent = &gNone;

}  // namespace

Analytics& Analytics::Current() { return *gCurrent; }
void Analytics::SetCurrent(Analytics* sink) { gCurrent = sink ? sink : &gNone; }

}  // namespace gulliver
