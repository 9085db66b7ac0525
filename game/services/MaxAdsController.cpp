/*
 * Connects the mediation service's ad events to the ads facade. Setup starts the SDK, and once
 * that has started, the interstitial and rewarded handlers go in before the facade is told. From
 * then on closed ads and display failures ask for the next ad at once, while failed loads go back
 * to the facade with a delay. A rewarded show parks its callback in mOnRewardedAdCompleted, which
 * the reward and close handlers both empty, so the first to come decides the answer. The work for
 * banner loads and revenue events is posted to the main thread.
 */
#include "game/services/MaxAdsController.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/sched/Scheduler.h"
#include "game/data/Config.h"
#include "game/services/AdLog.h"
#include "game/services/AdsController.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/Services.h"

namespace gulliver {

// The facade and the mediation service are held by reference and must outlive this object, whose
// destructor still uses the service; the ids and tokens are copies.
MaxAdsController::MaxAdsController(AdsController& facade)
    : facade_(facade), mediation_(*Services::Get().mediation), ids_(Services::Get().adUnits),
      tokens_(Services::Get().tokens) {}

// Cutting the lifeline first disarms work already posted to the main thread, which unsubscribing
// could not recall. The events in the loop share one handler signature; the others differ in type,
// so they are unsubscribed one by one.
MaxAdsController::~MaxAdsController() {
    life_.Cut();
    for (auto* e : {&mediation_.OnInterstitialLoadedEvent, &mediation_.OnInterstitialHiddenEvent,
                    &mediation_.OnInterstitialRevenuePaidEvent, &mediation_.OnRewardedAdLoadedEvent,
                    &mediation_.OnRewardedAdHiddenEvent, &mediation_.OnRewardedAdReceivedRewardEvent,
                    &mediation_.OnRewardedAdRevenuePaidEvent, &mediation_.OnBannerAdLoadedEvent,
                    &mediation_.OnBannerAdRevenuePaidEvent})
        e->Unsubscribe();
    mediation_.OnInterstitialLoadFailedEvent.Unsubscribe();
    mediation_.OnRewardedAdLoadFailedEvent.Unsubscribe();
    mediation_.OnInterstitialAdFailedToDisplayEvent.Unsubscribe();
    mediation_.OnRewardedAdFailedToDisplayEvent.Unsubscribe();
    mediation_.OnSdkInitializedEvent.Unsubscribe();
}

// The cap on the exponent holds the wait at 64 seconds: attempt 3 gives 8, and attempts 6 and 7
// both give 64.
float MaxAdsController::RetryDelay(int attempt) { return std::pow(2.f, static_cast<float>(std::min(6, attempt))); }

void MaxAdsController::Setup() {
    Services::Get().appOpen->Initialize(life_.Guard([] {
        // The app-open service may answer on any thread; its manager lives on the main one.
        engine::MainThreadDispatcher::Post([] { AppOpenAdManager::Instance().LoadAd(); });
    }));
    // Subscribed before InitializeSdk, so that an SDK which answers at once still finds a handler.
    mediation_.OnSdkInitializedEvent.Subscribe(life_.Guard([this] {
        engine::Log::Debug("MAX SDK Initialized");
        InitInterstitialAds();
        InitRewardedAds();
        facade_.EndInitAds();
    }));
    mediation_.SetSdkKey(ids_.MaxSdkKey);
    mediation_.InitializeSdk();
}

void MaxAdsController::FirstLoadAdsMax() {
    if (!isFirstLoad) return;
    isFirstLoad = false;
    LoadInterstitial();
    LoadRewardedAd();
}

void MaxAdsController::LoadAgainWhenAOAFail() {
    LoadInterstitial();
    LoadRewardedAd();
}

void MaxAdsController::LoadInterstitial() {
    AdLog::Emit(AdLog::kInterstitial, {}, AdLog::kRequested);
    mediation_.LoadInterstitial(ids_.InterstitialAdUnitId);
}

void MaxAdsController::LoadRewardedAd() {
    AdLog::Emit(AdLog::kRewarded, {}, AdLog::kRequested);
    mediation_.LoadRewardedAd(ids_.RewardedAdUnitId);
}

bool MaxAdsController::IsInterAvailable() const { return mediation_.IsInterstitialReady(ids_.InterstitialAdUnitId); }

bool MaxAdsController::IsRewardedVideoAvailable(std::string_view) const {
    return mediation_.IsRewardedAdReady(ids_.RewardedAdUnitId);
}

void MaxAdsController::InitInterstitialAds() {
    mediation_.OnInterstitialLoadedEvent.Subscribe(life_.Guard([this](const std::string&, const AdInfo&) {
        interstitialRetryAttempt = 0;
        AdLog::Emit(AdLog::kInterstitial, {}, AdLog::kLoaded);
    }));
    mediation_.OnInterstitialLoadFailedEvent.Subscribe(
        life_.Guard([this](const std::string&, const AdError& e) { OnInterstitialFailedEvent(e); }));
    // ShowInter answers its caller by itself, so a display failure only has to replace the ad.
    mediation_.OnInterstitialAdFailedToDisplayEvent.Subscribe(
        life_.Guard([this](const std::string&, const AdError&, const AdInfo&) { LoadInterstitial(); }));
    mediation_.OnInterstitialHiddenEvent.Subscribe(life_.Guard([this](const std::string&, const AdInfo& info) {
        AdLog::Emit(AdLog::kInterstitial, info.placement, AdLog::kClosed);
        LoadInterstitial();
        facade_.CloseInterShow();
    }));
    mediation_.OnInterstitialRevenuePaidEvent.Subscribe(RevenueHandler());
}

void MaxAdsController::InitRewardedAds() {
    mediation_.OnRewardedAdLoadedEvent.Subscribe(life_.Guard([this](const std::string&, const AdInfo&) {
        rewardedRetryAttempt = 0;
        AdLog::Emit(AdLog::kRewarded, {}, AdLog::kLoaded);
    }));
    mediation_.OnRewardedAdLoadFailedEvent.Subscribe(
        life_.Guard([this](const std::string&, const AdError& e) { OnRewardedAdFailedEvent(e); }));
    mediation_.OnRewardedAdFailedToDisplayEvent.Subscribe(
        life_.Guard([this](const std::string&, const AdError& e, const AdInfo&) { OnRewardedAdDisplayFailed(e); }));
    mediation_.OnRewardedAdHiddenEvent.Subscribe(life_.Guard([this](const std::string&, const AdInfo&) {
        // VideoRewardComplete empties the callback, so one still held here means that no reward
        // came. The log line must come before ClickCloseVideo, which empties it too.
        AdLog::Emit(AdLog::kRewarded, strWhere, AdLog::kClosed, mOnRewardedAdCompleted ? "no reward" : "rewarded");
        LoadRewardedAd();
        ClickCloseVideo();
    }));
    mediation_.OnRewardedAdReceivedRewardEvent.Subscribe(
        life_.Guard([this](const std::string&, const AdInfo&) { VideoRewardComplete(); }));
    mediation_.OnRewardedAdRevenuePaidEvent.Subscribe(RevenueHandler());
}

// The count goes up before the delay is worked out, so the first failure gives 2 seconds and the
// third 8. The delay is handed to the facade, not waited out here.
void MaxAdsController::OnInterstitialFailedEvent(const AdError& error) {
    ++interstitialRetryAttempt;
    AdLog::Emit(AdLog::kInterstitial, {}, AdLog::kLoadFailed, error.message);
    facade_.ReloadInter(RetryDelay(interstitialRetryAttempt));
}

void MaxAdsController::OnRewardedAdFailedEvent(const AdError& error) {
    ++rewardedRetryAttempt;
    AdLog::Emit(AdLog::kRewarded, {}, AdLog::kLoadFailed, error.message);
    facade_.ReloadVideoReward(RetryDelay(rewardedRetryAttempt));
}

// An ad that never reached the screen is a closed ad with no reward: the caller hears false, or
// its one-way-out guard would wait for ever.
void MaxAdsController::OnRewardedAdDisplayFailed(const AdError& error) {
    if (mOnRewardedAdCompleted) AdLog::Emit(AdLog::kRewarded, strWhere, AdLog::kRefused, "display failed: " + error.message);
    LoadRewardedAd();
    ClickCloseVideo();
}

// With no ad loaded the callback hears false before this returns. Otherwise it is kept and called
// at most once: true from VideoRewardComplete, or false from ClickCloseVideo when the ad closes or
// fails to display without a reward. strWhere is set even for a refused request.
bool MaxAdsController::ShowRewardedVideo(std::function<void(bool)> pOnCompleted, const std::optional<std::string>& pWhere) {
    strWhere = pWhere.value_or("unknown");
    if (!IsRewardedVideoAvailable()) {
        AdLog::Emit(AdLog::kRewarded, pWhere.value_or(""), AdLog::kRefused, "no ad loaded");
        if (pOnCompleted) pOnCompleted(false);
        return false;
    }
    Config::showInterOnPause = false;
    AdLog::Emit(AdLog::kRewarded, pWhere.value_or(""), AdLog::kShown);
    // Kept before the show: a service may answer (a display failure) before it returns.
    mOnRewardedAdCompleted = std::move(pOnCompleted);
    mediation_.ShowRewardedAd(ids_.RewardedAdUnitId, pWhere);
    return true;
}

void MaxAdsController::VideoRewardComplete() {
    AdLog::Emit(AdLog::kRewarded, strWhere, AdLog::kReward);
    if (mOnRewardedAdCompleted) {
        // The callback is moved out and the member cleared before the call, because the callback
        // may itself start another rewarded show. Clearing afterwards would wipe the new callback,
        // and a moved-from std::function is not certain to be empty.
        auto done = std::move(mOnRewardedAdCompleted);
        mOnRewardedAdCompleted = nullptr;
        done(true);
    }
    facade_.RewardVideoComplete(strWhere);
}

// After a reward the member is already empty, so the closing event that follows does nothing here,
// and the caller does not hear false after true.
void MaxAdsController::ClickCloseVideo() {
    if (mOnRewardedAdCompleted) {
        auto done = std::move(mOnRewardedAdCompleted);
        mOnRewardedAdCompleted = nullptr;
        done(false);
    }
}

// The callback does not tell whether an ad was shown: it hears true in both cases, without waiting
// for the ad to close. Only the return value tells them apart, and the closing reaches the facade
// through the hidden event.
bool MaxAdsController::ShowInter(std::function<void(bool)> pOnCompleted, const std::optional<std::string>& placement) {
    const std::string where = placement.value_or("unknown");
    if (!IsInterAvailable()) {
        AdLog::Emit(AdLog::kInterstitial, where, AdLog::kRefused, "no ad loaded");
        if (pOnCompleted) pOnCompleted(true);
        return false;
    }
    Config::showInterOnPause = false;
    AdLog::Emit(AdLog::kInterstitial, where, AdLog::kShown);
    mediation_.ShowInterstitial(ids_.InterstitialAdUnitId, where);
    if (pOnCompleted) pOnCompleted(true);
    return true;
}

void MaxAdsController::Request_Banner2() {
    if (AdsController::SCREEN_SHOW_BANNER) InitBannerAds();
}

void MaxAdsController::InitBannerAds() {
    // The first load shows the banner, on the main thread; later refreshes do not call the facade.
    // The handler may run on the service's thread: it holds only the guarded action and the service.
    auto show = life_.Guard([this] {
        AdLog::Emit(AdLog::kBanner, "Banner", AdLog::kLoaded);
        bannerLoaded = true;
        facade_.ShowBannerAd();
    });
    // The handler removes itself at the first load. The action is copied into the queue, where its
    // guard is tested when it runs, not when the event came.
    mediation_.OnBannerAdLoadedEvent.Subscribe([show, &m = mediation_](const std::string&, const AdInfo&) {
        engine::MainThreadDispatcher::Post(show);
        m.OnBannerAdLoadedEvent.Unsubscribe();
    });
    mediation_.OnBannerAdRevenuePaidEvent.Subscribe(RevenueHandler());
    AdLog::Emit(AdLog::kBanner, "Banner", AdLog::kRequested);
    mediation_.CreateBanner(ids_.BannerAdUnitId, BannerPosition::BottomCenter);
    mediation_.SetBannerExtraParameter(ids_.BannerAdUnitId, "adaptive_banner", "true");
    mediation_.SetBannerPlacement(ids_.BannerAdUnitId, "Banner");
    mediation_.SetBannerBackgroundColor(ids_.BannerAdUnitId, {0, 0, 0, 0});
}

void MaxAdsController::ShowBannerAd() { mediation_.ShowBanner(ids_.BannerAdUnitId); }

void MaxAdsController::HideBannerAd() { mediation_.HideBanner(ids_.BannerAdUnitId); }

void MaxAdsController::OnApplicationPause(bool pauseStatus) { OnPauseAOAGoogleAds(pauseStatus); }

// Acts only on return to the foreground, with ConfigResumeApp on, and strictly after the instant
// in m_TimeShowAOA on the local clock; at that very instant nothing is shown.
void MaxAdsController::OnPauseAOAGoogleAds(bool pause) {
    if (!pause && AppOpenAdManager::ConfigResumeApp && LocalNow() > AdsController::m_TimeShowAOA)
        AppOpenAdManager::Instance().ShowAdIfAvailable();
}

MaxAdsController::RevenueEvent MaxAdsController::RevenueHandler() {
    // Runs on the service's thread: it holds copies and the guarded action, nothing of this object.
    auto track = life_.Guard([source = tokens_.adRevenueSource](const AdInfo& info) {
        AdRevenue r;
        r.source = source;
        r.revenue = info.revenue;
        r.currency = "USD";
        r.network = info.networkName;
        r.adUnit = info.adUnitIdentifier;
        r.placement = info.placement;
        Services::Get().attribution->TrackAdRevenue(r);
    });
    return [track](const std::string&, const AdInfo& info) {
        // info is only borrowed from the event and may be gone when the queue runs, so the action
        // carries its own copy. It is mutable because the wrapper made by Guard has a non-const
        // call operator.
        engine::MainThreadDispatcher::Post([track, info]() mutable { track(info); });
    };
}

}  // namespace gulliver
