#pragma once
// The analytics and attribution services as the analytics component and the ads adapter use
// them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gulliver {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus s);

// An event parameter: an integer, a string, or a string the caller left absent.
struct Parameter {
    std::string name;
    std::variant<std::int64_t, std::optional<std::string>> value;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Checks and, where it can, fixes the service's dependencies; answers on the main thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

struct AdRevenue {
    std::string source;    // the attribution service's name for the mediation service
    double revenue = 0;
    std::string currency;  // "USD"
    std::string network;
    std::string adUnit;
    std::string placement;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void TrackEvent(const std::string& eventToken) = 0;  // an event made from its token, sent
    virtual void TrackAdRevenue(const AdRevenue& record) = 0;
};

}  // namespace gulliver
