#pragma once
// The app-open ads service: full-screen ads shown when the app opens or returns. Its callbacks
// may come on any thread.
#include <functional>
#include <memory>
#include <string>

#include "game/services/ServiceEvent.h"

namespace gulliver {

struct AdValue {
    std::string currencyCode;
    double value = 0;
};

struct LoadAdError {
    std::string message;
};

enum class ScreenOrientation { Portrait };

// One loaded app-open ad.
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    virtual void Show() = 0;

    ServiceEvent<> OnAdDidPresentFullScreenContent;
    ServiceEvent<> OnAdDidDismissFullScreenContent;
    ServiceEvent<const LoadAdError&> OnAdDidFailToPresentFullScreenContent;
    ServiceEvent<> OnAdDidRecordImpression;
    ServiceEvent<const AdValue&> OnPaidEvent;
};

struct AdRequest {};  // the default request

class AppOpenAdsService {
public:
    virtual ~AppOpenAdsService() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Exactly one of the two arguments is set.
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const LoadAdError* error)>;
    virtual void Load(const std::string& adUnit, ScreenOrientation orientation, const AdRequest& request,
                      LoadCallback callback) = 0;
};

}  // namespace gulliver
