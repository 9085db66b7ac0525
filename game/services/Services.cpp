#include "game/services/Services.h"

#include <charconv>
#include <cstdlib>
#include <mutex>

namespace gulliver {
namespace {

// Services that take every call and never answer: the game runs as if offline.
class SilentMediation final : public AdsMediationService {
public:
    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override {}
    void LoadInterstitial(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&, const std::optional<std::string>&) override {}
    void LoadRewardedAd(const std::string&) override {}
    bool IsRewardedAdReady(const std::string&) const override { return false; }
    void ShowRewardedAd(const std::string&, const std::optional<std::string>&) override {}
    void CreateBanner(const std::string&, BannerPosition) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerPlacement(const std::string&, const std::string&) override {}
    void SetBannerBackgroundColor(const std::string&, const glm::vec4&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
};

class SilentAppOpen final : public AppOpenAdsService {
public:
    void Initialize(std::function<void()>) override {}
    void Load(const std::string&, ScreenOrientation, const AdRequest&, LoadCallback) override {}
};

class SilentAnalytics final : public AnalyticsService, public AttributionService {
public:
    // The callback is dropped, not called with a failure: whatever a caller puts in it never runs.
    // The other silent services treat their callbacks the same way.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)>) override {}
    void LogEvent(const std::string&, const std::string&, std::int64_t) override {}
    void LogEvent(const std::string&, const std::vector<Parameter>&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void TrackEvent(const std::string&) override {}
    void TrackAdRevenue(const AdRevenue&) override {}
};

class SilentRemoteConfig final : public RemoteConfigService {
public:
    void SetDefaultsAsync(const std::map<std::string, std::int64_t>&, std::function<void()>) override {}
    void FetchAsync(std::chrono::seconds, std::function<void(TaskState)>) override {}
    ConfigInfo Info() const override { return {}; }
    void ActivateAsync(std::function<void()>) override {}
    // A default value has empty text and fromServer false, so it reads as 0 and can be told from a
    // fetched one.
    ConfigValue GetValue(const std::string&) const override { return {}; }
};

SilentMediation gMediation;
SilentAppOpen gAppOpen;
SilentAnalytics gAnalytics;
SilentRemoteConfig gRemoteConfig;

// One object serves as both analytics and attribution, since SilentAnalytics implements the two
// interfaces.
ServiceSet Silent() {
    ServiceSet s;
    s.mediation = &gMediation;
    s.appOpen = &gAppOpen;
    s.analytics = &gAnalytics;
    s.attribution = &gAnalytics;
    s.remoteConfig = &gRemoteConfig;
    return s;
}

ServiceSet gSet = Silent();

}  // namespace

// The set is copied but the services behind its pointers are not, so they must live until another
// Install or Clear replaces them. Ad unit ids and tokens are taken as given, even when empty.
void Services::Install(const ServiceSet& set) {
    gSet = set;
    const ServiceSet silent = Silent();
    if (!gSet.mediation) gSet.mediation = silent.mediation;
    if (!gSet.appOpen) gSet.appOpen = silent.appOpen;
    if (!gSet.analytics) gSet.analytics = silent.analytics;
    if (!gSet.attribution) gSet.attribution = silent.attribution;
    if (!gSet.remoteConfig) gSet.remoteConfig = silent.remoteConfig;
}

// Also drops the ad unit ids and tokens, because Silent leaves them empty.
void Services::Clear() { gSet = Silent(); }

// The reference is to the current set itself, so it shows a later Install; a service pointer
// copied out of it does not.
const ServiceSet& Services::Get() { return gSet; }

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the named enumerators.
    return "UnavailableOther";
}

std::int64_t ConfigValue::LongValue() const {
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    // The whole text must be consumed: "12" returns here, while "1e3" stops at the e and goes on
    // to the double, giving 1000. A whole number too large for 64 bits is consumed too but leaves
    // v at 0.
    if (std::from_chars(text.data(), end, v).ptr == end && !text.empty()) return v;
    // A number written with a fraction or an exponent is read as a double and cut toward zero.
    const double d = DoubleValue();
    // The bounds lie just inside the 64-bit range, as casting a double beyond it is undefined; NaN
    // fails both comparisons and gives 0. "2.7" becomes 2 and "-2.7" becomes -2.
    return d >= -9.2e18 && d <= 9.2e18 ? static_cast<std::int64_t>(d) : 0;
}

double ConfigValue::DoubleValue() const {
    if (text.empty()) return 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Trailing characters make the whole text count as no number: "12abc" gives 0, not 12.
    return end == text.c_str() + text.size() ? v : 0;
}

}  // namespace gulliver
