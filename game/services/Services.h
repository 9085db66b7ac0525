#pragma once
// The outside services the game talks to, as one set: installed by whoever starts the game (the
// local services in the game and the simulator, scripted fakes in tests). Until a set is
// installed, every service is one that never answers.
#include "game/services/AdsMediationService.h"
#include "game/services/AnalyticsService.h"
#include "game/services/AppOpenAdsService.h"
#include "game/services/RemoteConfigService.h"
#include "game/services/ServiceSettings.h"

namespace gulliver {

struct ServiceSet {
    AdsMediationService* mediation = nullptr;  // none: the silent one
    AppOpenAdsService* appOpen = nullptr;
    AnalyticsService* analytics = nullptr;
    AttributionService* attribution = nullptr;
    RemoteConfigService* remoteConfig = nullptr;
    AdUnitSettings adUnits;
    AttributionTokens tokens;
    bool adNetwork = true;  // false: no ad network at all; the screens offer nothing that needs an ad
    std::string webPage;    // the game's https:// page for rate-us; empty: none
};

class Services {
public:
    static void Install(const ServiceSet& set);  // not owned; absent members become the silent ones
    static void Clear();
    static const ServiceSet& Get();
};

}  // namespace gulliver
