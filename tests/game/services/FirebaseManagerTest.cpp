// The analytics component: events only after the dependency check passes, attribution always,
// the user properties of the settings part, and what a failed check leaves.
#include <gmock/gmock.h>

#include "tests/game/services/FakeServices.h"

namespace gvtest {
namespace {

using testing::ElementsAre;

// Leaves the dependency check open: SetUp starts the ads and the mediation but only makes sure
// that the answer callback has been stored. Each test then decides whether and when to call it,
// with success or failure. The fake analytics keeps events, attribution tokens and user properties
// in separate lists, so a test can tell which of the three the check holds back.
class FirebaseManagerTest : public AdsFixture {
protected:
    void SetUp() override {
        StartAds();
        InitMediation();
        ASSERT_TRUE(analytics.dependencyAnswer) << "the check is asked for at start";
    }
    FirebaseManager& fm() { return *FirebaseManager::instance; }
    engine::Log::Capture log;
};

TEST_F(FirebaseManagerTest, AnInterstitialBeforeTheCheckSendsOnlyAttributionAfterItBoth) {
    mediation.interReady = true;
    ads->ShowInterAd(nullptr, std::string("ShopBack"));
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_THAT(analytics.tokens, ElementsAre("inter_show"));

    analytics.dependencyAnswer(DependencyStatus::Available);
    EXPECT_TRUE(log.Contains("Enabling data collection."));
    // Set again because showing the first ad used up its readiness.
    mediation.interReady = true;
    ads->ShowInterAd(nullptr, std::string("ShopBack"));
    ASSERT_EQ(analytics.events.size(), 1u);
    const auto& e = analytics.events[0];
    EXPECT_EQ(e.name, "interstitial_show");
    ASSERT_EQ(e.parameters.size(), 2u);
    EXPECT_EQ(e.parameters[0].name, "level");
    // std::get throws when the variant holds another type, so this line checks the parameter's
    // type as well as its value.
    EXPECT_EQ(std::get<std::int64_t>(e.parameters[0].value), 7);
    EXPECT_EQ(e.parameters[1].name, "placement");
    EXPECT_EQ(std::get<std::optional<std::string>>(e.parameters[1].value), std::optional<std::string>("ShopBack"));
    EXPECT_THAT(analytics.tokens, ElementsAre("inter_show", "inter_show"));
}

TEST_F(FirebaseManagerTest, ARewardedAdWithoutPlacementCarriesAnAbsentPlacement) {
    analytics.dependencyAnswer(DependencyStatus::Available);
    mediation.rewardedReady = true;
    ads->ShowRewardedVideo([](bool) {});
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "rv_show");
    // The placement parameter is still sent as the second one; it holds an empty optional and is
    // not left out.
    EXPECT_EQ(std::get<std::optional<std::string>>(analytics.events[0].parameters[1].value), std::nullopt);
    EXPECT_THAT(analytics.tokens, ElementsAre("rv_show_ad"));
}

TEST_F(FirebaseManagerTest, AFailedCheckLogsOnceAndLeavesOnlyAttributionAndProperties) {
    analytics.dependencyAnswer(DependencyStatus::UnavailableUpdaterequired);
    EXPECT_TRUE(log.Contains("Error Could not resolve all Firebase dependencies: UnavailableUpdaterequired"));
    mediation.rewardedReady = true;
    ads->ShowRewardedVideo([](bool) {}, {}, std::string("ShopWatchAd"));
    mediation.OnRewardedAdReceivedRewardEvent.Raise("rewarded-unit", AdInfo{});
    // Gold earned is reported as the running total in text form, here 40 as "40", and needs no
    // passed check.
    Config::AddGoldEarn(40);
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_THAT(analytics.tokens, ElementsAre("rv_show_ad", "rv_rewarded"));
    EXPECT_THAT(analytics.properties, ElementsAre(std::pair<std::string, std::string>{"total_earn", "40"}));
    EXPECT_EQ(AdsController::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL, 10.0) << "no remote configuration started";
}

TEST_F(FirebaseManagerTest, ThePassedCheckCountsTheDayOfPlay) {
    analytics.dependencyAnswer(DependencyStatus::Available);
    EXPECT_THAT(analytics.properties, ElementsAre(std::pair<std::string, std::string>{"days_playing", "1"}));
}

TEST_F(FirebaseManagerTest, LevelEventsAndAReplaySendsWhatALossSends) {
    analytics.dependencyAnswer(DependencyStatus::Available);
    fm().LogLevelStart(3);
    fm().LogLevelWin(3, 41);
    fm().LogLevelLose(4, 12);
    // A replay has no event or token of its own: with level 4 and 12 it repeats the loss above, so
    // both lists end in the same entry twice.
    fm().LogLevelReplay(4, 12);
    EXPECT_THAT(analytics.Names(), ElementsAre("level_start", "level_win", "level_lose", "level_lose"));
    EXPECT_EQ(std::get<std::int64_t>(analytics.events[2].parameters[1].value), 12);
    EXPECT_THAT(analytics.tokens, ElementsAre("lvst01", "lvwn01", "lvls01", "lvls01"));
}

TEST_F(FirebaseManagerTest, ASecondComponentLeavesTheRegistrationAlone) {
    engine::GameObject* other = engine_->CreateObject("Other");
    auto* second = other->AddComponent<FirebaseManager>();
    EXPECT_EQ(FirebaseManager::instance.get(), &fm());
    EXPECT_NE(second, &fm());
    engine::Destroy(other);
    // Gives the destruction a frame to finish before the registration is looked at.
    Step();
    EXPECT_TRUE(FirebaseManager::instance);
    // The check is unanswered here, yet the property arrives. One entry, not two or none, shows
    // that the first component still listens and that the second one added no listener.
    Config::AddGoldSpent(5);
    EXPECT_THAT(analytics.properties, ElementsAre(std::pair<std::string, std::string>{"total_spent", "5"}));
}

}  // namespace
}  // namespace gvtest
