#pragma once
// The local analytics and attribution services: every event, parameter list and user property
// is appended as one JSON line {"time", "kind", "name", "parameters"} to analytics.jsonl, and
// every attribution event and ad-revenue record to attribution.jsonl, in the data folder.
#include <filesystem>
#include <memory>

#include "game/services/AnalyticsService.h"
#include "game/services/local/JsonLinesWriter.h"

namespace gulliver {

inline constexpr const char* kAnalyticsFile = "analytics.jsonl";
inline constexpr const char* kAttributionFile = "attribution.jsonl";

class LocalAnalytics final : public AnalyticsService, public AttributionService {
public:
    // dependencies: what the dependency check answers.
    explicit LocalAnalytics(const std::filesystem::path& dataDir, DependencyStatus dependencies = DependencyStatus::Available);
    ~LocalAnalytics() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread) override;
    void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    void TrackEvent(const std::string& eventToken) override;
    void TrackAdRevenue(const AdRevenue& record) override;

    void Flush();  // both files on disk up to now

private:
    DependencyStatus dependencies_;
    JsonLinesWriter analytics_, attribution_;
    std::shared_ptr<const char> alive_ = std::make_shared<const char>(0);
};

}  // namespace gulliver
