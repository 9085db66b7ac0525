#pragma once
// The service settings of the build: account values of the outside services and the local test
// ad network's behaviour, read from assets/services.json. The keys are settings: never logged.
#include <cstdint>
#include <optional>
#include <string>

namespace gulliver {

struct AdUnitSettings {
    std::string MaxSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    std::string AppOpenAdUnitId;
};

// The attribution service's event tokens, and its name for the mediation service's revenue.
struct AttributionTokens {
    std::string levelStart, levelWin, levelLose;
    std::string interstitial, rewardedShow, rewarded;
    std::string adRevenueSource;
};

// How the local test ad network behaves.
struct TestNetworkSettings {
    double fill = 1;            // share of loads that succeed, 0 ... 1
    double delay = 1;           // seconds a load takes
    double length = 5;          // seconds of a full-screen ad's countdown
    double initDelay = 0.25;    // seconds the services take to initialise
    double bannerRefresh = 30;  // seconds between banner loads
    std::string networkName = "Test Network";
    double revenueInterstitial = 0.006, revenueRewarded = 0.012, revenueBanner = 0.0004, revenueAppOpen = 0.005;  // USD per ad, about
    std::uint64_t seed = 1;
};

struct ServiceSettings {
    std::string adNetwork = "none";  // the ad network when no --ads flag names one: "none" or "test"
    std::string webPage;             // the game's https:// page that rate-us opens; empty: none
    AdUnitSettings adUnits;
    AttributionTokens tokens;
    TestNetworkSettings testNetwork;
    double remoteConfigTimeout = 5;  // seconds a fetch may take
};

// Parses the settings file's text; nullopt with the reason (naming the member) on anything wrong.
std::optional<ServiceSettings> ParseServiceSettings(const std::string& text, std::string* error);
// assets/services.json.
std::optional<ServiceSettings> LoadServiceSettings(std::string* error);
inline constexpr const char* kServiceSettingsResource = "services";

// "test" (as it is), "off", or "fill=F,delay=S,length=S" (any of the three, in any order) over
// `into`. "none" (no ad network at all) is the services' own choice, not a network setting.
bool ApplyAdsFlag(const std::string& text, TestNetworkSettings& into, std::string* error);

}  // namespace gulliver
