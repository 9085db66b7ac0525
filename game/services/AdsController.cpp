/*
 * Stands between the game's requests for ads and the adapter that carries them out. Awake creates
 * the adapter and the other methods call it without a null test, so they must run between Awake
 * and OnDestroy. m_TimeShowInterstitial holds the end of the quiet time: showing or closing an
 * interstitial sets it, and IsInterAdAvailable compares it with the local time. The settings are
 * shared statics that outlive the component, so OnDestroy puts several of them back.
 */
#include "game/services/AdsController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/data/Config.h"
#include "game/services/AdLog.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/MaxAdsController.h"
#include "game/services/Services.h"

namespace gulliver {

// Defined here because the header only declares MaxAdsController, and unique_ptr needs the
// complete type to delete it.
AdsController::AdsController() = default;
AdsController::~AdsController() = default;

void AdsController::Awake() {
    instance = this;
    admob = std::make_unique<MaxAdsController>(*this);
    engine::DontDestroyOnLoad(&gameObject());
}

void AdsController::Start() {
    if (!Services::Get().adNetwork) {
        // Nothing to set up or wait for: the loading scene need not hold for a first ad.
        Config::FIRST_LOAD_ADS_DONE = true;
        m_TimeShowInterstitial = m_TimeShowAOA = LocalNow();
        return;
    }
    admob->Setup();
    m_TimeShowInterstitial = LocalNow();
    StartCoroutine(WaitFirstLoading());
    m_TimeShowAOA = LocalNow();
}

// Gives the first load ten seconds. If nothing has set the flag by then, it releases whoever waits
// on the flag and tells the adapter to take its fallback path.
engine::Coroutine AdsController::WaitFirstLoading() {
    co_await engine::Wait(10);
    if (!Config::FIRST_LOAD_ADS_DONE) {
        Config::FIRST_LOAD_ADS_DONE = true;
        admob->LoadAgainWhenAOAFail();
    }
}

bool AdsController::IsRewardedVideoAvailable(std::string_view where) const { return admob->IsRewardedVideoAvailable(where); }

void AdsController::ShowRewardedVideo(std::function<void(bool)> pOnCompleted, std::function<void()>,
                                      std::optional<std::string> pWhere) {
    if (admob->ShowRewardedVideo(std::move(pOnCompleted), pWhere))
        if (FirebaseManager* fm = FirebaseManager::instance.get()) fm->LogShowReward(pWhere, Config::currLevel);
}

void AdsController::RewardVideoComplete(const std::string& pWhere) {
    if (FirebaseManager* fm = FirebaseManager::instance.get()) fm->LogRewarded(pWhere, Config::currLevel);
}

bool AdsController::IsInterAdAvailable(std::string_view where) {
    if (!(LocalNow() > m_TimeShowInterstitial)) {
        // Logged only when an ad was ready, so the record shows refusals that the quiet time alone
        // caused.
        if (admob->IsInterAvailable()) AdLog::Emit(AdLog::kInterstitial, where, AdLog::kRefused, "quiet time");
        return false;
    }
    return admob->IsInterAvailable();
}

void AdsController::ShowInterAd(std::function<void(bool)> pOnCompleted, std::optional<std::string> pWhere) {
    if (!admob->ShowInter(std::move(pOnCompleted), pWhere)) return;
    // Counted from the show, then again from the close by CloseInterShow. With a delay of 10, an
    // ad shown at second 0 and closed at second 30 keeps the gate shut through second 40.
    m_TimeShowInterstitial = AddSeconds(LocalNow(), TIME_SHOWREWARD_NOT_SHOWINTERTITIAL);
    if (FirebaseManager* fm = FirebaseManager::instance.get()) fm->LogShowInter(pWhere, Config::currLevel);
}

void AdsController::CloseInterShow() { m_TimeShowInterstitial = AddSeconds(LocalNow(), TIME_SHOWREWARD_NOT_SHOWINTERTITIAL); }

void AdsController::CloseAOAShow() { m_TimeShowInterstitial = AddSeconds(LocalNow(), TIME_AOA_SHOWINTERTITIAL); }

void AdsController::ReloadVideoReward(float time) { Invoke(&AdsController::LoadRewardedAd, time); }

void AdsController::ReloadInter(float time) { Invoke(&AdsController::LoadInterstitial, time); }

void AdsController::LoadRewardedAd() { admob->LoadRewardedAd(); }

void AdsController::LoadInterstitial() { admob->LoadInterstitial(); }

void AdsController::EndInitAds() {
    isInit = true;
    admob->Request_Banner2();
}

void AdsController::ShowBannerAd() {
    if (!SCREEN_SHOW_BANNER || !Services::Get().adNetwork) {
        HideBannerAd();
        return;
    }
    // Asked before any banner has loaded, the show only waits for the first load (which shows it).
    if (admob->bannerLoaded) AdLog::Emit(AdLog::kBanner, "Banner", AdLog::kShown);
    admob->ShowBannerAd();
}

void AdsController::HideBannerAd() { admob->HideBannerAd(); }

void AdsController::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        m_TimeShowAOA = AddSeconds(LocalNow(), 10);
        return;
    }
    // A false showInterOnPause skips one return only, since the else branch sets it true again for
    // the next.
    if (VALUE_SHOW_INTER_PAUSE_GAME == 1 && Config::showInterOnPause) admob->OnApplicationPause(false);
    else Config::showInterOnPause = true;
}

void AdsController::OnDestroy() {
    // One facade is one run of the app: the next starts from the process-start values.
    admob.reset();
    AppOpenAdManager::Reset();
    // Cleared only if it still points here, so destroying an older facade leaves a newer one
    // registered.
    if (instance.get() == this) instance = nullptr;
    VALUE_CONFIG_INTER_LEVEL_SHOW = 2;
    TIME_SHOWREWARD_NOT_SHOWINTERTITIAL = 10.0;
    TIME_AOA_SHOWINTERTITIAL = 1.0;
    Config::FIRST_LOAD_ADS_DONE = false;
    Config::showInterOnPause = true;
}

}  // namespace gulliver
