// The shop's prices against what the levels pay: every shipped level played with its designer's
// solution for its gems and keys, the win panel's base reward, the hunts the keys open; a player
// who never watches an ad buys the cheapest item left whenever the coins allow. The pace of
// docs/economy.md holds: the first item after the first level or two, never a long wait for the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/sim/Sim.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/data/GameData.h"
#include "game/data/Tuning.h"
#include "game/levels/LevelFile.h"
#include "game/screens/ProgressPanel.h"
#include "game/shop/ShopPanel.h"
#include "game/treasure/TreasureHunt.h"
#include "game/treasure/TreasureItem.h"

namespace gulliver::sim {
namespace {

struct Pay {
    int gems = 0, keys = 0;
};

// Coins a chest pays on average, from the hunt's own draw (a second colour pays 500; a first
// one is a colour, counted here as no coins).
double ChestCoins() {
    const std::vector<float> weights = {50, 20, 20, 10};
    const int kCoins[] = {100, 200, 500, 0};
    double sum = 0;
    const int n = 10000;
    for (int i = 0; i <= n; ++i) sum += kCoins[TreasureItem::PickWithRatio(weights, 100.f * i / n) - 1];
    return sum / (n + 1);
}

TEST(Economy, ANoAdPlayerAffordsTheNextItemWithinAFewLevelsAndTheWholeShopInAHundredOrSo) {
    // What each shipped level pays its designer's run: gems on the road, keys found.
    std::vector<Pay> levels;
    for (int level = 1; level <= kLevelFileCount; ++level) {
        SimOptions o;
        o.level = level;
        o.levelGiven = true;
        o.solution = true;
        SimOutcome out = RunSim(o);
        ASSERT_EQ(out.exitCode, 0) << level << ": " << out.error;
        ASSERT_EQ(out.report->result, "win") << level;
        const GameData end = ParseGameData(out.report->record, nullptr);
        levels.push_back({end.userDiamond, end.currentKey});
    }
    int winReward = 0;
    {
        engine::Engine e;
        winReward = engine::NewObject("Win")->AddComponent<ProgressPanel>()->baseReward;
    }
    const double hunt = TreasureHunt::kMaxKeys * ChestCoins();
    EXPECT_GT(hunt, 500);

    std::vector<std::pair<int, std::string>> prices;  // the priced items not owned at the start
    for (const char* list : {"bodyColors", "heads"}) {
        const auto& items = Tuning::At(std::string("shop.") + list);
        for (size_t i = 0; i < items.size(); ++i) {
            const int value = items[i]["value"].get<int>();
            if (value > 0) prices.push_back({value, std::string(list) + " " + std::to_string(i)});
            else EXPECT_LE(items[i].value("adRequired", 1), 5) << list << " " << i << ": an ad item takes at most five ads";
        }
    }
    std::sort(prices.begin(), prices.end());
    ASSERT_GE(prices.size(), 10u);

    double coins = 0;
    int keys = 0, level = 0, last = 0;
    size_t bought = 0;
    std::vector<int> when;
    while (bought < prices.size() && level < 400) {
        const Pay& p = levels[static_cast<size_t>(level % kLevelFileCount)];
        ++level;
        coins += p.gems + winReward;
        keys += p.keys;
        if (keys >= TreasureHunt::kMaxKeys) {
            coins += hunt;
            keys -= TreasureHunt::kMaxKeys;
        }
        while (bought < prices.size() && coins >= prices[bought].first) {
            coins -= prices[bought].first;
            EXPECT_LE(level - last, 20) << prices[bought].second << " after " << level - last << " more levels";
            last = level;
            when.push_back(level);
            ++bought;
        }
    }
    ASSERT_EQ(bought, prices.size()) << "every priced item within 400 levels";
    EXPECT_LE(when.front(), 2) << "the first item after a level or two";
    EXPECT_GE(when.back(), 60) << "the shop is not bought out in a sitting";
    EXPECT_LE(when.back(), 130);
}

}  // namespace
}  // namespace gulliver::sim
