#pragma once
// Scripted fakes of the outside services and a fixture that runs the ads facade and the
// analytics component on them: the test decides when each service answers, with what, and
// steps the engine frame by frame on a clock that moves only with the frames.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "game/data/Config.h"
#include "game/services/AdLog.h"
#include "game/services/AdsController.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/MaxAdsController.h"
#include "game/services/Services.h"

namespace gvtest {

using namespace gulliver;

class FakeMediation final : public AdsMediationService {
public:
    std::vector<std::string> calls;  // "init", "load inter", "load rewarded", "show inter <placement>", ...
    bool interReady = false, rewardedReady = false;
    std::optional<AdError> rewardedShowFails;  // set: every rewarded show fails to display, the ad kept
    std::optional<std::string> lastRewardedPlacement, lastInterPlacement;

    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk() override { calls.push_back("init"); }
    void LoadInterstitial(const std::string&) override { calls.push_back("load inter"); }
    bool IsInterstitialReady(const std::string&) const override { return interReady; }
    void ShowInterstitial(const std::string&, const std::optional<std::string>& p) override {
        calls.push_back("show inter");
        lastInterPlacement = p;
        interReady = false;
    }
    void LoadRewardedAd(const std::string&) override { calls.push_back("load rewarded"); }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void ShowRewardedAd(const std::string& unit, const std::optional<std::string>& p) override {
        calls.push_back("show rewarded");
        lastRewardedPlacement = p;
        if (rewardedShowFails) {
            OnRewardedAdFailedToDisplayEvent.Raise(unit, *rewardedShowFails, AdInfo{});  // before the show returns
            return;
        }
        rewardedReady = false;
    }
    void CreateBanner(const std::string&, BannerPosition) override { calls.push_back("create banner"); }
    void SetBannerExtraParameter(const std::string&, const std::string& k, const std::string& v) override {
        calls.push_back("banner " + k + "=" + v);
    }
    void SetBannerPlacement(const std::string&, const std::string& p) override { calls.push_back("banner placement " + p); }
    void SetBannerBackgroundColor(const std::string&, const glm::vec4&) override {}
    void ShowBanner(const std::string&) override { calls.push_back("show banner"); }
    void HideBanner(const std::string&) override { calls.push_back("hide banner"); }

    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    std::string sdkKey;
};

class FakeOpenAd final : public AppOpenAd {
public:
    int shows = 0;
    void Show() override { ++shows; }
};

class FakeAppOpen final : public AppOpenAdsService {
public:
    std::function<void()> initDone;
    std::vector<LoadCallback> pending;  // loads not yet answered, oldest first
    int loads = 0;

    void Initialize(std::function<void()> onComplete) override { initDone = std::move(onComplete); }
    void Load(const std::string&, ScreenOrientation, const AdRequest&, LoadCallback cb) override {
        ++loads;
        pending.push_back(std::move(cb));
    }
    // Answers the oldest load; the manager hands the answer to the main thread.
    std::shared_ptr<FakeOpenAd> Fill() {
        auto ad = std::make_shared<FakeOpenAd>();
        auto cb = std::move(pending.front());
        pending.erase(pending.begin());
        cb(ad, nullptr);
        return ad;
    }
    void Fail(const std::string& why = "No fill") {
        auto cb = std::move(pending.front());
        pending.erase(pending.begin());
        const LoadAdError e{why};
        cb(nullptr, &e);
    }
};

class FakeAnalytics final : public AnalyticsService, public AttributionService {
public:
    struct Event {
        std::string name;
        std::vector<Parameter> parameters;
    };
    std::function<void(DependencyStatus)> dependencyAnswer;
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<std::string> tokens;
    std::vector<AdRevenue> revenues;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> f) override { dependencyAnswer = std::move(f); }
    void LogEvent(const std::string& name, const std::string& p, std::int64_t v) override {
        events.push_back({name, {{p, v}}});
    }
    void LogEvent(const std::string& name, const std::vector<Parameter>& ps) override { events.push_back({name, ps}); }
    void SetUserProperty(const std::string& n, const std::string& v) override { properties.emplace_back(n, v); }
    void TrackEvent(const std::string& token) override { tokens.push_back(token); }
    void TrackAdRevenue(const AdRevenue& r) override { revenues.push_back(r); }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name);
        return out;
    }
};

