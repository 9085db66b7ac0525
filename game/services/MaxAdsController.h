#pragma once
// The adapter to the ads mediation service (interstitial, rewarded, banner), owned by the ads
// facade. It loads ads and retries failed loads with a growing delay, turns show requests into
// one completion callback each (an ad that fails to display answers as one closed without its
// reward), and forwards the revenue of every ad to attribution.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/AdsMediationService.h"
#include "game/services/Lifeline.h"
#include "game/services/ServiceSettings.h"

namespace gulliver {

class AdsController;

class MaxAdsController {
public:
    int interstitialRetryAttempt = 0;  // failed interstitial loads since the last success
    int rewardedRetryAttempt = 0;      // failed rewarded loads since the last success
    std::function<void(bool)> mOnRewardedAdCompleted;  // of the rewarded ad on screen; cleared once called
    std::string strWhere = "unknown";  // placement of the latest rewarded show request, reported with the reward
    bool isFirstLoad = true;           // FirstLoadAdsMax has not yet made its one request
    bool bannerLoaded = false;         // a banner has loaded (main thread): until then none can show

    explicit MaxAdsController(AdsController& facade);
    ~MaxAdsController();
    MaxAdsController(const MaxAdsController&) = delete;
    MaxAdsController& operator=(const MaxAdsController&) = delete;

    void Setup();
    void FirstLoadAdsMax();
    void LoadAgainWhenAOAFail();
    void LoadInterstitial();
    void LoadRewardedAd();
    bool IsInterAvailable() const;
    bool IsRewardedVideoAvailable(std::string_view where = {}) const;
    // Both return whether an ad was shown.
    bool ShowInter(std::function<void(bool)> pOnCompleted, const std::optional<std::string>& placement);
    bool ShowRewardedVideo(std::function<void(bool)> pOnCompleted, const std::optional<std::string>& pWhere);
    void Request_Banner2();
    void ShowBannerAd();
    void HideBannerAd();
    void OnApplicationPause(bool pauseStatus);
    void OnPauseAOAGoogleAds(bool pause);

    // The delay before the next load after `attempt` consecutive failures: 2, 4 ... 64 seconds.
    static float RetryDelay(int attempt);

private:
    void InitInterstitialAds();
    void InitRewardedAds();
    void InitBannerAds();
    void OnInterstitialFailedEvent(const AdError& error);
    void OnRewardedAdFailedEvent(const AdError& error);
    void OnRewardedAdDisplayFailed(const AdError& error);
    void VideoRewardComplete();
    void ClickCloseVideo();
    // Revenue events may come on any thread: the attribution record is made on the main thread.
    using RevenueEvent = std::function<void(const std::string&, const AdInfo&)>;
    RevenueEvent RevenueHandler();

    AdsController& facade_;
    AdsMediationService& mediation_;
    AdUnitSettings ids_;
    AttributionTokens tokens_;
    Lifeline life_;
};

}  // namespace gulliver
