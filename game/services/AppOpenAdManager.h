#pragma once
// The adapter to the app-open ads service: one ad over the loading scene at the first start, and
// one when the app returns from the background. Its first successful load also starts the first
// loads of the mediation formats. The service's callbacks may come on any thread; they are
// moved to the main thread before anything here runs.
#include <chrono>
#include <memory>

#include "game/data/SceneNames.h"
#include "game/data/Session.h"
#include "game/services/AppOpenAdsService.h"
#include "game/services/Lifeline.h"

namespace gulliver {

class AppOpenAdManager {
public:
    static inline bool& ConfigOpenApp = Session::Current().configOpenApp;    // show an app-open ad over the loading scene when the first loads
    static inline bool& ConfigResumeApp = Session::Current().configResumeApp;  // allow app-open ads when the app returns from the background

    std::shared_ptr<AppOpenAd> ad;                    // loaded and not yet shown
    std::chrono::system_clock::time_point loadTime;  // UTC, when `ad` loaded
    bool isShowingAd = false;
    bool showFirstOpen = false;  // the first-load show decision has been taken
    int tierIndex = 1;           // the current load attempt, 1 to 3

    static AppOpenAdManager& Instance();  // made on first use
    static void Reset();                  // a new run of the app starts without one

    bool IsAdAvailable() const;  // an ad is held and is less than 4 hours old
    void LoadAd();
    void LoadAOA();
    void ShowAdIfAvailable();

private:
    void OnLoaded(std::shared_ptr<AppOpenAd> loaded);
    void OnLoadFailed(const LoadAdError& error);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const LoadAdError& error);
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const AdValue& value);
    // Wraps a handler so that it runs later on the main thread, and not at all once this is gone.
    template <class... A, class F>
    auto OnMain(F f);

    Lifeline life_;
};

}  // namespace gulliver
