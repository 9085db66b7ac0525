#pragma once
// The ads mediation service as the adapter uses it: interstitial, rewarded and banner units.
// Events carry the ad unit and the ad's information. Which thread raises an event is the
// service's affair: the revenue events and the banner's loaded event may come from any thread,
// the others come on the main thread.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "game/services/ServiceEvent.h"

namespace gulliver {

struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;  // the network that served the ad
    std::string placement;
    double revenue = 0;       // US dollars
};

struct AdError {
    int code = 0;
    std::string message;
};

enum class BannerPosition { BottomCenter };

class AdsMediationService {
public:
    virtual ~AdsMediationService() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;  // ends with OnSdkInitializedEvent

    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    virtual void ShowInterstitial(const std::string& adUnit, const std::optional<std::string>& placement) = 0;

    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnit, const std::optional<std::string>& placement) = 0;

    // The service loads and refreshes a created banner by itself.
    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) = 0;
    virtual void SetBannerPlacement(const std::string& adUnit, const std::string& placement) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, const glm::vec4& color) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;

    ServiceEvent<> OnSdkInitializedEvent;

    ServiceEvent<const std::string&, const AdInfo&> OnInterstitialLoadedEvent;
    ServiceEvent<const std::string&, const AdError&> OnInterstitialLoadFailedEvent;
    ServiceEvent<const std::string&, const AdError&, const AdInfo&> OnInterstitialAdFailedToDisplayEvent;
    ServiceEvent<const std::string&, const AdInfo&> OnInterstitialHiddenEvent;
    ServiceEvent<const std::string&, const AdInfo&> OnInterstitialRevenuePaidEvent;

    ServiceEvent<const std::string&, const AdInfo&> OnRewardedAdLoadedEvent;
    ServiceEvent<const std::string&, const AdError&> OnRewardedAdLoadFailedEvent;
    ServiceEvent<const std::string&, const AdError&, const AdInfo&> OnRewardedAdFailedToDisplayEvent;
    ServiceEvent<const std::string&, const AdInfo&> OnRewardedAdHiddenEvent;
    ServiceEvent<const std::string&, const AdInfo&> OnRewardedAdReceivedRewardEvent;  // label and amount unused
    ServiceEvent<const std::string&, const AdInfo&> OnRewardedAdRevenuePaidEvent;

    ServiceEvent<const std::string&, const AdInfo&> OnBannerAdLoadedEvent;
    ServiceEvent<const std::string&, const AdInfo&> OnBannerAdRevenuePaidEvent;
};

}  // namespace gulliver
