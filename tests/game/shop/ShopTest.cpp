// The shop in the play scene: its cells' looks, buying, unlocking by ads, wearing, the notices,
// the coins for an ad and the way out, each through the buttons a player taps.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/characters/PlayerController.h"
#include "game/data/Config.h"
#include "game/data/Tuning.h"
#include "game/screens/BackButton.h"
#include "game/shop/ItemPictures.h"
#include "tests/game/shop/ShopSceneFixture.h"

namespace gulliver::testing {
namespace {

using ::testing::ElementsAre;

// A null component counts as not shown, so an absent widget fails an EXPECT_TRUE here instead of
// crashing the test.
bool Shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }

// Tests load a record, open the shop and press its buttons through Tap, then compare two things
// that have to agree: the widgets on screen and the record read back with Stored().
class Shop : public ShopScene {
protected:
    // Cherry (0) and Mint (2) owned, Mint worn; caps (0) and top hats (4) owned, the top hat worn.
    static GameData Dressed() {
        // Both selected ids are also in their owned lists, as a worn item must be. The ad entry
        // reads tab/item/ads seen: "0/3/1" is colour 3 with one ad seen, which its cell shows as
        // "1/2".
        GameData d;
        d.userDiamond = 1000;
        d.havingColor = {0, 2};
        d.selectedColorID = 2;
        d.havingHead = {0, 4};
        d.selectedHeadID = 4;
        d.listAdItem = {"0/3/1"};
        return d;
    }
    // Loads the record before opening, so the cells are filled from it. A failed ASSERT in here
    // leaves this helper alone and not the calling test, which then goes on with the wrong tab
    // open.
    void Open(const GameData& record, int tab = 0) {
        Load(record);
        OpenShop();
        // Any value but 0 means the heads; the shop opens on the colours by itself.
        if (tab != 0) {
            ASSERT_TRUE(Tap(shop->listButtonTab[1].get()));
        }
    }
};

TEST_F(Shop, EachCellShowsTheLookOfItsState) {
    // The item table of assets/shop.json: Ocean 400, Sunny 2 ads, Horns 1800, Halo 5 ads.
    struct Look {
        // The expected state of one cell. The button is off just for a worn item, since pressing
        // it would change nothing.
        const char* what;
        int tab, cell;
        bool lock, frame, price, ads, button;
        std::string text;  // the price or the ad progress shown
    };
    // Two rows differ in a way that is easy to miss: a colour unlocked by ads hides its price
    // badge, while a head unlocked by ads shows it together with the ad badge. "1/2" comes from
    // the entry in Dressed(), and "0/5" from a head without an entry.
    const Look looks[] = {
        {"colour worn", 0, 2, false, true, false, false, false, ""},
        {"colour owned", 0, 0, false, false, false, false, true, ""},
        {"colour for sale", 0, 1, true, false, true, false, true, "400"},
        {"colour by ads, one seen", 0, 3, true, false, false, true, true, "1/2"},
        {"head worn", 1, 4, false, true, false, false, false, ""},
        {"head owned", 1, 0, false, false, false, false, true, ""},
        {"head for sale", 1, 2, true, false, true, false, true, "1800"},
        {"head by ads", 1, 3, true, false, true, true, true, "0/5"},
    };
    Load(Dressed());
    OpenShop();
    for (const Look& l : looks) {
        SCOPED_TRACE(l.what);
        // The rows are sorted by tab, so this switches once, at the first head. The cell is looked
        // up after the switch because both tabs fill the same grid.
        if (shop->openTab() != l.tab) shop->SetInfo(l.tab);
        ItemShop* c = Cell(l.cell);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(Shown(c));
        EXPECT_EQ(c->itemID, l.cell);
        EXPECT_EQ(Shown(c->imgLock.get()), l.lock);
        EXPECT_EQ(Shown(c->imgCover.get()), l.lock) << "the cover goes with the lock";
        EXPECT_EQ(Shown(c->imgBorder.get()), l.frame);
        EXPECT_EQ(Shown(c->imgInfo.get()), l.price);
        EXPECT_EQ(Shown(c->imgAds.get()), l.ads);
        EXPECT_EQ(c->btnChose->enabled(), l.button);
        // The ad text goes first: the head by ads has both badges, and its expected text is the
        // progress, not the price.
        if (l.ads) {
            EXPECT_EQ(c->txtAd->text, l.text);
        } else if (l.price) {
            EXPECT_EQ(c->txtValue->text, l.text);
        }
        EXPECT_NE(c->imgItem->sprite, nullptr) << "every cell has its picture";
    }
    // The grid holds as many cells as the open tab has items.
    shop->SetInfo(1);
    // Six heads follow twelve colours in the same grid, so the cells left over from the colours
    // have to be hidden, not merely left unfilled.
    int shown = 0;
    for (auto& c : shop->listItem) shown += Shown(c.get()) ? 1 : 0;
    EXPECT_EQ(shown, 6);
}

TEST_F(Shop, OpeningShowsTheColoursWithTheirTabDisabled) {
    Load(Dressed());
    OpenShop();
    EXPECT_EQ(shop->openTab(), 0);
    EXPECT_FALSE(shop->listButtonTab[0]->isEnable());
    EXPECT_TRUE(shop->listButtonTab[1]->isEnable());
    // Tap returns false for a disabled button, which is how these tests tell an ignored press from
    // one that was taken.
    EXPECT_FALSE(Tap(shop->listButtonTab[0].get())) << "the open tab ignores presses";
    EXPECT_TRUE(Tap(shop->listButtonTab[1].get()));
    EXPECT_EQ(shop->openTab(), 1);
    EXPECT_TRUE(shop->listButtonTab[0]->isEnable());
    EXPECT_EQ(shop->txtDiamond->text, "1000");
}

TEST_F(Shop, APriceEqualToTheBalanceBuysAndLeavesNothingOneCoinLessBuysNothing) {
    // The two sides of the boundary: 400 - 400 leaves 0 and is a purchase, 399 is one short and
    // changes nothing. Each balance gets a freshly loaded scene, so the second does not start from
    // the first one's purchase.
    for (int coins : {400, 399}) {
        SCOPED_TRACE(coins);
        GameData d;
        d.userDiamond = coins;
        Open(d);
        ASSERT_EQ(Cell(1)->cost, 400);  // Ocean
        EXPECT_TRUE(Tap(Cell(1)->btnChose.get()));
        // A snapshot taken right after the first press. The checks after the second press must
        // call Stored() again, as this copy does not follow the record.
        const GameData stored = Stored();
        if (coins == 400) {
            EXPECT_EQ(DataUseInGame::gameData.userDiamond, 0);
            EXPECT_THAT(stored.havingColor, ElementsAre(0, 1));
            // The UI controller holds its own list of owned colours beside the record, and a
            // purchase has to extend both.
            EXPECT_THAT(UIController::instance->listBodyHaving, ElementsAre(0, 1));
            EXPECT_EQ(stored.userDiamond, 0);
            EXPECT_EQ(stored.selectedColorID, 0) << "bought, not worn";
            EXPECT_EQ(shop->txtDiamond->text, "0");
            EXPECT_FALSE(Shown(Cell(1)->imgLock.get()));
            // The running total of coins spent is read from the store by its own key, apart from
            // the record.
            EXPECT_EQ(store->GetInt(Config::GOLD_SPENT), 400);
            // A second press wears it.
            EXPECT_TRUE(Tap(Cell(1)->btnChose.get()));
            EXPECT_EQ(Stored().selectedColorID, 1);
            EXPECT_TRUE(Shown(Cell(1)->imgBorder.get()));
            EXPECT_FALSE(Cell(1)->btnChose->enabled());
            EXPECT_FALSE(Tap(Cell(1)->btnChose.get())) << "the worn item ignores presses";
        } else {
            EXPECT_EQ(stored.userDiamond, 399);
            EXPECT_THAT(stored.havingColor, ElementsAre(0));
            EXPECT_TRUE(Shown(Cell(1)->imgLock.get()));
        }
    }
}

TEST_F(Shop, AnItemOfThreeAdsCountsOneTwoThreeKeepsItsEntryAndIsWornAtTheLast) {
    GameData d;
    Open(d);
    ItemShop* lagoon = Cell(6);
    ASSERT_EQ(lagoon->adRequired, 3);
    const std::vector<std::string> progress = {"1/3", "2/3"};
    // Three full rounds of load, press and finish. The item is unlocked by the third reward, not
    // by the third press.
    for (int ad = 1; ad <= 3; ++ad) {
        SCOPED_TRACE(ad);
        LoadRewarded();
        EXPECT_TRUE(Tap(Cell(6)->btnChose.get()));
        EXPECT_EQ(mediation.lastRewardedPlacement, std::optional<std::string>("WatchAdItemShop"));
        FinishRewarded(true);
        const GameData stored = Stored();
        // The entry reads /1, /2 and again /2: the last ad unlocks the colour without writing a 3,
        // so ownership has to be read from havingColor and not from this count.
        EXPECT_THAT(stored.listAdItem, ElementsAre(ad == 1 ? "0/6/1" : "0/6/2"));
        if (ad < 3) {
            EXPECT_EQ(Cell(6)->txtAd->text, progress[static_cast<size_t>(ad - 1)]);
            EXPECT_THAT(stored.havingColor, ElementsAre(0));
        } else {
            EXPECT_THAT(stored.havingColor, ElementsAre(0, 6));
            // Unlike a purchase with coins, which takes a second press to wear, the last ad
            // selects the item as well.
            EXPECT_EQ(stored.selectedColorID, 6) << "worn at once";
            EXPECT_TRUE(Shown(Cell(6)->imgBorder.get()));
        }
    }
}

TEST_F(Shop, AnAdThatClosesWithoutItsRewardOrNoAdLoadedCountsNothing) {
    GameData d;
    Open(d);
    EXPECT_FALSE(Tap(Cell(6)->btnChose.get())) << "nothing loaded: greyed";
    EXPECT_EQ(mediation.Count("show rewarded"), 0);
    LoadRewarded();
    EXPECT_TRUE(Tap(Cell(6)->btnChose.get()));
    FinishRewarded(false);
    EXPECT_EQ(Cell(6)->txtAd->text, "0/3");
    EXPECT_TRUE(Stored().listAdItem.empty());
}

TEST_F(Shop, AHeadOfOneAdIsOwnedAndWornAtOnceWithoutAnEntry) {
    // The shipped table with bunny ears at one ad.
    nlohmann::json table = Tuning::At("shop");
    // Replaces the whole entry of head 5, so both fields have to be given. The changed text must
    // be in place before the shop is opened.
    table["heads"][5] = {{"value", 0}, {"adRequired", 1}};
    Tuning::SetText("shop", table.dump());
    GameData d;
    Open(d, 1);
    // The open shop keeps the values it has read, so the shipped table can come back already.
    // Doing it here, ahead of the first ASSERT-like step that might fail, keeps the change from
    // reaching later tests.
    Tuning::ResetTexts();
    LoadRewarded();
    EXPECT_TRUE(Tap(Cell(5)->btnChose.get()));
    FinishRewarded(true);
    const GameData stored = Stored();
    EXPECT_THAT(stored.havingHead, ElementsAre(5));
    EXPECT_EQ(stored.selectedHeadID, 5);
    // With one ad required the first ad is also the last, so there is no progress in between to
    // write down.
    EXPECT_TRUE(stored.listAdItem.empty());
}

TEST_F(Shop, OneAdOfThreeIsStillOneOfThreeAfterLeavingAndAfterARestart) {
    GameData d;
    Open(d);
    LoadRewarded();
    ASSERT_TRUE(Tap(Cell(9)->btnChose.get()));  // Lime, four ads
    FinishRewarded(true);
    ASSERT_EQ(Cell(9)->txtAd->text, "1/4");
    ASSERT_TRUE(Tap(shop->btnBack.get()));
    // Longer than the 0.4 s the shop takes to close; opening it sooner would not test a return to
    // a closed shop.
    StepSeconds(0.5);
    ASSERT_FALSE(shop->gameObject().activeSelf());
    OpenShop();
    EXPECT_EQ(Cell(9)->txtAd->text, "1/4") << "back in the same scene";
    // A restart: the record comes back from the store.
    const GameData stored = Stored();
    // The record is copied out before the running scene is dropped. After this the count can come
    // from nowhere but that record, which is what a restart means here.
    host.reset();
    Load(stored);
    OpenShop();
    EXPECT_EQ(Cell(9)->txtAd->text, "1/4") << "after a restart";
    EXPECT_THAT(Stored().listAdItem, ElementsAre("0/9/1"));
}

TEST_F(Shop, TheNoticesMarkATabWithAnItemThePlayerCanBuyWithTheCoins) {
    // Prices: colours from 400 (Ocean), heads from 700 (cap). Notices read the coins the
    // purchases are paid from; gold, which nothing pays, plays no part.
    struct Case {
        // Coins and owned items go in; body and head are the notices expected on the two tabs.
        const char* what;
        int coins, gold;
        std::vector<int> colours, heads;
        bool body, head;
    };
    // Each yes has a no beside it: 399 and 400 for Ocean, 699 and 700 for the cap. At 699 with
    // colours 0, 1 and 2 owned, the colours left cost more or need ads. In the last row colours 3,
    // 6 and 9 and heads 3 and 5 are missing, and being ad items they raise no notice even at
    // 100000 coins.
    const Case cases[] = {
        {"no coins", 0, 0, {0}, {}, false, false},
        {"gold only", 0, 100000, {0}, {}, false, false},
        {"one short of the cheapest colour", 399, 0, {0}, {}, false, false},
        {"the cheapest colour", 400, 0, {0}, {}, true, false},
        {"the cheapest colour owned", 699, 0, {0, 1, 2}, {}, false, false},
        {"the cheapest head", 700, 0, {0}, {}, true, true},
        {"the cheapest head owned", 1000, 0, {0, 1, 2, 4}, {0}, false, false},
        {"everything owned", 100000, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5}, false, false},
        {"only the ad items left", 100000, 0, {0, 1, 2, 4, 5, 7, 8, 10, 11}, {0, 1, 2, 4}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData d;
        d.userDiamond = c.coins;
        d.userGold = c.gold;
        d.havingColor = c.colours;
        d.havingHead = c.heads;
        Open(d);
        EXPECT_EQ(shop->imgNoticeBody->activeSelf(), c.body);
        EXPECT_EQ(shop->imgNoticeHead->activeSelf(), c.head);
        // The check for the shop as a whole is the two tabs' notices joined: true as soon as one
        // of them has something to buy.
        EXPECT_EQ(shop->CheckAvailable(false), c.body || c.head);
    }
}

TEST_F(Shop, BuyingTheLastAffordableItemClearsItsNotice) {
    GameData d;
    // 450 pays for Ocean at 400 and leaves 50, below the cheapest price, so the notice has to be
    // worked out again after the purchase and not just on opening.
    d.userDiamond = 450;
    Open(d);
    ASSERT_TRUE(shop->imgNoticeBody->activeSelf());
    ASSERT_TRUE(Tap(Cell(1)->btnChose.get()));
    EXPECT_FALSE(shop->imgNoticeBody->activeSelf()) << "50 coins buy nothing more";
}

// The shop's ad buttons (+250 and the cells unlocked by ads) show greyed and take no press while
// no ad can come: with ads off for ever, and between an ad and the next one's load.
TEST_F(Shop, TheAdButtonsShowGreyedWhileNoAdCanCome) {
    GameData d;
    d.userDiamond = 10;
    Open(d);
    ItemShop* byAds = Cell(3);  // Sunny: two ads
    ASSERT_EQ(byAds->cost, 0);
    ItemShop* forSale = Cell(1);
    StepSeconds(2);  // ads off: nothing ever loads
    EXPECT_TRUE(forSale->btnChose->isEnable()) << "a cell sold for coins needs no ad";
    ExpectGreyedUntilAnAdLoads(shop->btnWatchAds.get());
    EXPECT_TRUE(byAds->btnChose->isEnable()) << "the same ad serves the cells";
    ASSERT_TRUE(Tap(byAds->btnChose.get()));
    FinishRewarded(true);
    byAds = Cell(3);
    EXPECT_EQ(byAds->txtAd->text, "1/2");
    // The ad is spent: until the next one loads both are greyed again.
    ExpectGreyedUntilAnAdLoads(Cell(3)->btnChose.get());
    EXPECT_TRUE(shop->btnWatchAds->isEnable());
    // The head tab's cells, pooled from the same cells, take their items' looks at once.
    mediation.rewardedReady = false;
    ASSERT_TRUE(Tap(shop->listButtonTab[1].get()));
    for (int k = 0; k < 6; ++k) {
        ItemShop* c = Cell(k);
        EXPECT_EQ(c->btnChose->isEnable(), c->isHaving || c->cost > 0) << k;
    }
}

// With no ad network the +250 button is not shown and every item unlocked by ads is sold for
// coins: the ads it still needs at the shop's price per ad (assets/shop.json's coinsPerAd, 250),
// so every item of the shop can be had.
TEST_F(Shop, WithNoAdNetworkTheAdItemsAreSoldForCoinsAndThereIsNoAdButton) {
    NoAdNetwork();
    GameData d = Dressed();  // Sunny (colour 3, two ads) has one seen
    d.userDiamond = 2000;
    Open(d);
    StepSeconds(0.2);
    EXPECT_FALSE(Shown(shop->btnWatchAds.get()));
    struct Price {
        int cell, cost;
    };
    for (const Price p : {Price{1, 400}, Price{3, 250}, Price{6, 750}, Price{9, 1000}}) {
        ItemShop* c = Cell(p.cell);
        EXPECT_EQ(c->cost, p.cost) << p.cell;
        EXPECT_TRUE(Shown(c->imgInfo.get())) << p.cell;
        EXPECT_FALSE(Shown(c->imgAds.get())) << p.cell;
        EXPECT_EQ(c->txtValue->text, std::to_string(p.cost)) << p.cell;
        EXPECT_TRUE(c->btnChose->isEnable()) << p.cell;
    }
    ASSERT_TRUE(Tap(Cell(3)->btnChose.get()));
    EXPECT_EQ(Stored().userDiamond, 1750);
    EXPECT_THAT(Stored().havingColor, ::testing::Contains(3));
    EXPECT_EQ(mediation.Count("show rewarded"), 0);
    // Every item not owned has a price in coins and takes a press, on both tabs.
    for (int tab : {0, 1}) {
        ASSERT_TRUE(tab == 0 || Tap(shop->listButtonTab[1].get()));
        for (int k = 0; k < (tab == 0 ? 12 : 6); ++k) {
            ItemShop* c = Cell(k);
            ASSERT_NE(c, nullptr) << tab << " " << k;
            if (c->isHaving) continue;
            EXPECT_GT(c->cost, 0) << tab << " " << k;
            EXPECT_TRUE(c->btnChose->isEnable()) << tab << " " << k;
        }
    }
    EXPECT_EQ(Cell(3)->cost, 1250) << "the halo: five ads";
}

TEST_F(Shop, TheAdButtonPays250ShownInTheShopAndTheTopBarAndNothingWithoutAnAd) {
    GameData d;
    d.userDiamond = 10;
    Open(d);
    EXPECT_FALSE(Tap(shop->btnWatchAds.get())) << "greyed: no ad loaded";
    EXPECT_EQ(mediation.Count("show rewarded"), 0) << "no ad loaded: nothing";
    LoadRewarded();
    EXPECT_TRUE(Tap(shop->btnWatchAds.get()));
    EXPECT_EQ(mediation.lastRewardedPlacement, std::optional<std::string>("ShopWatchAd"));
    FinishRewarded(true);
    EXPECT_EQ(Stored().userDiamond, 260);
    EXPECT_EQ(shop->txtDiamond->text, "260");
    EXPECT_EQ(UIController::instance->txtCoin->text, "260");
    EXPECT_EQ(store->GetInt(Config::GOLD_EARN), 250);
    LoadRewarded();
    EXPECT_TRUE(Tap(shop->btnWatchAds.get()));
    FinishRewarded(false);
    EXPECT_EQ(Stored().userDiamond, 260) << "closed early: no coins";
}

// Counts already at the top of their range (the stored record may hold anything) stay there: the
// coins of the ad button, and an item's ads seen, which then unlock it.
TEST_F(Shop, CountsAtTheTopOfTheirRangeStayThere) {
    // The greatest 32-bit signed value less 100: adding 250 would overflow, so the sum has to stop
    // at the top. The ads seen start at that same top, where one more cannot be counted, yet they
    // are past the three required and the item unlocks.
    GameData d;
    d.userDiamond = 2147483647 - 100;
    d.listAdItem = {"0/6/2147483647"};
    Open(d);
    LoadRewarded();
    ASSERT_TRUE(Tap(shop->btnWatchAds.get()));
    FinishRewarded(true);
    EXPECT_EQ(Stored().userDiamond, 2147483647);
    LoadRewarded();
    ASSERT_TRUE(Tap(Cell(6)->btnChose.get()));
    FinishRewarded(true);
    EXPECT_THAT(Stored().havingColor, ElementsAre(0, 6));
}

TEST_F(Shop, ClosingDressesTheRunnerInTheNewSelection) {
    GameData d = Dressed();
    Open(d, 0);
    // The runner is fetched while hidden, and the same object is looked at again after closing: it
    // is switched off and on, not made anew.
    PlayerController& player = Must(PlayerController::Instance.get());
    EXPECT_FALSE(player.gameObject().activeSelf()) << "hidden behind the shop";
    ASSERT_TRUE(Tap(Cell(0)->btnChose.get()));  // wear Cherry
    ASSERT_TRUE(Tap(shop->listButtonTab[1].get()));
    ASSERT_TRUE(Tap(Cell(0)->btnChose.get()));  // wear the cap
    // A selection reaches the preview at the press, while the runner takes it over when the shop
    // closes.
    EXPECT_EQ(shop->characterMesh->material, shop->listMaterialBody[0]) << "the preview wears it at once";
    EXPECT_TRUE(shop->listHead[0]->activeSelf());
    EXPECT_FALSE(shop->listHead[4]->activeSelf());
    ASSERT_TRUE(Tap(shop->btnBack.get()));
    // 0.3 s and then 0.2 s more fall on either side of the 0.4 s delay, so closing too early fails
    // as well as closing too late.
    StepSeconds(0.3);
    EXPECT_TRUE(shop->gameObject().activeSelf()) << "it closes 0.4 s after the press";
    StepSeconds(0.2);
    EXPECT_FALSE(shop->gameObject().activeSelf());
    ASSERT_TRUE(player.gameObject().activeSelf());
    // The runner has its own list of materials, apart from the shop's, so the same colour id must
    // mean the same colour in both.
    EXPECT_EQ(player.colorMesh->material, player.colorMat[0]);
    EXPECT_TRUE(player.head[0]->activeSelf());
    EXPECT_FALSE(player.head[4]->activeSelf());
    const GameData stored = Stored();
    EXPECT_EQ(stored.selectedColorID, 0);
    EXPECT_EQ(stored.selectedHeadID, 0);
}

TEST_F(Shop, BackShowsAnInterstitialOnlyWhenTheGateIsOpenAndTheSystemBackButtonClosesTheShopToo) {
    GameData d;
    Open(d);
    mediation.interReady = true;
    ASSERT_TRUE(Tap(shop->btnBack.get()));
    EXPECT_EQ(mediation.lastInterPlacement, std::optional<std::string>("ShopBack"));
    StepSeconds(0.5);
    ASSERT_FALSE(shop->gameObject().activeSelf());
    // Again within the quiet time after that interstitial: no ad, the shop still closes.
    OpenShop();
    // Set ready again, so that a missing ad can be put down to the quiet time and not to an empty
    // slot.
    mediation.interReady = true;
    engine().PushBack();
    Step();
    StepSeconds(0.5);
    EXPECT_FALSE(shop->gameObject().activeSelf()) << "the back button closed it";
    // The total over both exits: one from the first, none from the second.
    EXPECT_EQ(mediation.Count("show inter"), 1);
    auto* back = engine::FindObjectOfType<BackButton>();
    EXPECT_FALSE(back->paused()) << "closing the shop is all the back button did";
}

TEST_F(Shop, BuyingTheColourTheProgressBarWorksTowardsKeepsTheProgressForAnother) {
    GameData d;
    d.userDiamond = 5000;
    // The progress bar is half way to colour 1, Ocean, which the player can also buy outright.
    d.currentNewItemID = 1;
    d.newItemProgress = 50;
    Open(d);
    ASSERT_TRUE(Tap(Cell(2)->btnChose.get()));  // another colour: the bar's goal stays
    EXPECT_EQ(Stored().currentNewItemID, 1);
    ASSERT_TRUE(Tap(Cell(1)->btnChose.get()));  // the goal itself
    // -1 stands for no goal. The progress of 50 is kept apart from it, so buying the goal does not
    // throw away what was earned.
    EXPECT_EQ(Stored().currentNewItemID, -1) << "the next win picks a colour still to get";
    EXPECT_EQ(Stored().newItemProgress, 50);
    ASSERT_TRUE(Tap(shop->listButtonTab[1].get()));
    // Set in the live record, as the scene is already running. The goal now has the same number as
    // the head about to be bought, so comparing ids without looking at the tab would wrongly clear
    // it.
    DataUseInGame::gameData.currentNewItemID = 0;
    ASSERT_TRUE(Tap(Cell(0)->btnChose.get()));  // head 0: the bar's colour 0 is another thing
    EXPECT_EQ(Stored().currentNewItemID, 0);
    EXPECT_EQ(Stored().newItemProgress, 50);
}

TEST_F(Shop, ThePreviewTurnsSlowlyAndShowsANewSelectionAtOnce) {
    Open(Dressed());
    auto* preview = engine::FindObjectOfType<shop::ShopPreview>();
    ASSERT_NE(preview, nullptr);
    // One reference is held for the whole test, so it relies on the preview drawing into the same
    // texture again; a replaced texture would leave these checks reading an old picture.
    const engine::UiImage& pixels = *preview->image->sprite->texture;
    // The share of the picture in a colour, under any light.
    auto showing = [&](const glm::vec4& c) {
        const std::vector<std::uint8_t>& rgba = pixels.pixels();
        int n = 0;
        // Four bytes per pixel; testing i + 3 keeps the read of the alpha byte inside the buffer.
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const glm::vec3 p = glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.f;
            // The brightness at which the colour comes closest to the pixel. For the colour (0, 1,
            // 0.5), a shaded pixel (0, 0.5, 0.25) gives k = 0.5 and nothing left over, so shade
            // does not matter but a different hue leaves a remainder.
            const float k = glm::dot(p, glm::vec3(c)) / glm::dot(glm::vec3(c), glm::vec3(c));
            // Transparent pixels are left out, and so are those below 0.4 of the brightness, since
            // near black the remainder is small for every hue.
            n += rgba[i + 3] > 200 && k > 0.4f && glm::length(p - k * glm::vec3(c)) < 0.06f ? 1 : 0;
        }
        // The size counts bytes, so n is multiplied by 4 to give a share of pixels: 512 hits in
        // 40960 bytes, which are 10240 pixels, make 0.05.
        return static_cast<float>(n) * 4 / static_cast<float>(rgba.size());
    };
    const glm::vec4 mint = shop->listMaterialBody[2]->color, cherry = shop->listMaterialBody[0]->color;
    EXPECT_GT(showing(mint), 0.05f) << "dressed in the colour worn";
    const float from = preview->angle;
    const auto version = pixels.version;
    StepSeconds(1);
    EXPECT_NEAR(preview->angle - from, 20, 1) << "a slow turn: 20 degrees a second";
    // Fewer redraws than frames are allowed: 15 in a second are enough to pass.
    EXPECT_GE(pixels.version, version + 15) << "drawn again as it turns";
    ASSERT_TRUE(Tap(Cell(0)->btnChose.get()));
    // Read straight after the press with no time stepped in between, so the selection itself must
    // cause a redraw instead of waiting for the next one of the turn.
    EXPECT_GT(showing(cherry), 0.05f) << "the new colour, the frame it is chosen";
    EXPECT_LT(showing(mint), 0.005f);
}

}  // namespace
}  // namespace gulliver::testing
