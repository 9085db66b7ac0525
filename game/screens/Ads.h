#pragma once
// The screens' calls to the ads facade. A scene without the facade (a test of one screen)
// behaves as a phone with no ad loaded: rewarded requests fail at once, interstitials are
// never available and their callbacks still run at once.
#include <functional>
#include <optional>
#include <string>

#include "game/services/AdsController.h"
#include "game/services/Services.h"

namespace gulliver::ads {

// An ad network is configured: without one, a button that only offers an ad is not shown.
inline bool NetworkPresent() { return Services::Get().adNetwork; }

inline bool RewardedAvailable() {
    AdsController* a = AdsController::instance.get();
    return a && a->IsRewardedVideoAvailable();
}

inline bool InterAvailable() {
    AdsController* a = AdsController::instance.get();
    return a && a->IsInterAdAvailable();
}

inline void ShowRewarded(std::function<void(bool)> onCompleted, std::optional<std::string> where,
                         std::function<void()> onClose = {}) {
    if (AdsController* a = AdsController::instance.get())
        a->ShowRewardedVideo(std::move(onCompleted), std::move(onClose), std::move(where));
    else if (onCompleted)
        onCompleted(false);
}

inline void ShowInter(std::function<void(bool)> onCompleted, std::optional<std::string> where) {
    if (AdsController* a = AdsController::instance.get())
        a->ShowInterAd(std::move(onCompleted), std::move(where));
    else if (onCompleted)
        onCompleted(true);
}

}  // namespace gulliver::ads
