// The mediation adapter: load retries with back-off, one completion per rewarded ad whatever
// the order of its events, interstitial callbacks, and revenue from the service's thread.
#include <gmock/gmock.h>

#include <thread>

#include "tests/game/services/FakeServices.h"

namespace gvtest {
namespace {

using testing::ElementsAre;

// Plays the ad service by raising its events on a fake and checks what the adapter does in answer:
// the calls the fake records, the callback a caller handed in and the analytics events. SetUp
// brings the adapter up and then empties the call record, so a test sees only what it provoked.
// Game time moves with the steps, so back-off is measured in frames. A closed or undisplayed ad is
// replaced inside the raise, while revenue is queued for the main thread and arrives with a later
// step.
class MaxAdsControllerTest : public AdsFixture {
protected:
    void SetUp() override {
        Config::FIRST_LOAD_ADS_DONE = true;  // the first loads are made: the fallback asks for none
        StartAds();
        InitMediation();
        // Drops whatever start-up asked for, so that tests can compare the whole list of calls and
        // count from zero.
        mediation.calls.clear();
    }
    // Game seconds from now until the adapter asks for the next interstitial (-1: not within a minute and a half).
    double SecondsUntilInterLoad() {
        const int before = mediation.Count("load inter");
        // The span must exceed 64 s, the longest back-off. The result is a whole number of frames,
        // so it can differ from the true wait by about a frame.
        for (int f = 1; f <= 90 * 60; ++f) {
            Step();
            if (mediation.Count("load inter") > before) return f * kFrame;
        }
        return -1;
    }
};

TEST_F(MaxAdsControllerTest, FailedLoadsWaitTwoFourEightUpToSixtyFourSecondsAndASuccessStartsOver) {
    // Each turn runs until the retry has been made before the next failure is raised, so the
    // failures are consecutive and no two waits overlap. The second 64 shows that the seventh
    // failure does not go on to 128.
    for (double expected : {2, 4, 8, 16, 32, 64, 64}) {
        mediation.OnInterstitialLoadFailedEvent.Raise("inter-unit", AdError{204, "No fill"});
        EXPECT_NEAR(SecondsUntilInterLoad(), expected, 1.5 * kFrame) << "after " << admob().interstitialRetryAttempt << " failures";
    }
    // A loaded ad resets the counter without a step; the next failure counts as the first again
    // and waits 2 s, not 64.
    mediation.OnInterstitialLoadedEvent.Raise("inter-unit", AdInfo{});
    EXPECT_EQ(admob().interstitialRetryAttempt, 0);
    mediation.OnInterstitialLoadFailedEvent.Raise("inter-unit", AdError{204, "No fill"});
    EXPECT_NEAR(SecondsUntilInterLoad(), 2, 1.5 * kFrame);
}

TEST_F(MaxAdsControllerTest, RetryDelaysByConsecutiveFailures) {
    // The delay is 2 to the power of the smaller of attempt and 6: attempt 3 gives 8, attempt 40
    // still 64. Powers of two are exact in a float, so no tolerance is needed.
    const std::pair<int, float> cases[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (auto [attempt, delay] : cases) EXPECT_EQ(MaxAdsController::RetryDelay(attempt), delay) << attempt;
}

TEST_F(MaxAdsControllerTest, TheRetryWaitsOnGameTime) {
    mediation.OnRewardedAdLoadFailedEvent.Raise("rewarded-unit", AdError{204, "No fill"});
    engine_->timeScale(0);
    // Five seconds of frames at time scale 0 take nothing off the 2 s wait; a timer on real time
    // would have fired by now.
    StepSeconds(5);
    EXPECT_EQ(mediation.Count("load rewarded"), 0);
    engine_->timeScale(1);
    StepSeconds(2.1);
    EXPECT_EQ(mediation.Count("load rewarded"), 1);
}

TEST_F(MaxAdsControllerTest, AShownOrFailedAdIsReplacedAtOnce) {
    mediation.OnInterstitialAdFailedToDisplayEvent.Raise("inter-unit", AdError{-23, "not ready"}, AdInfo{});
    mediation.OnRewardedAdHiddenEvent.Raise("rewarded-unit", AdInfo{});
    // No step has run, so both loads were asked for inside the raises: there is no back-off here,
    // unlike after a failed load. ElementsAre also rules out further calls.
    EXPECT_THAT(mediation.calls, ElementsAre("load inter", "load rewarded"));
}

// What the caller and analytics see of one rewarded ad, for each order of its events.
struct RewardedCase {
    const char* name;
    std::vector<const char*> events;  // "reward", "hidden", "display failed"
    // The callback's arguments in order: one entry in each case, true only when the reward came
    // before the close.
    std::vector<bool> completions;
    // Counts reward events, not completions: HiddenThenReward completes with false yet reports 1,
    // and RewardTwice completes once and reports 2.
    int rewardedReports;  // "rewarded_video_show"
};

class RewardedOrderTest : public MaxAdsControllerTest, public testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedOrderTest, TheCallerHearsExactlyOnce) {
    const RewardedCase& c = GetParam();
    analytics.dependencyAnswer(DependencyStatus::Available);
    mediation.rewardedReady = true;
    std::vector<bool> got;
    ads->ShowRewardedVideo([&](bool ok) { got.push_back(ok); }, {}, std::string("SkipLevelRewardVideo"));
    EXPECT_TRUE(got.empty()) << "nothing until the ad says";
    for (const char* e : c.events) {
        // As a std::string the comparisons below are by text; two const char pointers would be
        // compared by address.
        const std::string event = e;
        if (event == "reward") mediation.OnRewardedAdReceivedRewardEvent.Raise("rewarded-unit", AdInfo{});
        else if (event == "display failed")
            mediation.OnRewardedAdFailedToDisplayEvent.Raise("rewarded-unit", AdError{-1, "no screen"}, AdInfo{});
        else mediation.OnRewardedAdHiddenEvent.Raise("rewarded-unit", AdInfo{});
    }
    EXPECT_EQ(got, c.completions);
    const auto names = analytics.Names();
    // The request is reported once in each order, even when the ad never reached the screen.
    EXPECT_EQ(std::count(names.begin(), names.end(), "rv_show"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "rewarded_video_show"), c.rewardedReports);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RewardedOrderTest,
    testing::Values(RewardedCase{"RewardThenHidden", {"reward", "hidden"}, {true}, 1},
                    RewardedCase{"HiddenWithoutReward", {"hidden"}, {false}, 0},
                    RewardedCase{"HiddenThenReward", {"hidden", "reward"}, {false}, 1},
                    RewardedCase{"RewardTwice", {"reward", "reward", "hidden"}, {true}, 2},
                    // An ad that never reached the screen is one closed without its reward.
                    RewardedCase{"DisplayFailed", {"display failed"}, {false}, 0},
                    RewardedCase{"DisplayFailedThenHidden", {"display failed", "hidden"}, {false}, 0}),
    [](const testing::TestParamInfo<RewardedCase>& i) { return i.param.name; });

// A service that fails the show before it returns: the caller hears false once, the refusal is
// logged and a new ad is asked for.
TEST_F(MaxAdsControllerTest, ARewardedShowThatFailsAtOnceAnswersFalse) {
    // Created before the show, because the refusal line is written while the show call runs.
    AdLogRecord adLog;
    mediation.rewardedReady = true;
    mediation.rewardedShowFails = AdError{-23, "The ad is not ready"};
    std::vector<bool> got;
    ads->ShowRewardedVideo([&](bool ok) { got.push_back(ok); }, {}, std::string("ReviveRewardVideo"));
    EXPECT_EQ(got, std::vector<bool>{false});
    EXPECT_EQ(adLog.Count("rewarded refused @ReviveRewardVideo (display failed: The ad is not ready)"), 1);
    EXPECT_EQ(mediation.Count("load rewarded"), 1);
    // A close that comes after the failure must find the completion already spent.
    mediation.OnRewardedAdHiddenEvent.Raise("rewarded-unit", AdInfo{});
    EXPECT_EQ(got, std::vector<bool>{false}) << "once";
}

TEST_F(MaxAdsControllerTest, ARewardedRequestWithoutPlacementGivesNoneToTheServiceAndUnknownWithTheReward) {
    analytics.dependencyAnswer(DependencyStatus::Available);
    mediation.rewardedReady = true;
    ads->ShowRewardedVideo([](bool) {});
    EXPECT_EQ(mediation.lastRewardedPlacement, std::nullopt);
    mediation.OnRewardedAdReceivedRewardEvent.Raise("rewarded-unit", AdInfo{});
    // ASSERT, because the next line reads entry 1; entry 0 is the report of the request itself.
    ASSERT_EQ(analytics.events.size(), 2u);
    const auto& rewarded = analytics.events[1];
    EXPECT_EQ(rewarded.name, "rewarded_video_show");
    EXPECT_EQ(std::get<std::optional<std::string>>(rewarded.parameters[1].value), std::optional<std::string>("unknown"));
    EXPECT_FALSE(Config::showInterOnPause) << "cleared before the ad covers the app";
}

TEST_F(MaxAdsControllerTest, AnInterstitialCallbackComesBeforeTheAdClosesAndTheServiceGetsUnknown) {
    mediation.interReady = true;
    std::vector<std::string> order;
    mediation.OnInterstitialHiddenEvent.Subscribe([&](const std::string&, const AdInfo&) { order.push_back("hidden"); });
    EXPECT_TRUE(admob().ShowInter([&](bool ok) { order.push_back(ok ? "callback true" : "callback false"); }, std::nullopt));
    mediation.OnInterstitialHiddenEvent.Raise("inter-unit", AdInfo{});
    EXPECT_THAT(order, ElementsAre("callback true", "hidden"));
    EXPECT_EQ(mediation.lastInterPlacement, std::optional<std::string>("unknown"));
    // This show is refused and returns false, yet its callback hears true: the return value tells
    // whether an ad was shown, the argument does not.
    EXPECT_FALSE(admob().ShowInter([&](bool ok) { order.push_back(ok ? "again true" : "again false"); }, std::nullopt));
    EXPECT_EQ(order.back(), "again true");
}

TEST_F(MaxAdsControllerTest, RevenueFromTheServicesThreadReachesAttributionOnTheMainThread) {
    AdInfo info{"rewarded-unit", "Test Network", "ShopWatchAd", 0.0123};
    std::thread service([&] {
        mediation.OnRewardedAdRevenuePaidEvent.Raise("rewarded-unit", info);
        mediation.OnInterstitialRevenuePaidEvent.Raise("inter-unit", AdInfo{"inter-unit", "Test Network", "ShopBack", 0.004});
    });
    // After the join both raises are over, so an empty list means the revenue was queued, not
    // merely late.
    service.join();
    EXPECT_TRUE(analytics.revenues.empty()) << "not on the service's thread";
    Step();
    ASSERT_EQ(analytics.revenues.size(), 2u);
    const AdRevenue& r = analytics.revenues[0];
    EXPECT_EQ(r.source, "test_mediation");
    EXPECT_EQ(r.currency, "USD");
    EXPECT_DOUBLE_EQ(r.revenue, 0.0123);
    EXPECT_EQ(r.network, "Test Network");
    EXPECT_EQ(r.adUnit, "rewarded-unit");
    EXPECT_EQ(r.placement, "ShopWatchAd");
}

TEST_F(MaxAdsControllerTest, WorkPostedForAnAdapterThatIsGoneDoesNothing) {
    mediation.OnRewardedAdRevenuePaidEvent.Raise("rewarded-unit", AdInfo{});
    mediation.OnBannerAdLoadedEvent.Raise("banner-unit", AdInfo{});
    engine_.reset();  // the run ends with both still queued
    mediation.calls.clear();
    // Runs the leftover queue by hand with the adapter destroyed. The queued work has to notice
    // that its owner is gone, or it would touch freed memory.
    engine::MainThreadDispatcher::Drain();
    EXPECT_TRUE(analytics.revenues.empty());
    EXPECT_TRUE(mediation.calls.empty());
}

}  // namespace
}  // namespace gvtest
