/*
 * Simulates an ad service with timed jobs on a worker. A full-screen unit goes from Idle through
 * Loading to Ready, then Showing, and back to Idle when closed; a load without fill returns it to
 * Idle. The banner is one shared slot that reloads itself, and app-open ads are separate objects
 * handed to the caller. The mutex guards units and banner flags, display_ belongs to the main
 * thread, and the random generator to the worker's jobs. Events are raised outside the mutex, so
 * handlers may call back in.
 */
#include "game/services/local/TestAdNetwork.h"

#include <atomic>

#include "engine/platform/Log.h"
#include "engine/sched/Scheduler.h"

namespace gulliver {
namespace {

// Set by the constructor and cleared by the destructor of the same network.
std::atomic<TestAdNetwork*> gCurrent{nullptr};

// Used for full-screen loads; app-open loads reuse only its message.
const AdError kNoFill{204, "No fill"};

}  // namespace

const char* FormatName(TestAdDisplay::Format f) {
    switch (f) {
        case TestAdDisplay::Format::Interstitial: return "Interstitial";
        case TestAdDisplay::Format::Rewarded: return "Rewarded";
        case TestAdDisplay::Format::AppOpen: return "App open";
    }
    return "";
}

// A loaded app-open ad; its events are raised on the network's worker, as the service does.
class TestAdNetwork::OpenAd final : public AppOpenAd, public std::enable_shared_from_this<OpenAd> {
public:
    // The caller may keep the ad longer than the network lives, so net_ may be used only after
    // alive_ has been checked.
    OpenAd(TestAdNetwork& net, std::string adUnit, double revenue)
        : net_(net), alive_(net.alive_), adUnit_(std::move(adUnit)), revenue_(revenue) {}

