/*
 * Keeps one app-open ad loaded and shows it on request. LoadAd asks for an ad, OnLoaded stores it
 * with its load time, and ShowAdIfAvailable puts it on screen if it is fresh and none is showing.
 * Dismissal or a failure to present drops the ad and requests the next one, so the cycle feeds
 * itself. The service's callbacks reach the shared state (ad, isShowingAd, tierIndex) through
 * OnMain.
 */
#include "game/services/AppOpenAdManager.h"

#include <tuple>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/sched/Scheduler.h"
#include "game/data/Config.h"
#include "game/services/AdLog.h"
#include "game/services/AdsController.h"
#include "game/services/MaxAdsController.h"
#include "game/services/Services.h"

namespace gulliver {
namespace {

std::unique_ptr<AppOpenAdManager> gInstance;

bool LoadingSceneUp() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e && e->activeScene().name() == kLoadingScene;
}

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    if (!gInstance) gInstance = std::make_unique<AppOpenAdManager>();
    return *gInstance;
}

// Destroying the manager ends its lifeline, so ad callbacks still queued for the main thread then
// do nothing.
void AppOpenAdManager::Reset() { gInstance.reset(); }

template <class... A, class F>
auto AppOpenAdManager::OnMain(F f) {
    auto guarded = life_.Guard(std::move(f));
    return [guarded](A... a) {
        // The arguments are copied into the tuple because the service's references may be gone
        // when the task runs. The lifeline is tested at that time, not at posting.
        engine::MainThreadDispatcher::Post([guarded, args = std::make_tuple(std::decay_t<A>(a)...)]() mutable {
            std::apply(guarded, args);
        });
    };
}

// The limit is strict: an ad loaded 3 h 59 min ago passes, one loaded exactly 4 h ago does not.
bool AppOpenAdManager::IsAdAvailable() const {
    return ad && engine::Clock::Get().UtcNow() - loadTime < std::chrono::hours(4);
}

void AppOpenAdManager::LoadAd() { LoadAOA(); }

void AppOpenAdManager::LoadAOA() {
    engine::Log::Debug("Start request Open App Ads Tier {}", tierIndex);
    AdLog::Emit(AdLog::kAppOpen, {}, AdLog::kRequested);
    auto loaded = OnMain<std::shared_ptr<AppOpenAd>>([this](std::shared_ptr<AppOpenAd> a) { OnLoaded(std::move(a)); });
    auto failed = OnMain<LoadAdError>([this](const LoadAdError& e) { OnLoadFailed(e); });
    Services::Get().appOpen->Load(Services::Get().adUnits.AppOpenAdUnitId, ScreenOrientation::Portrait, AdRequest{},
                                  [loaded, failed](std::shared_ptr<AppOpenAd> a, const LoadAdError* error) {
                                      // A call with neither an ad nor an error counts as a
                                      // failure, with the message "no ad".
                                      if (error || !a) failed(error ? *error : LoadAdError{"no ad"});
                                      else loaded(std::move(a));
                                  });
}

void AppOpenAdManager::OnLoadFailed(const LoadAdError& error) {
    engine::Log::Debug("Failed to load the ad. (reason: {}), tier {}", error.message, tierIndex);
    AdLog::Emit(AdLog::kAppOpen, {}, AdLog::kLoadFailed, error.message);
    // Failures move the tier from 1 to 2 to 3, each followed by a request for the same ad unit.
    // The third failure makes it 4, which resets it to 1 and stops until LoadAd is called again.
    ++tierIndex;
    if (tierIndex > 3) {
        tierIndex = 1;
        return;
    }
    LoadAOA();
}

void AppOpenAdManager::OnLoaded(std::shared_ptr<AppOpenAd> loaded) {
    AdLog::Emit(AdLog::kAppOpen, {}, AdLog::kLoaded);
    ad = std::move(loaded);
    tierIndex = 1;
    loadTime = engine::Clock::Get().UtcNow();
    if (!showFirstOpen && ConfigOpenApp) {
        if (LoadingSceneUp()) ShowAdIfAvailable();
        // Set even when the loading scene has already gone, so a later load cannot open an ad by
        // itself.
        showFirstOpen = true;
    }
    // Reached after each load, but FirstLoadAdsMax acts on its first call alone.
    if (AdsController* f = AdsController::instance.get(); f && f->admob) {
        f->admob->FirstLoadAdsMax();
        // The first ad load is done: the loading scene need not wait for the fallback.
        Config::FIRST_LOAD_ADS_DONE = true;
    }
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!IsAdAvailable() || isShowingAd) return;
    // The handlers are attached before Show, so an event raised during that call is not missed.
    ad->OnAdDidPresentFullScreenContent.Subscribe(OnMain<>([this] { HandleAdDidPresentFullScreenContent(); }));
    ad->OnAdDidDismissFullScreenContent.Subscribe(OnMain<>([this] { HandleAdDidDismissFullScreenContent(); }));
    ad->OnAdDidFailToPresentFullScreenContent.Subscribe(
        OnMain<LoadAdError>([this](const LoadAdError& e) { HandleAdFailedToPresentFullScreenContent(e); }));
    ad->OnAdDidRecordImpression.Subscribe(OnMain<>([this] { HandleAdDidRecordImpression(); }));
    ad->OnPaidEvent.Subscribe(OnMain<AdValue>([this](const AdValue& v) { HandlePaidEvent(v); }));
    // Counts as on screen from the request: a second resume before the service answers shows nothing.
    isShowingAd = true;
    ad->Show();
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() {
    engine::Log::Debug("Displayed app open ad");
    AdLog::Emit(AdLog::kAppOpen, {}, AdLog::kShown);
    isShowingAd = true;
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
    engine::Log::Debug("Closed app open ad");
    AdLog::Emit(AdLog::kAppOpen, {}, AdLog::kClosed);
    // This handler was posted, so the ad is released outside its own event. The flag must be
    // cleared too, or ShowAdIfAvailable would refuse the next ad.
    ad.reset();
    isShowingAd = false;
    LoadAd();
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const LoadAdError& error) {
    engine::Log::Debug("Failed to present the ad (reason: {})", error.message);
    AdLog::Emit(AdLog::kAppOpen, {}, AdLog::kRefused, error.message);
    ad.reset();
    isShowingAd = false;
    LoadAd();
}

void AppOpenAdManager::HandleAdDidRecordImpression() { engine::Log::Debug("Recorded ad impression"); }

void AppOpenAdManager::HandlePaidEvent(const AdValue& value) {
    engine::Log::Debug("Received paid event. (currency: {}, value: {}", value.currencyCode, value.value);
}

}  // namespace gulliver
