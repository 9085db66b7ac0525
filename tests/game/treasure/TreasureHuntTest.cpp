// The treasure hunt in the play scene: keys spent and saved chest by chest, the rewards drawn and
// shown, the result panel, the claim, the key ad, the looks of the chests and the ways out,
// each through the buttons a player taps. The chests' draws are scripted.
#include <gmock/gmock.h>

#include <deque>
#include <string>
#include <utility>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Config.h"
#include "game/screens/BackButton.h"
#include "game/treasure/ChestAnimation.h"
#include "game/treasure/RewardBurst.h"
#include "game/treasure/TreasureItem.h"
#include "tests/game/shop/ShopSceneFixture.h"

namespace gulliver::testing {
namespace {

using ::testing::ElementsAre;

// A null pointer counts as not shown, so EXPECT_FALSE(Shown(x)) also passes when x is missing,
// while EXPECT_TRUE needs it both present and active.
bool Shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
bool Shown(const engine::GameObject* g) { return g && g->activeSelf(); }

class Hunt : public ShopScene {
protected:
    // The hunt open on this record, its draws taken from `draws` (0 ... 100).
    void Open(const GameData& record) {
        Load(record);
        // Installed after Load and before the hunt opens, so the chests tapped later take their
        // values from the script. An unscripted draw fails the test, yet still returns `top`, a
        // value within the range, so the chest can finish opening and the later checks report as
        // well.
        hunt->draw = [this](float top) {
            EXPECT_FALSE(draws.empty()) << "a draw nobody scripted";
            const float r = draws.empty() ? top : draws.front();
            if (!draws.empty()) draws.pop_front();
            return r;
        };
        OpenHunt();
    }
    TreasureItem& Chest(int k) { return Must(hunt->listItem[static_cast<size_t>(k)].get(), "a chest"); }
    // The result says whether the button took the tap: false for a chest already open. True does
    // not mean that it opened, since a tap without keys is taken too and only brings up the popup.
    bool TapChest(int k) { return Tap(Chest(k).btnChoose.get()); }
    // From the last chest to the claim button: the burst, then the panel growing.
    void WaitForTheResult() { StepSeconds(2.6); }

    // Used from front to back, one value for each chest that opens. A refused tap must use none,
    // which is why the tests script exactly as many values as chests they expect to open.
    std::deque<float> draws;
};

TEST_F(Hunt, ThreeKeysOpenThreeChestsSavedOneByOneThenTheResultSumsTheCoinsAndTheClaimPaysAndSaves) {
    GameData d;
    d.currentKey = 3;
    d.userDiamond = 40;
    // The chest weights 50, 20, 20 and 10 put the borders at 50, 70 and 90: 10 falls in the first
    // band, 60 in the second and 80 in the third. Together they make 800, which takes the balance
    // from 40 to 840 at the claim.
    draws = {10, 60, 80};  // 100, 200 and 500 coins
    Open(d);
    EXPECT_EQ(hunt->txtKey->text, "3");
    EXPECT_FALSE(Shown(hunt->btnWatchAds.get()));
    EXPECT_TRUE(Shown(hunt->btnBack.get()));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(TapChest(k));
        // Read from the stored record, not from memory: it must say 2, 1 and 0 right after the
        // three taps, before a reward is visible, so that quitting in the middle of a hunt cannot
        // bring a spent key back.
        EXPECT_EQ(Stored().currentKey, 2 - k) << "the key is spent and stored at the tap";
        EXPECT_EQ(hunt->txtKey->text, std::to_string(2 - k));
        EXPECT_FALSE(Shown(hunt->btnBack.get())) << "no way out in the middle of a hunt";
        // Long enough for the half second that the reward waits, and short of the result panel, so
        // the value is checked on the chest itself.
        StepSeconds(0.8);
        EXPECT_TRUE(Shown(Chest(k).txtValue.get()));
    }
    EXPECT_EQ(Chest(0).txtValue->text, "100");
    EXPECT_EQ(Chest(1).txtValue->text, "200");
    EXPECT_EQ(Chest(2).txtValue->text, "500");
    EXPECT_EQ(Chest(2).imgIconReward->sprite, Chest(2).spriteGem);
    EXPECT_TRUE(Shown(hunt->btnWatchAds.get()));
    WaitForTheResult();
    ASSERT_TRUE(Shown(hunt->btnClaim.get()));
    EXPECT_TRUE(Shown(hunt->imgGray.get()));
    EXPECT_TRUE(Shown(hunt->listItemReward[0].get()));
    EXPECT_EQ(hunt->listTextReward[0]->text, "800");
    EXPECT_FALSE(Shown(hunt->listItemReward[1].get())) << "no colour this hunt";
    EXPECT_EQ(Stored().userDiamond, 40) << "nothing paid before the claim";