// The services on the fakes, with the ad units the tests expect.
inline ServiceSet FakeServiceSet(FakeMediation& mediation, FakeAppOpen& appOpen, FakeAnalytics& analytics) {
    ServiceSet set;
    set.mediation = &mediation;
    set.appOpen = &appOpen;
    set.analytics = &analytics;
    set.attribution = &analytics;
    set.adUnits = {"key", "inter-unit", "rewarded-unit", "banner-unit", "aoa-unit"};
    return set;
}

// The record of the AdLog while it lives: "kind what [placement] [result]".
struct AdLogRecord {
    std::vector<std::string> lines;
    AdLogRecord() {
        AdLog::SetSink([this](std::string_view k, std::string_view p, std::string_view w, std::string_view r) {
            std::string l = std::string(k) + " " + std::string(w);
            if (!p.empty()) l += " @" + std::string(p);
            if (!r.empty()) l += " (" + std::string(r) + ")";
            lines.push_back(l);
        });
    }
    ~AdLogRecord() { AdLog::SetSink({}); }
    int Count(const std::string& l) const { return static_cast<int>(std::count(lines.begin(), lines.end(), l)); }
};

// An engine with the facade and the analytics component on the fakes, a standing clock that
// the frames move, and an in-memory store.
class AdsFixture : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    AdsFixture() {
        store = engine::PrefsStore::InMemory();
        engine::Prefs::Bind(store.get());
        engine::Clock::Set(&clock);
        set = FakeServiceSet(mediation, appOpen, analytics);
        set.tokens = {"lvst01", "lvwn01", "lvls01", "inter_show", "rv_show_ad", "rv_rewarded", "test_mediation"};
        Services::Install(set);
        Config::currLevel = 7;
    }
    ~AdsFixture() override {
        engine_.reset();
        Services::Clear();
        engine::Clock::Set(nullptr);
        engine::Prefs::Bind(nullptr);
        engine::MainThreadDispatcher::Drain();  // nothing of this test's run reaches the next
    }

    // The facade and the analytics component on a persistent object; the first frame starts them.
    void StartAds(bool withAnalytics = true) {
        engine_ = std::make_unique<engine::Engine>();
        engine::GameObject* go = engine_->CreateObject("AdsController");
        if (withAnalytics) go->AddComponent<FirebaseManager>();
        ads = go->AddComponent<AdsController>();
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_->Step(kFrame);
            clock.Advance(std::chrono::microseconds(static_cast<long>(kFrame * 1e6)));
        }
    }
    void StepSeconds(double s) { Step(static_cast<int>(std::ceil(s / kFrame - 1e-9))); }
    // The wall clock jumps, as over a trip to the background.
    void Away(double seconds) { clock.Advance(std::chrono::milliseconds(static_cast<long>(seconds * 1000))); }
    // The mediation service reports its initialisation, on the main thread.
    void InitMediation() {
        mediation.OnSdkInitializedEvent.Raise();
        Step();
    }
    MaxAdsController& admob() { return *ads->admob; }

    ServiceSet set;  // installed at construction; a test may change it and install it again
    std::unique_ptr<engine::PrefsStore> store;
    engine::FakeClock clock{{2024, 5, 1, 12, 0, 0}};
    FakeMediation mediation;
    FakeAppOpen appOpen;
    FakeAnalytics analytics;
    std::unique_ptr<engine::Engine> engine_;
    AdsController* ads = nullptr;
};

}  // namespace gvtest
