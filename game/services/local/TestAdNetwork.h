#pragma once
// The local test ad network behind the mediation and app-open interfaces. Loads complete after
// a delay and succeed by the fill rate; ads show through a TestAdDisplay; every ad reports a
// revenue, the network's name, its ad unit and its placement. Like the real services, it
// answers from its own thread: revenue, the banner's loads and every app-open callback come from
// the worker; the other mediation events are handed to the main thread by the network itself.
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>

#include "game/services/AdsMediationService.h"
#include "game/services/AppOpenAdsService.h"
#include "game/services/ServiceSettings.h"
#include "game/services/local/TestAdDisplay.h"
#include "game/services/local/TimedWorker.h"

namespace gulliver {

class TestAdNetwork final : public AdsMediationService, public AppOpenAdsService {
public:
    // manualClock: time moves only by AdvanceTo (the simulator).
    TestAdNetwork(TestNetworkSettings settings, bool manualClock);
    ~TestAdNetwork() override;

    static TestAdNetwork* Current();  // the live one, if any
    const TestNetworkSettings& settings() const { return settings_; }
    void SetDisplay(TestAdDisplay* display);  // main thread; null: ads cannot be shown
    void AdvanceTo(double seconds) { worker_.AdvanceTo(seconds); }

    // Mediation.
    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    void LoadInterstitial(const std::string& adUnit) override;
    bool IsInterstitialReady(const std::string& adUnit) const override;
    void ShowInterstitial(const std::string& adUnit, const std::optional<std::string>& placement) override;
    void LoadRewardedAd(const std::string& adUnit) override;
    bool IsRewardedAdReady(const std::string& adUnit) const override;
    void ShowRewardedAd(const std::string& adUnit, const std::optional<std::string>& placement) override;
    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) override;
    void SetBannerPlacement(const std::string& adUnit, const std::string& placement) override;
    void SetBannerBackgroundColor(const std::string& adUnit, const glm::vec4& color) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;

    // App-open.
    void Initialize(std::function<void()> onComplete) override;
    void Load(const std::string& adUnit, ScreenOrientation orientation, const AdRequest& request,
              LoadCallback callback) override;

private:
    class OpenAd;
    enum class State { Idle, Loading, Ready, Showing };
    struct Unit {
        State state = State::Idle;
        AdInfo ad;
    };

    // Worker side: one draw of the fill rate, and a plausible revenue about `base`.
    bool Fills();
    double Revenue(double base);
    void LoadFullScreen(const std::string& adUnit, bool rewarded);
    void Show(const std::string& adUnit, const std::optional<std::string>& placement, bool rewarded);
    void LoadBanner();
    void UpdateBannerView();  // main thread
    bool Ready(const std::string& adUnit) const;

    TestNetworkSettings settings_;
    mutable std::mutex mutex_;
    std::map<std::string, Unit> units_;
    std::mt19937_64 rng_;  // the worker's; the game's own random sequence stays untouched
    // The banner.
    std::string bannerUnit_, bannerPlacement_;
    bool bannerCreated_ = false, bannerLoaded_ = false, bannerWanted_ = false;
    TestAdDisplay* display_ = nullptr;  // main thread only
    std::shared_ptr<const char> alive_ = std::make_shared<const char>(0);
    TimedWorker worker_;  // last: stopped first, before the state its jobs use
};

}  // namespace gulliver