    void Show() override {
        if (!alive_.lock()) return;
        // Each queued job holds this pointer, which keeps the ad alive until its events are
        // raised. It needs the ad to be owned by a shared_ptr, as Load makes it.
        auto self = shared_from_this();
        if (!net_.display_ || shown_) {
            const LoadAdError e{shown_ ? "The ad has already been shown" : "No screen to show the ad on"};
            net_.worker_.After(0, [self, e] { self->OnAdDidFailToPresentFullScreenContent.Raise(e); });
            return;
        }
        // An ad shows once. The mark is set before the display is asked and taken back if it
        // refuses, so a refused ad can be tried again.
        shown_ = true;
        TestAdDisplay::FullScreenAd ad;
        ad.format = TestAdDisplay::Format::AppOpen;
        ad.network = net_.settings_.networkName;
        ad.adUnit = adUnit_;
        ad.length = net_.settings_.length;
        // The ad sets no onCountdownEnd, so that function stays empty. The close handler checks
        // the lifeline because the display may close the ad after the network is gone.
        ad.onClosed = [self, w = alive_] {
            if (auto held = w.lock()) self->net_.worker_.After(0, [self] { self->OnAdDidDismissFullScreenContent.Raise(); });
        };
        if (!net_.display_->ShowFullScreen(std::move(ad))) {
            shown_ = false;
            net_.worker_.After(0, [self] { self->OnAdDidFailToPresentFullScreenContent.Raise({"Another ad is on screen"}); });
            return;
        }
        // One job raises all three, which fixes their order: presented, impression, paid. The
        // revenue was drawn at load time.
        net_.worker_.After(0, [self] {
            self->OnAdDidPresentFullScreenContent.Raise();
            self->OnAdDidRecordImpression.Raise();
            self->OnPaidEvent.Raise(AdValue{"USD", self->revenue_});
        });
    }

private:
    TestAdNetwork& net_;
    std::weak_ptr<const char> alive_;
    std::string adUnit_;
    double revenue_;
    bool shown_ = false;  // main thread
};

// The seed is read from the member, since the parameter has been moved from; this relies on
// settings_ being declared before rng_. Equal seeds give equal random sequences.
TestAdNetwork::TestAdNetwork(TestNetworkSettings settings, bool manualClock)
    : settings_(std::move(settings)), rng_(settings_.seed), worker_(manualClock) {
    gCurrent = this;
}

TestAdNetwork::~TestAdNetwork() {
    TestAdNetwork* self = this;
    // Clears the pointer only if it still names this network, so one created later stays current.
    gCurrent.compare_exchange_strong(self, nullptr);
}  // the worker stops first (the last member), then the lifeline its posts hold goes

TestAdNetwork* TestAdNetwork::Current() { return gCurrent; }

namespace {
// Hands an action to the main thread; it does nothing once the network is gone.
void PostMain(const std::shared_ptr<const char>& alive, std::function<void()> f) {
    engine::MainThreadDispatcher::Post([w = std::weak_ptr<const char>(alive), f = std::move(f)] {
        if (auto held = w.lock()) f();
    });
}
}  // namespace

// A fill of 0 or less fails without using up a random number. Otherwise the draw lies from 0 up to
// but not including 1: with a fill of 0.25, a draw of 0.2 succeeds and 0.3 fails.
bool TestAdNetwork::Fills() {
    if (settings_.fill <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(rng_) < settings_.fill;
}

// Scales the base by a factor from 0.5 to 1.5, so a base of 0.02 gives 0.01 to 0.03. It uses rng_
// without a lock, so call it only from worker jobs.
double TestAdNetwork::Revenue(double base) { return base * std::uniform_real_distribution<double>(0.5, 1.5)(rng_); }

void TestAdNetwork::SetDisplay(TestAdDisplay* display) {
    display_ = display;
    // Shows a banner that was already wanted and loaded before this display arrived.
    UpdateBannerView();
}

void TestAdNetwork::SetSdkKey(const std::string&) {}  // a test network takes any key

void TestAdNetwork::InitializeSdk() {
    worker_.After(settings_.initDelay, [this] { PostMain(alive_, [this] { OnSdkInitializedEvent.Raise(); }); });
}

bool TestAdNetwork::Ready(const std::string& adUnit) const {
    std::lock_guard lock(mutex_);
    // Looks the unit up without creating it; an unknown one is simply not ready.
    auto it = units_.find(adUnit);
    return it != units_.end() && it->second.state == State::Ready;
}

bool TestAdNetwork::IsInterstitialReady(const std::string& adUnit) const { return Ready(adUnit); }
bool TestAdNetwork::IsRewardedAdReady(const std::string& adUnit) const { return Ready(adUnit); }

void TestAdNetwork::LoadInterstitial(const std::string& adUnit) { LoadFullScreen(adUnit, false); }
void TestAdNetwork::LoadRewardedAd(const std::string& adUnit) { LoadFullScreen(adUnit, true); }

void TestAdNetwork::LoadFullScreen(const std::string& adUnit, bool rewarded) {
    // The references point to members of this network. Worker jobs may use them because the worker
    // stops first, and main-thread posts because PostMain checks the lifeline.
    auto& loaded = rewarded ? OnRewardedAdLoadedEvent : OnInterstitialLoadedEvent;
    auto& failed = rewarded ? OnRewardedAdLoadFailedEvent : OnInterstitialLoadFailedEvent;
    {
        std::lock_guard lock(mutex_);
        Unit& u = units_[adUnit];
        if (u.state == State::Loading || u.state == State::Showing) return;  // one request at a time
        // A unit already loaded reports its stored ad again, with no delay and no new draw.
        if (u.state == State::Ready) {
            const AdInfo info = u.ad;
            PostMain(alive_, [&loaded, adUnit, info] { loaded.Raise(adUnit, info); });
            return;
        }
        u.state = State::Loading;
    }
    worker_.After(settings_.delay, [this, adUnit, rewarded, &loaded, &failed] {
        const bool fills = Fills();
        AdInfo info{adUnit, settings_.networkName, "", 0};
        if (fills) info.revenue = Revenue(rewarded ? settings_.revenueRewarded : settings_.revenueInterstitial);
        {
            std::lock_guard lock(mutex_);
            Unit& u = units_[adUnit];
            // The state is stored before the event is posted, so a loaded handler can find the
            // unit ready and show it at once.
            u.state = fills ? State::Ready : State::Idle;
            u.ad = info;
        }
        if (fills) PostMain(alive_, [&loaded, adUnit, info] { loaded.Raise(adUnit, info); });
        else PostMain(alive_, [&failed, adUnit] { failed.Raise(adUnit, kNoFill); });
    });
}

void TestAdNetwork::ShowInterstitial(const std::string& adUnit, const std::optional<std::string>& placement) {
    Show(adUnit, placement, false);
}

void TestAdNetwork::ShowRewardedAd(const std::string& adUnit, const std::optional<std::string>& placement) {
    Show(adUnit, placement, true);
}

// Claims the unit under the lock, then asks the display without it. An empty refusal message means
// the claim succeeded; otherwise the failure is posted and the unit's state is unchanged.
void TestAdNetwork::Show(const std::string& adUnit, const std::optional<std::string>& placement, bool rewarded) {
    AdInfo info;
    AdError refusal;
    {
        std::lock_guard lock(mutex_);
        Unit& u = units_[adUnit];
        if (u.state != State::Ready) refusal = {-23, "The ad is not ready"};
        else if (!display_) refusal = {-1, "No screen to show the ad on"};
        else u.state = State::Showing;
        info = u.ad;
    }
    // Only this copy gets the placement; the ad stored in the unit keeps none.
    info.placement = placement.value_or("");
    if (!refusal.message.empty()) {
        auto& displayFailed = rewarded ? OnRewardedAdFailedToDisplayEvent : OnInterstitialAdFailedToDisplayEvent;
        PostMain(alive_, [&displayFailed, adUnit, refusal, info] { displayFailed.Raise(adUnit, refusal, info); });
        return;
    }
    TestAdDisplay::FullScreenAd ad;
    ad.format = rewarded ? TestAdDisplay::Format::Rewarded : TestAdDisplay::Format::Interstitial;
    ad.placement = info.placement;
    ad.network = info.networkName;
    ad.adUnit = adUnit;
    ad.length = settings_.length;
    // Only a rewarded ad gets a countdown handler; for an interstitial the function stays empty.
    if (rewarded) ad.onCountdownEnd = [this, adUnit, info, w = std::weak_ptr<const char>(alive_)] {
        if (auto held = w.lock()) OnRewardedAdReceivedRewardEvent.Raise(adUnit, info);
    };
    ad.onClosed = [this, adUnit, info, rewarded, w = std::weak_ptr<const char>(alive_)] {
        auto held = w.lock();
        if (!held) return;
        {
            std::lock_guard lock(mutex_);
            // Idle must come before the hidden event: a handler that loads the next ad at once
            // would be ignored while the unit is still Showing.
            units_[adUnit].state = State::Idle;
        }
        (rewarded ? OnRewardedAdHiddenEvent : OnInterstitialHiddenEvent).Raise(adUnit, info);
    };
    if (!display_->ShowFullScreen(std::move(ad))) {
        {
            std::lock_guard lock(mutex_);
            // The display refused, so the ad was not used up and goes back to Ready for a later
            // attempt.
            units_[adUnit].state = State::Ready;
        }
        auto& displayFailed = rewarded ? OnRewardedAdFailedToDisplayEvent : OnInterstitialAdFailedToDisplayEvent;
        PostMain(alive_, [&displayFailed, adUnit, info] {
            displayFailed.Raise(adUnit, AdError{-2, "Another ad is on screen"}, info);
        });
        return;
    }
    auto& revenue = rewarded ? OnRewardedAdRevenuePaidEvent : OnInterstitialRevenuePaidEvent;
    // Revenue is reported from the worker once the display accepts the ad, without waiting for it
    // to close.
    worker_.After(0, [&revenue, adUnit, info] { revenue.Raise(adUnit, info); });
}

void TestAdNetwork::CreateBanner(const std::string& adUnit, BannerPosition) {
    {
        std::lock_guard lock(mutex_);
        // The first call fixes the ad unit and starts the refresh cycle; later calls do nothing,
        // so there is never a second cycle.
        if (bannerCreated_) return;
        bannerCreated_ = true;
        bannerUnit_ = adUnit;
    }
    worker_.After(settings_.delay, [this] { LoadBanner(); });
}

void TestAdNetwork::LoadBanner() {
    const bool fills = Fills();
    AdInfo info;
    bool pays = false;
    {
        std::lock_guard lock(mutex_);
        // Never set back to false: a refresh without fill leaves the earlier banner visible.
        if (fills) bannerLoaded_ = true;
        // A banner that fills while hidden raises its loaded event but no paid event.
        pays = fills && bannerWanted_;
        info = {bannerUnit_, settings_.networkName, bannerPlacement_, fills ? Revenue(settings_.revenueBanner) : 0};
    }
    if (fills) {
        OnBannerAdLoadedEvent.Raise(info.adUnitIdentifier, info);
        if (pays) OnBannerAdRevenuePaidEvent.Raise(info.adUnitIdentifier, info);
        // The loaded and paid events are raised here on the worker, but display_ belongs to the
        // main thread, so the view update is posted there.
        PostMain(alive_, [this] { UpdateBannerView(); });
    }
    worker_.After(settings_.bannerRefresh, [this] { LoadBanner(); });  // the service refreshes by itself
}

void TestAdNetwork::SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) {}

void TestAdNetwork::SetBannerPlacement(const std::string&, const std::string& placement) {
    std::lock_guard lock(mutex_);
    // Takes effect with the next banner load, which copies it into the ad's info.
    bannerPlacement_ = placement;
}

void TestAdNetwork::SetBannerBackgroundColor(const std::string&, const glm::vec4&) {}

void TestAdNetwork::ShowBanner(const std::string&) {
    {
        std::lock_guard lock(mutex_);
        bannerWanted_ = true;
    }
    // Called after the lock is released, because UpdateBannerView takes the same non-recursive
    // mutex.
    UpdateBannerView();
}

void TestAdNetwork::HideBanner(const std::string&) {
    {
        std::lock_guard lock(mutex_);
        bannerWanted_ = false;
    }
    UpdateBannerView();
}

void TestAdNetwork::UpdateBannerView() {
    bool visible = false;
    {
        std::lock_guard lock(mutex_);
        // The banner shows only when both hold, so ShowBanner and the first load may come in
        // either order.
        visible = bannerWanted_ && bannerLoaded_;
    }
    if (display_) display_->SetBanner(visible, settings_.networkName);
}

void TestAdNetwork::Initialize(std::function<void()> onComplete) {
    // The callback runs on the worker, unlike InitializeSdk, whose event is passed on to the main
    // thread.
    worker_.After(settings_.initDelay, std::move(onComplete));
}

void TestAdNetwork::Load(const std::string& adUnit, ScreenOrientation, const AdRequest&, LoadCallback callback) {
    // Keeps no per-unit state, so each call makes its own request and its own ad.
    worker_.After(settings_.delay, [this, adUnit, callback = std::move(callback)] {
        if (Fills()) {
            callback(std::make_shared<OpenAd>(*this, adUnit, Revenue(settings_.revenueAppOpen)), nullptr);
        } else {
            const LoadAdError e{kNoFill.message};
            // The error is a local variable; the pointer is good only during the callback, so a
            // caller must copy what it needs.
            callback(nullptr, &e);
        }
    });
}

}  // namespace gulliver