    ASSERT_TRUE(Tap(hunt->btnClaim.get()));
    EXPECT_EQ(DataUseInGame::gameData.userDiamond, 840);
    EXPECT_EQ(Stored().userDiamond, 840) << "the claim is stored with the keys it cost";
    // This counter holds the coins won, 800, not the new balance of 840.
    EXPECT_EQ(store->GetInt(Config::GOLD_EARN), 800);
    EXPECT_EQ(hunt->txtDiamond->text, "840");
    // The next hunt stands ready: nine shut chests and the way out.
    EXPECT_FALSE(Shown(hunt->btnClaim.get()));
    EXPECT_TRUE(Shown(hunt->btnBack.get()));
    // The count has to return to zero with the claim: a hunt with opened chests is one in
    // progress, where the way out is hidden and the back button does nothing.
    EXPECT_EQ(hunt->countChest, 0);
    for (int k = 0; k < 9; ++k) {
        EXPECT_TRUE(Shown(&Chest(k)));
        EXPECT_FALSE(Shown(Chest(k).txtValue.get()));
        EXPECT_EQ(Chest(k).skeleton->animation(), ChestAnimation::kReady);
    }
}

// A balance already at the top of its range stays there (the stored record may hold anything).
TEST_F(Hunt, TheClaimLeavesABalanceAtTheTopOfItsRangeThere) {
    GameData d;
    d.currentKey = 3;
    // The balance starts 300 below the largest int and the hunt wins 800, so a plain sum would
    // pass the end by 500 and overflow. The claim must stop at 2147483647 and give only the 300
    // that fit.
    d.userDiamond = 2147483647 - 300;
    draws = {10, 60, 80};  // 800 coins
    Open(d);
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(TapChest(k));
    WaitForTheResult();
    ASSERT_TRUE(Tap(hunt->btnClaim.get()));
    EXPECT_EQ(Stored().userDiamond, 2147483647);
}

TEST_F(Hunt, ASecondColourInOneHuntPays500WithTheCoinIconAndTheClaimGivesTheFirstColourMissing) {
    GameData d;
    d.currentKey = 3;
    // Colour 2 is the first gap, so it is the one to be given. It is added at the end of the list,
    // which therefore reads 0, 1, 3, 2 and is not sorted.
    d.havingColor = {0, 1, 3};
    // Both 95 and 100 lie in the last band, from 90 up. The first sets isReceiveSkin, and with
    // that set the second turns into 500 coins; with the 100 of the third chest the panel shows
    // 600.
    draws = {95, 100, 10};  // a colour, a colour again, 100 coins
    Open(d);
    ASSERT_TRUE(TapChest(4));
    StepSeconds(0.8);
    EXPECT_EQ(Chest(4).txtValue->text, "1");
    EXPECT_EQ(Chest(4).imgIconReward->sprite, Chest(4).spriteSkin);
    EXPECT_TRUE(hunt->isReceiveSkin);
    ASSERT_TRUE(TapChest(5));
    StepSeconds(0.8);
    EXPECT_EQ(Chest(5).txtValue->text, "500");
    EXPECT_EQ(Chest(5).imgIconReward->sprite, Chest(5).spriteGem);
    ASSERT_TRUE(TapChest(6));
    WaitForTheResult();
    EXPECT_EQ(hunt->listTextReward[0]->text, "600");
    EXPECT_TRUE(Shown(hunt->listItemReward[1].get()));
    EXPECT_EQ(hunt->listTextReward[1]->text, "1");
    ASSERT_NE(hunt->imgSkinReward->sprite, nullptr) << "the colour to come, pictured";
    ASSERT_TRUE(Tap(hunt->btnClaim.get()));
    const GameData stored = Stored();
    EXPECT_THAT(stored.havingColor, ElementsAre(0, 1, 3, 2));
    // The controller keeps its own list of the colours owned, which must follow the claim in the
    // same order as the stored one.
    EXPECT_THAT(UIController::instance->listBodyHaving, ElementsAre(0, 1, 3, 2));
    EXPECT_EQ(stored.userDiamond, 600);
    EXPECT_FALSE(hunt->isReceiveSkin) << "the next hunt may give a colour again";
}

TEST_F(Hunt, AColourWonWithEveryColourOwnedGivesNothing) {
    GameData d;
    d.currentKey = 1;
    // All twelve colours are owned and 99 draws a colour. The claim must neither add a thirteenth
    // entry nor repeat one, and it pays no coins in its place, so the balance stays at 0.
    d.havingColor = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    draws = {99};
    Open(d);
    ASSERT_TRUE(TapChest(0));
    WaitForTheResult();
    ASSERT_TRUE(Tap(hunt->btnClaim.get()));
    EXPECT_EQ(Stored().havingColor.size(), 12u);
    EXPECT_EQ(Stored().userDiamond, 0);
}

TEST(TreasureDraw, TheWeightsSplitTheRangeAndItsTopSelectsTheLast) {
    const std::vector<float> w = {50, 20, 20, 10};
    // A value on a border belongs to the band above it: 50 gives 2 and 70 gives 3. The top, 100,
    // has no band above and must still give 4. The answers count from 1, not from 0.
    const std::pair<float, int> cases[] = {{0, 1},  {49.99f, 1}, {50, 2},    {69.99f, 2},
                                           {70, 3}, {89.99f, 3}, {90, 4},   {99.99f, 4}, {100, 4}};
    for (auto [r, want] : cases) EXPECT_EQ(TreasureItem::PickWithRatio(w, r), want) << r;
}

TEST_F(Hunt, TheKeyAdGivesTwoKeysUpToThreeAndNeverTakesAnyAway) {
    // Keys left when the ad button shows: none after a hunt of three, more after nine chests.
    struct Case {
        int keys;    // at the start
        int chests;  // opened
        int after;   // keys after one completed ad
    };
    // Two keys are added up to a limit of three, and a higher count is left alone: 0 becomes 2, 1
    // becomes 3, 2 becomes 3 rather than 4, and 5 stays 5 instead of being cut down to 3.
    const Case cases[] = {{3, 3, 2}, {10, 9, 3}, {11, 9, 3}, {14, 9, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The mediation outlives one round of the loop, so each case starts again without a loaded
        // ad; the check for the greyed button needs that state first.
        mediation.rewardedReady = false;
        mediation.calls.clear();
        GameData d;
        d.currentKey = c.keys;
        draws.assign(static_cast<size_t>(c.chests), 10.f);
        Open(d);
        for (int k = 0; k < c.chests; ++k) ASSERT_TRUE(TapChest(k));
        ASSERT_TRUE(Shown(hunt->btnWatchAds.get()));
        ExpectGreyedUntilAnAdLoads(hunt->btnWatchAds.get());
        ASSERT_TRUE(Tap(hunt->btnWatchAds.get()));
        EXPECT_EQ(mediation.lastRewardedPlacement, std::optional<std::string>("TreasureHuntAds"));
        FinishRewarded(true);
        EXPECT_EQ(Stored().currentKey, c.after);
        EXPECT_EQ(hunt->txtKey->text, std::to_string(c.after));
        EXPECT_FALSE(Shown(hunt->btnWatchAds.get()));
    }
    // An ad closed early gives nothing.
    GameData d;
    d.currentKey = 1;
    draws = {10};
    Open(d);
    ASSERT_TRUE(TapChest(0));
    LoadRewarded();
    ASSERT_TRUE(Tap(hunt->btnWatchAds.get()));
    FinishRewarded(false);
    EXPECT_EQ(Stored().currentKey, 0);
    EXPECT_TRUE(Shown(hunt->btnWatchAds.get()));
    ExpectGreyedUntilAnAdLoads(hunt->btnWatchAds.get());  // the ad is spent until the next one loads
}

// With no ad network the +2 KEYS button, which only offers an ad, is never shown: not when the
// hunt opens without keys, nor when its last key is spent.
TEST_F(Hunt, WithNoAdNetworkTheKeyAdButtonIsNotShown) {
    NoAdNetwork();
    GameData d;
    d.currentKey = 0;
    Open(d);
    EXPECT_FALSE(Shown(hunt->btnWatchAds.get()));
    d.currentKey = 1;
    draws = {10};
    Open(d);
    ASSERT_TRUE(TapChest(0));
    StepSeconds(0.8);
    EXPECT_FALSE(Shown(hunt->btnWatchAds.get()));
    WaitForTheResult();
    EXPECT_FALSE(Shown(hunt->btnWatchAds.get()));
    EXPECT_TRUE(Shown(hunt->btnClaim.get())) << "the hunt's own way on stays";
}

TEST_F(Hunt, AnOpenChestIgnoresASecondTapAndATapWithoutKeysOnlyShowsThePopup) {
    GameData d;
    d.currentKey = 2;
    // One value for the whole test: if the second tap on the open chest or the tap without keys
    // drew a reward, the empty script would fail it.
    draws = {10};
    Open(d);
    ASSERT_TRUE(TapChest(0));
    EXPECT_FALSE(TapChest(0)) << "its button is off once open";
    EXPECT_EQ(Stored().currentKey, 1);
    EXPECT_EQ(hunt->countChest, 1);
    // With no keys: the popup, nothing spent.
    DataUseInGame::gameData.currentKey = 0;
    // The keys were set to 0 in memory only, while the stored record still says 1. The popup shows
    // that the hunt goes by the count in memory.
    ASSERT_TRUE(TapChest(1));
    StepSeconds(0.6);
    EXPECT_TRUE(Shown(hunt->notEnoughPopup.get()));
    EXPECT_EQ(hunt->countChest, 1);
    EXPECT_EQ(Chest(1).skeleton->animation(), ChestAnimation::kReady);
    ASSERT_TRUE(Tap(hunt->btnClosePopup.get()));
    StepSeconds(0.6);
    EXPECT_FALSE(Shown(hunt->notEnoughPopup.get()));
}

TEST_F(Hunt, TheChestsLookFollowsThePlayersLevel) {
    // Levels 9 and 10, then 19 and 20, stand on both sides of a change of look. The fourth look
    // still holds at 39, and 45 is back at the first.
    const std::pair<int, const char*> cases[] = {{1, "chests"},   {9, "chests"},   {10, "chests2"}, {19, "chests2"},
                                                 {20, "chests3"}, {35, "chests4"}, {39, "chests4"}, {45, "chests"}};
    for (auto [level, skin] : cases) {
        GameData d;
        d.userLevel = level;
        d.currentKey = 3;
        Open(d);
        for (int k = 0; k < 9; ++k) EXPECT_EQ(Chest(k).skeleton->skin, skin) << level;
    }
}

TEST_F(Hunt, AChestOpensItsLidThenItsRewardRisesOutOfIt) {
    GameData d;
    d.currentKey = 3;
    draws = {60};
    Open(d);
    ChestAnimation& chest = Must(Chest(3).skeleton.get());
    const engine::SpritePtr shut = chest.image->sprite;
    ASSERT_TRUE(TapChest(3));
    EXPECT_EQ(chest.animation(), ChestAnimation::kOpen);
    // The times add up from the tap: at 0.25 s the lid is part of the way, at 0.55 s it is fully
    // open and the reward has just appeared, and at 0.85 s the icon has reached its resting place.
    StepSeconds(0.25);
    EXPECT_GT(chest.lidOpen(), 0.2f);
    EXPECT_LT(chest.lidOpen(), 1.f);
    EXPECT_NE(chest.image->sprite, shut);
    EXPECT_FALSE(Shown(Chest(3).imgIconReward.get())) << "the reward waits half a second";
    StepSeconds(0.3);
    EXPECT_EQ(chest.lidOpen(), 1.f);
    ASSERT_TRUE(Shown(Chest(3).imgIconReward.get()));
    StepSeconds(0.3);
    auto* icon = Chest(3).imgIconReward->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(icon->anchoredPosition, Chest(3).iconOpen);
}

TEST_F(Hunt, LeavingSavesAndHidesTheHuntWithAnInterstitialWhenTheGateIsOpen) {
    GameData d;
    d.currentKey = 3;
    Open(d);
    mediation.interReady = true;
    ASSERT_TRUE(Tap(hunt->btnBack.get()));
    EXPECT_EQ(mediation.lastInterPlacement, std::optional<std::string>("TreasureHuntBack"));
    StepSeconds(0.3);
    EXPECT_TRUE(Shown(hunt)) << "it shrinks away over half a second";
    StepSeconds(0.3);
    EXPECT_FALSE(Shown(hunt));
    EXPECT_EQ(Stored().currentKey, 3) << "no key spent by leaving";
}

TEST_F(Hunt, TheBackButtonClosesThePopupOrLeavesBetweenHuntsButNeverBreaksOneOff) {
    GameData d;
    d.currentKey = 2;
    draws = {10};
    Open(d);
    auto* back = engine::FindObjectOfType<BackButton>();
    ASSERT_TRUE(TapChest(0));
    engine().PushBack();
    StepSeconds(0.6);
    EXPECT_TRUE(Shown(hunt)) << "in the middle of a hunt back does nothing";
    // The press must be swallowed, not passed on: a hunt in progress neither closes nor lets the
    // game pause behind it.
    EXPECT_FALSE(back->paused());
    DataUseInGame::gameData.currentKey = 0;
    ASSERT_TRUE(TapChest(1));
    StepSeconds(0.6);
    ASSERT_TRUE(Shown(hunt->notEnoughPopup.get()));
    // One chest is open, so the hunt is still in progress, yet this press has an effect: the popup
    // is closed first and the hunt under it stays.
    engine().PushBack();
    StepSeconds(0.6);
    EXPECT_FALSE(Shown(hunt->notEnoughPopup.get()));
    EXPECT_TRUE(Shown(hunt));
    // Between hunts back leaves.
    Load(d);
    OpenHunt();
    engine().PushBack();
    StepSeconds(0.6);
    EXPECT_FALSE(Shown(hunt));
    // Looked up afresh, because `back` was found before the second Load. Leaving the hunt uses up
    // the press, so the same press must not pause the game as well.
    EXPECT_FALSE(engine::FindObjectOfType<BackButton>()->paused());
}

// Reduced motion: the reward burst flings half its pieces (the others stay hidden); whole again
// at full density.
TEST(RewardBurstTest, ReducedMotionShowsHalfThePieces) {
    // The density is static and shared by whatever runs later in the process; the destructor puts
    // it back to 1 however the test ends.
    struct Density {
        ~Density() { engine::ParticleSystem::density = 1.f; }
    } restore;
    engine::Engine e;
    auto* burst = engine::NewUiObject("burst", nullptr)->gameObject().AddComponent<RewardBurst>();
    auto shown = [&] {
        int n = 0;
        // The argument true brings in the hidden pieces as well, and each adds 1 only if its own
        // object is active.
        for (engine::Image* img : burst->gameObject().GetComponentsInChildren<engine::Image>(true))
            n += img->gameObject().activeSelf();
        return n;
    };
    // The second 36 matters: the 18 pieces hidden at half density must come back, so Play has to
    // set each piece's visibility anew and not only hide some.
    for (const auto& [density, pieces] : {std::pair{1.f, 36}, std::pair{0.5f, 18}, std::pair{1.f, 36}}) {
        engine::ParticleSystem::density = density;
        burst->Play();
        EXPECT_EQ(shown(), pieces) << density;
    }
}

}  // namespace
}  // namespace gulliver::testing
