#pragma once
// The one ads component of the game. Every screen asks for ads through `instance`, with a
// placement naming the screen and button; the facade owns the adapter to the ads services,
// applies the interstitial quiet time (the only pacing rule), reports shown ads and earned
// rewards to analytics, runs the first-load fallback and decides on app-open ads at resume.
// Everything here runs on the main thread and returns at once; results come back through the
// callbacks.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sched/Coroutine.h"
#include "game/data/Session.h"
#include "game/services/LocalTime.h"

namespace gulliver {

class MaxAdsController;

class AdsController final : public engine::Component {
public:
    // Process-wide settings; the remote configuration writes three of them.
    static inline int& VALUE_SHOW_INTER_PAUSE_GAME = Session::Current().valueShowInterPauseGame;      // 1: a return from the background may show an app-open ad
    static inline int& VALUE_CONFIG_INTER_LEVEL_SHOW = Session::Current().valueConfigInterLevelShow;    // "cf_inter_level_show"; no rule reads it
    static inline double& TIME_SHOWREWARD_NOT_SHOWINTERTITIAL = Session::Current().timeShowRewardNotShowInterstitial;  // "cf_inter_time_delay_inter": quiet time after an interstitial, s
    static inline double& TIME_AOA_SHOWINTERTITIAL = Session::Current().timeAoaShowInterstitial;    // "cf_aoa_time_delay_inter": quiet time of CloseAOAShow, s
    static inline bool& SCREEN_SHOW_BANNER = Session::Current().screenShowBanner;           // the banner may be created and shown
    // Both become now when the facade starts.
    static inline LocalInstant m_TimeShowInterstitial{};  // gated interstitials only strictly after this
    static inline LocalInstant m_TimeShowAOA{};           // app-open ads on resume only strictly after this
    static inline engine::Ref<AdsController>& instance = Session::Current().adsController;

    std::unique_ptr<MaxAdsController> admob;  // the adapter to the ads mediation service, made on creation
    bool isInit = false;                      // the mediation service has initialised

    AdsController();
    ~AdsController() override;

    // Rewarded ads. pOnCompleted is called exactly once: true when the reward is earned, false
    // when the ad closes without it or fails to display, or when none is loaded (then before this
    // returns). pOnClose is accepted and never called. An absent placement is reported as
    // "unknown" with the reward.
    bool IsRewardedVideoAvailable(std::string_view where = {}) const;
    void ShowRewardedVideo(std::function<void(bool)> pOnCompleted, std::function<void()> pOnClose = {},
                           std::optional<std::string> pWhere = std::nullopt);
    void RewardVideoComplete(const std::string& pWhere);  // the adapter: a reward was earned

    // Interstitials. IsInterAdAvailable is the gate: the local time strictly later than
    // m_TimeShowInterstitial and an interstitial loaded. ShowInterAd tests no gate; it calls
    // pOnCompleted(true) at once whether or not an ad is shown (the ad may still be on screen).
    bool IsInterAdAvailable(std::string_view where = {});
    void ShowInterAd(std::function<void(bool)> pOnCompleted = {}, std::optional<std::string> pWhere = std::nullopt);
    void CloseInterShow();  // the adapter: an interstitial was closed
    void CloseAOAShow();    // gate to now + TIME_AOA_SHOWINTERTITIAL; nothing calls it

    // Loads, and the adapter's retries after `time` seconds of game time.
    void ReloadVideoReward(float time);
    void ReloadInter(float time);
    void LoadRewardedAd();
    void LoadInterstitial();

    // Banner: a strip at the bottom centre; once shown it stays.
    void EndInitAds();  // the adapter: the mediation service has initialised
    void ShowBannerAd();
    void HideBannerAd();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnDestroy() override;

private:
    engine::Coroutine WaitFirstLoading();
};

}  // namespace gulliver
