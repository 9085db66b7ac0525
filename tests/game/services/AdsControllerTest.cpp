// The ads facade: the interstitial gate, rewarded requests, the first-load fallback, the
// banner and the app-open ad on resume, on scripted services.
#include <gmock/gmock.h>

#include "tests/game/services/FakeServices.h"

namespace gvtest {
namespace {

using testing::ElementsAre;

class AdsControllerTest : public AdsFixture {
protected:
    // The facade must exist before the mediation reports that it is ready: the report is an event,
    // and only those already subscribed hear it.
    void SetUp() override {
        StartAds();
        InitMediation();
    }
    // A gated caller: asks the gate, and shows when it says yes; the next ad loads at once.
    bool GatedInterstitial(const char* where) {
        if (!ads->IsInterAdAvailable(where)) return false;
        ads->ShowInterAd(nullptr, std::string(where));
        // The fake drops its ready flag on every show. Setting it again means a later refusal
        // comes from the quiet time and not from a missing ad.
        mediation.interReady = true;
        return true;
    }
};

// Showing and closing each push the gate to ten seconds ahead, and a request passes only when the
// clock is later than that, not equal to it.
TEST_F(AdsControllerTest, TheGateOpensStrictlyAfterTheQuietTimeFromShowAndFromClose) {
    mediation.interReady = true;
    ASSERT_TRUE(GatedInterstitial("interNoThanksLose"));
    StepSeconds(5);
    EXPECT_FALSE(ads->IsInterAdAvailable("interNoThanksLose")) << "5 s after the first: refused";

    // Closing restarts the quiet time from the close.
    mediation.OnInterstitialHiddenEvent.Raise("inter-unit", AdInfo{});
    const LocalInstant closed = LocalNow();
    // The clock moves only with frames or explicit jumps, so the close and this reading share one
    // instant and can be compared exactly.
    EXPECT_EQ(AdsController::m_TimeShowInterstitial, AddSeconds(closed, 10));
    AdsController::m_TimeShowInterstitial = LocalNow();  // exactly now: the test is strictly later
    EXPECT_FALSE(ads->IsInterAdAvailable("x"));
    Step();
    EXPECT_TRUE(ads->IsInterAdAvailable("x")) << "a moment later the gate is open";
}

// ShowInterAd does not ask the gate itself; callers who want the quiet time must call
// IsInterAdAvailable first. Any show still moves the gate, so ungated ads delay the gated ones.
TEST_F(AdsControllerTest, UngatedCallersShowWhileTheGateIsClosedAndPushIt) {
    mediation.interReady = true;
    ads->ShowInterAd(nullptr, std::string("OpenShopInter"));
    StepSeconds(3);
    mediation.interReady = true;
    ASSERT_FALSE(ads->IsInterAdAvailable("ClickSettingInter"));
    bool called = false;
    ads->ShowInterAd([&](bool ok) { called = ok; }, std::string("ClickSettingInter"));
    // The callback has run although no hidden event was raised: it does not wait for the ad to
    // close.
    EXPECT_TRUE(called);
    EXPECT_EQ(mediation.Count("show inter"), 2);
    // Counted from the second show, 3 s after the first, so the gate moves on to 13 s after the
    // first one.
    EXPECT_EQ(AdsController::m_TimeShowInterstitial, AddSeconds(LocalNow(), 10));
}

// The two answers differ: a missing rewarded ad reports false, so no reward is given, while a
// missing interstitial reports true, so the caller carries on.
TEST_F(AdsControllerTest, WithNothingLoadedTheCallbacksComeAtOnceAndNothingIsReported) {
    std::vector<std::string> got;
    ads->ShowRewardedVideo([&](bool ok) { got.push_back(ok ? "rewarded true" : "rewarded false"); }, {},
                           std::string("ReviveRewardVideo"));
    ads->ShowInterAd([&](bool ok) { got.push_back(ok ? "inter true" : "inter false"); }, std::string("ShopBack"));
    EXPECT_THAT(got, ElementsAre("rewarded false", "inter true"));
    EXPECT_EQ(mediation.Count("show rewarded") + mediation.Count("show inter"), 0);
    EXPECT_TRUE(analytics.tokens.empty());
    EXPECT_FALSE(ads->IsInterAdAvailable("x"));
    mediation.interReady = true;
    EXPECT_TRUE(ads->IsInterAdAvailable("x")) << "a refused show did not move the gate";
}

// With no delay the gate stands at the moment of the close. The strict comparison still refuses
// within that frame and lets the request through one frame later.
TEST_F(AdsControllerTest, AZeroRemoteDelayOpensTheGateAsSoonAsTheClockMovesPastTheClose) {
    AdsController::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL = 0;
    mediation.interReady = true;
    ASSERT_TRUE(GatedInterstitial("a"));
    mediation.OnInterstitialHiddenEvent.Raise("inter-unit", AdInfo{});
    EXPECT_FALSE(ads->IsInterAdAvailable("b"));
    Step();
    EXPECT_TRUE(ads->IsInterAdAvailable("b"));
}

TEST_F(AdsControllerTest, TheFirstLoadWaitEndsAfterTenSecondsEvenWhenNoServiceAnswers) {
    mediation.calls.clear();
    // SetUp has already run two frames, so this makes 596 of the 600 in ten seconds; the 12 frames
    // below cross the limit.
    StepSeconds(9.9);
    EXPECT_FALSE(Config::FIRST_LOAD_ADS_DONE);
    EXPECT_EQ(mediation.Count("load inter"), 0);
    StepSeconds(0.2);
    EXPECT_TRUE(Config::FIRST_LOAD_ADS_DONE);
    EXPECT_EQ(mediation.Count("load inter"), 1);
    EXPECT_EQ(mediation.Count("load rewarded"), 1);
}

TEST_F(AdsControllerTest, TheFirstLoadWaitStandsStillWhileTheGameIsPaused) {
    // The fixture's clock still advances 12 s while the time scale is 0, which separates game time
    // from wall time.
    engine_->timeScale(0);
    StepSeconds(12);
    EXPECT_FALSE(Config::FIRST_LOAD_ADS_DONE) << "ten seconds of game time, not of the clock";
    engine_->timeScale(1);
    StepSeconds(10.1);
    EXPECT_TRUE(Config::FIRST_LOAD_ADS_DONE);
}

TEST_F(AdsControllerTest, TheBannerIsCreatedAtInitialisationAndShownOnceOnItsFirstLoad) {
    EXPECT_THAT(mediation.calls, testing::Contains("create banner"));
    EXPECT_THAT(mediation.calls, testing::Contains("banner adaptive_banner=true"));
    EXPECT_THAT(mediation.calls, testing::Contains("banner placement Banner"));
    // The creation calls were made during SetUp; from here the record holds only what the load
    // events cause.
    mediation.calls.clear();
    // Loaded events may come on the service's thread: the show waits for the next frame.
    mediation.OnBannerAdLoadedEvent.Raise("banner-unit", AdInfo{});
    EXPECT_EQ(mediation.Count("show banner"), 0);
    Step();
    EXPECT_EQ(mediation.Count("show banner"), 1);
    mediation.OnBannerAdLoadedEvent.Raise("banner-unit", AdInfo{});  // a refresh
    Step();
    EXPECT_EQ(mediation.Count("show banner"), 1);
}

// A scene asking for the banner before any has loaded reports no "shown": the report of a run
// with no fill holds none, and the first load is the first show.
TEST_F(AdsControllerTest, TheBannerIsReportedShownOnlyOnceOneHasLoaded) {
    AdLogRecord log;
    ads->ShowBannerAd();
    Step();
    EXPECT_EQ(log.Count("banner shown @Banner"), 0) << "nothing loaded yet";
    mediation.OnBannerAdLoadedEvent.Raise("banner-unit", AdInfo{});
    Step();
    EXPECT_EQ(log.Count("banner loaded @Banner"), 1);
    EXPECT_EQ(log.Count("banner shown @Banner"), 1);
    ads->ShowBannerAd();  // the next play scene asks again
    EXPECT_EQ(log.Count("banner shown @Banner"), 2);
}

// With the flag off, initialising again and asking for the banner lead to a single hide, with no
// create and no show. The flag is static, so it is set back for the tests that follow.
TEST_F(AdsControllerTest, NoBannerWhenTheBuildSaysNone) {
    mediation.calls.clear();
    AdsController::SCREEN_SHOW_BANNER = false;
    ads->EndInitAds();
    ads->ShowBannerAd();
    AdsController::SCREEN_SHOW_BANNER = true;
    EXPECT_THAT(mediation.calls, ElementsAre("hide banner"));
}

// The app's trips to the background: the app-open ad on the way back.
class ResumeTest : public AdsControllerTest {
protected:
    // Both the service's completion and the filled ad reach the manager on the main thread, hence
    // a Step after each. The asserts make sure that each test starts with one loaded ad that has
    // not been shown.
    void SetUp() override {
        AdsControllerTest::SetUp();
        appOpen.initDone();
        Step();
        ASSERT_EQ(appOpen.loads, 1);
        // The first app-open ad loads after the start: not shown over the loading scene.
        ad = appOpen.Fill();
        Step();
        ASSERT_EQ(ad->shows, 0);
    }
    // No frame runs while away; only the wall clock jumps, so the length of the absence has to be
    // measured on it.
    void Trip(double seconds) {
        engine_->SendApplicationPause(true);
        Away(seconds);
        engine_->SendApplicationPause(false);
    }
    std::shared_ptr<FakeOpenAd> ad;
};

TEST_F(ResumeTest, EightSecondsAwayShowNothingFifteenShowTheAppOpenAd) {
    Trip(8);
    EXPECT_EQ(ad->shows, 0);
    Trip(15);
    EXPECT_EQ(ad->shows, 1);
}

// The pause caused by the game's own ad is ignored however long it lasts. That exemption covers
// one trip: the flag is true again after the return, and the next 12 s away shows the ad.
TEST_F(ResumeTest, AReturnFromTheGamesOwnAdShowsNothingAndRearmsTheNextTrip) {
    mediation.rewardedReady = true;
    ads->ShowRewardedVideo([](bool) {}, {}, std::string("ShopWatchAd"));
    Trip(30);  // the rewarded ad covered the app for half a minute
    EXPECT_EQ(ad->shows, 0);
    EXPECT_TRUE(Config::showInterOnPause);
    Trip(12);
    EXPECT_EQ(ad->shows, 1);
}

// Age counts from the load on the wall clock. The first ad is 14340 s old plus the 15 s trip,
// under the limit of 14400; the second has reached 14400 before its trip begins.
TEST_F(ResumeTest, AnAdOlderThanFourHoursIsNotShown) {
    Away(3 * 3600 + 59 * 60);
    Trip(15);
    EXPECT_EQ(ad->shows, 1) << "3 h 59 min old: still fresh";
    // Dismissing the ad makes the manager request a replacement, which is the load that Fill
    // answers next.
    ad->OnAdDidDismissFullScreenContent.Raise();
    Step();
    auto second = appOpen.Fill();
    Step();
    Away(4 * 3600);
    Trip(15);
    EXPECT_EQ(second->shows, 0) << "4 h old: stale, and no new request is made for it";
    EXPECT_TRUE(appOpen.pending.empty());
}

// No dismiss event is raised between the trips, so the first ad still counts as showing.
TEST_F(ResumeTest, AReturnWhileTheAppOpenAdIsOnScreenShowsNoSecond) {
    Trip(15);
    ASSERT_EQ(ad->shows, 1);
    Trip(15);
    EXPECT_EQ(ad->shows, 1);
}

}  // namespace
}  // namespace gvtest
