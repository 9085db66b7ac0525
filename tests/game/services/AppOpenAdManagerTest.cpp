// The app-open adapter: the ad over the loading scene, three load attempts, and its first load
// starting the mediation formats.
#include <gmock/gmock.h>

#include "tests/game/services/FakeServices.h"

namespace gvtest {
namespace {

class AppOpenAdManagerTest : public AdsFixture {
protected:
    // The loading scene must be current before the first ad is filled, because the manager shows a
    // first ad only over that scene. The scenes are empty; only their names matter. The recorded
    // calls are cleared last, so tests see just what the app-open answers set off.
    void SetUp() override {
        StartAds();
        engine_->RegisterScene(kLoadingScene, [](engine::Scene&) {});
        engine_->RegisterScene("GamePlay", [](engine::Scene&) {});
        engine_->LoadSceneNow(kLoadingScene);
        InitMediation();
        appOpen.initDone();  // from the service's side: the manager moves it to the main thread
        EXPECT_EQ(appOpen.loads, 0);
        Step();
        ASSERT_EQ(appOpen.loads, 1);
        mediation.calls.clear();
    }
    // Built before SetUp and destroyed before the base fixture, so it records the start but not
    // the engine's teardown.
    AdLogRecord adLog;
};

TEST_F(AppOpenAdManagerTest, TheFirstAdShowsOverTheLoadingSceneAndStartsTheOtherFormatsOnce) {
    auto ad = appOpen.Fill();
    EXPECT_EQ(ad->shows, 0) << "the answer waits for the main thread";
    Step();
    EXPECT_EQ(ad->shows, 1);
    EXPECT_TRUE(Config::FIRST_LOAD_ADS_DONE) << "the loading scene need not wait longer";
    EXPECT_THAT(mediation.calls, testing::ElementsAre("load inter", "load rewarded"));
    ad->OnAdDidDismissFullScreenContent.Raise();
    Step();
    EXPECT_FALSE(AppOpenAdManager::Instance().isShowingAd);
    ASSERT_EQ(appOpen.loads, 2) << "a closed ad is replaced at once";
    auto next = appOpen.Fill();
    Step();
    EXPECT_EQ(next->shows, 0) << "only one ad ever over the loading scene";
    EXPECT_EQ(mediation.Count("load inter"), 1) << "the first load starts the formats, later ones do not";
    // Past the ten seconds of the first-load wait, to show that the fallback does not load the
    // formats a second time.
    StepSeconds(10.1);
    EXPECT_EQ(mediation.Count("load inter"), 1) << "the fallback has nothing left to do";
}

// The first ad's chance is used up when it arrives too late: showFirstOpen ends true without a
// show, and the ad stays available.
TEST_F(AppOpenAdManagerTest, AFirstAdLoadedAfterTheGameSceneOpenedIsNeverShownAtStart) {
    engine_->LoadSceneNow("GamePlay");
    auto ad = appOpen.Fill();
    Step();
    EXPECT_EQ(ad->shows, 0);
    EXPECT_TRUE(AppOpenAdManager::Instance().showFirstOpen);
    EXPECT_TRUE(AppOpenAdManager::Instance().IsAdAvailable()) << "kept for a return from the background";
}

TEST_F(AppOpenAdManagerTest, ThreeFailedLoadsEndTheRequestsAndTheFallbackStillStartsTheFormats) {
    // Each failure is answered by a new request within one frame, so the next Fail finds a load
    // pending. SetUp's load and two retries make three, and the third failure requests nothing
    // more.
    for (int i = 0; i < 3; ++i) {
        appOpen.Fail("No fill");
        Step();
    }
    EXPECT_EQ(appOpen.loads, 3);
    EXPECT_TRUE(appOpen.pending.empty());
    EXPECT_EQ(AppOpenAdManager::Instance().tierIndex, 1);
    EXPECT_EQ(adLog.Count("app-open load failed (No fill)"), 3);
    // Waiting out the ten seconds shows two things: no fourth attempt is made later, and the
    // interstitial and rewarded loads do not depend on an app-open ad arriving.
    StepSeconds(10.1);
    EXPECT_EQ(appOpen.loads, 3);
    EXPECT_TRUE(Config::FIRST_LOAD_ADS_DONE);
    EXPECT_THAT(mediation.calls, testing::ElementsAre("load inter", "load rewarded"));
}

// A failed presentation ends like a dismissal: the showing flag is cleared, or later returns would
// be blocked, and a second load goes out for the ad that was dropped.
TEST_F(AppOpenAdManagerTest, AnAdThatFailsToPresentIsDroppedAndReplaced) {
    auto ad = appOpen.Fill();
    Step();
    ASSERT_EQ(ad->shows, 1);
    ad->OnAdDidFailToPresentFullScreenContent.Raise(LoadAdError{"broken"});
    Step();
    EXPECT_FALSE(AppOpenAdManager::Instance().IsAdAvailable());
    EXPECT_FALSE(AppOpenAdManager::Instance().isShowingAd);
    EXPECT_EQ(appOpen.loads, 2);
}

}  // namespace
}  // namespace gvtest
