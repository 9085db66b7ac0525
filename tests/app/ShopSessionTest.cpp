// Scripted sessions of the shop and the treasure hunt through the simulator, on the local test
// ad network: coins earned by ads, an item bought and worn, and a hunt with three keys, each
// tapped by path as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/sim/Sim.h"
#include "app/sim/SimOptions.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/PrefsStore.h"
#include "game/data/DataUseInGame.h"
#include "game/data/GameData.h"
#include "game/treasure/TreasureHunt.h"
#include "tests/app/SimSession.h"
#include "tests/game/services/TempFolder.h"

namespace gulliver::sim {
namespace {

std::vector<std::string> ScreenEvents(const SimRun& r) { return EventsStarting(r, {"tap", "panel"}); }

int Count(const SimReport& r, const std::string& kind, const std::string& placement, const std::string& what) {
    return static_cast<int>(std::count_if(r.ads.begin(), r.ads.end(), [&](const AdEvent& a) {
        return a.kind == kind && a.placement == placement && a.what == what;
    }));
}

TEST(ShopSession, TwoAdsEarnTheCoinsForAColourThatIsBoughtWornAndRunIn) {
    // The shop opens half a second after its button; each test ad plays two seconds.
    const std::string taps =
        "0.2:btnShop,1.5:ShopPanel/btnWatchAds,5:btnWatchAds,8.5:ItemShop#1/btnChose,9:ItemShop#1/btnChose,"
        "9.5:ShopPanel/btnBack";
    const SimReport r =
        Session({"--level", "1", "--size", "14:5.5", "--ads", "fill=1,delay=0.5,length=2", "--tap", taps});
    EXPECT_EQ(r.result, "win");
    EXPECT_EQ(ScreenEvents(r), (std::vector<std::string>{
                                   "tap btnShop", "panel shown ShopPanel", "tap ShopPanel/btnWatchAds",
                                   "tap btnWatchAds", "tap ItemShop#1/btnChose", "tap ItemShop#1/btnChose",
                                   "tap ShopPanel/btnBack", "panel hidden ShopPanel", "panel shown ProgressPanel"}));
    EXPECT_EQ(Count(r, "rewarded", "ShopWatchAd", "reward"), 2);
    EXPECT_EQ(Count(r, "interstitial", "ShopBack", "shown"), 1);
    const GameData record = ParseGameData(r.record, nullptr);
    // 2 x 250 for the ads, 400 for Ocean, 300 for the level's gems.
    EXPECT_EQ(record.userDiamond, 400);
    EXPECT_EQ(record.havingColor, (std::vector<int>{0, 1}));
    EXPECT_EQ(record.selectedColorID, 1) << "the second press wore it";
}

TEST(ShopSession, AHuntOfThreeKeysOpensThreeChestsAndTheClaimPaysBeforeTheLevel) {
    gvtest::TempFolder data;
    {
        // The player comes with three keys.
        auto store = engine::PrefsStore::Open(engine::PrefsFile(data.path));
        ASSERT_NE(store, nullptr);
        GameData d;
        d.currentKey = 3;
        store->SetString(DataUseInGame::GAMEDATA, ToJson(d));
        store->Flush();
    }
    int coins = -1, skin = -1;
    const std::string taps =
        "1:TreasureItem#0/btnChoose,1.5:TreasureItem#4/btnChoose,2:TreasureItem#8/btnChoose,"
        "2.5:TreasureItem#2/btnChoose,5:TreasureHunt/btnClaim,5.5:TreasureHunt/btnBack";
    const SimReport r = Session({"--level", "1", "--size", "8:5.5", "--data-dir", data.path.string(), "--tap", taps},
                                [&](engine::Engine&, double t) {
                                    // The hunt's sums once the last chest is open, before the claim.
                                    if (t > 4.5 && coins < 0 && TreasureHunt::instance) {
                                        coins = TreasureHunt::instance->coinReward;
                                        skin = TreasureHunt::instance->skinReward;
                                    }
                                });
    EXPECT_EQ(r.result, "win");
    const std::vector<std::string> screens = ScreenEvents(r);
    EXPECT_EQ(screens, (std::vector<std::string>{
                           "panel shown TreasureHunt", "tap TreasureItem#0/btnChoose", "tap TreasureItem#4/btnChoose",
                           "tap TreasureItem#8/btnChoose",
                           "tap TreasureItem#2/btnChoose",  // no key left: the popup says so
                           "tap TreasureHunt/btnClaim", "tap TreasureHunt/btnBack", "panel hidden TreasureHunt",
                           "panel shown ProgressPanel"}));
    ASSERT_GE(coins, 0);
    EXPECT_GE(coins + skin * 500, 300) << "three chests of at least 100";
    const GameData record = ParseGameData(r.record, nullptr);
    EXPECT_EQ(record.currentKey, 0);
    EXPECT_EQ(record.userDiamond, 300 + coins) << "the level's gems and the hunt's coins";
    EXPECT_EQ(record.havingColor, (skin ? std::vector<int>{0, 1} : std::vector<int>{0}));
}

// A run begun on the way to the shop (a drag within its button's half second) or to the hunt (a
// drag in the scene's first 0.2 s) keeps them shut: the run plays as it would have without them.
TEST(ShopSession, ARunBegunOnTheWayKeepsTheShopAndTheHuntShut) {
    struct Case {
        const char* panel;
        std::vector<std::string> args;
        int keys;
    };
    const Case cases[] = {
        {"ShopPanel", {"--level", "7", "--solution"}, 0},
        {"TreasureHunt", {"--level", "1", "--size", "0.1:5.5"}, 3},
    };
    for (const Case& c : cases) {
        gvtest::TempFolder data;
        {
            auto store = engine::PrefsStore::Open(engine::PrefsFile(data.path));
            ASSERT_NE(store, nullptr);
            GameData d;
            d.currentKey = c.keys;
            store->SetString(DataUseInGame::GAMEDATA, ToJson(d));
            store->Flush();
        }
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", data.path.string(), "--tap", "0.3:btnShop,8:ShopPanel/btnBack"});
        const SimReport r = Session(args);
        const SimReport plain = Session(c.args);
        EXPECT_EQ(r.result, "win") << c.panel;
        for (const SimEvent& e : r.events) EXPECT_NE(e.what, std::string("panel shown ") + c.panel);
        const SimEvent* win = Find(r, "win");
        const SimEvent* plainWin = Find(plain, "win");
        if (!win || !plainWin) {
            ADD_FAILURE() << c.panel << ": no win";
            continue;
        }
        EXPECT_NEAR(win->t, plainWin->t, 1e-6) << c.panel;
    }
}

}  // namespace
}  // namespace gulliver::sim
