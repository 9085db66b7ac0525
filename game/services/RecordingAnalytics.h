#pragma once
// An analytics sink for tests: remembers every user property it was given, in order, and
// plugs itself in for as long as it lives.
#include <string>
#include <utility>
#include <vector>

#include "game/data/Analytics.h"

namespace gulliver {

class RecordingAnalytics final : public Analytics {
public:
    struct Property {
        std::string name;  // the analytics user property
        int value;
        bool operator==(const Property&) const = default;
    };

    RecordingAnalytics() : previous_(&Analytics::Current()) { Analytics::SetCurrent(this); }
    ~RecordingAnalytics() override { Analytics::SetCurrent(previous_); }
    RecordingAnalytics(const RecordingAnalytics&) = delete;
    RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;

    void LogUserPropertyLevelReach(int v) override { properties.push_back({"level_reach", v}); }
    void LogUserPropertyDaysPlaying(int v) override { properties.push_back({"days_playing", v}); }
    void LogUserPropertyTotalSpent(int v) override { properties.push_back({"total_spent", v}); }
    void LogUserPropertyTotalEarn(int v) override { properties.push_back({"total_earn", v}); }

    std::vector<Property> properties;

private:
    Analytics* previous_;
};

}  // namespace gulliver
