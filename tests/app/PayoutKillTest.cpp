// A payout or a purchase survives a kill that comes right after it. Each case plays a scripted
// session on a store in a folder of its own, in a child process that is killed with SIGKILL in
// the first frame after its tap where the record or the coin totals changed, once the store's
// writer has committed what it was handed (a frame's worth of time: the frame itself does not
// wait). The store read back afterwards must hold exactly what the game held at the kill.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Sim.h"
#include "app/sim/SimOptions.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/TempDir.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/data/GameData.h"

namespace gulliver::sim {
namespace {

// The record and the coin totals, as the game holds them or as the store holds them.
struct Held {
    std::string record;
    int earned = 0, spent = 0;
    bool operator==(const Held&) const = default;
};

Held InGame() {
    return {ToJson(DataUseInGame::gameData), engine::Prefs::GetInt(Config::GOLD_EARN),
            engine::Prefs::GetInt(Config::GOLD_SPENT)};
}

struct Case {
    const char* name;
    GameData start;
    std::vector<std::string> args;
    double tap;  // real seconds of the tap whose payout is watched
    // What the payout changed, from the moment before the tap to the kill.
    std::function<bool(const GameData& before, const GameData& after, const Held& b, const Held& a)> paid;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

GameData With(std::function<void(GameData&)> f) {
    GameData d;
    f(d);
    return d;
}

const std::string kAds = "fill=1,delay=0.5,length=2";

const Case kCases[] = {
    {"WinNoThanks", {}, {"--level", "1", "--solution", "--tap", "1@28:ProgressPanel/btnNoThank"}, 28,
     [](auto& b, auto& a, auto& hb, auto& ha) { return a.userDiamond == b.userDiamond + 100 && ha.earned == hb.earned + 100; }},
    {"WinRewardedMultiplier", {}, {"--level", "1", "--solution", "--ads", kAds, "--tap", "1@25.35:btnWatchAds"}, 25.35,
     [](auto& b, auto& a, auto& hb, auto& ha) {
         return a.userDiamond >= b.userDiamond + 200 && ha.earned == hb.earned + (a.userDiamond - b.userDiamond);
     }},
    {"WinMorePercent", With([](GameData& d) { d.newItemProgress = 50, d.currentNewItemID = 3; }),
     {"--level", "1", "--solution", "--ads", kAds, "--tap", "1@25:btnMorePercent"}, 25,
     [](auto& b, auto& a, auto&, auto&) { return a.newItemProgress != b.newItemProgress; }},
    {"WinClaimSkin", With([](GameData& d) { d.newItemProgress = 50, d.currentNewItemID = 3; }),
     {"--level", "1", "--solution", "--ads", kAds, "--tap", "1@25:btnMorePercent,1@31:btnClaim"}, 31,
     [](auto& b, auto& a, auto&, auto&) { return a.havingColor.size() == b.havingColor.size() + 1; }},
    {"LoseSkipLevel", {}, {"--level", "4", "--size", "0.516:7.5", "--tap", "1@13:LosePanel/btnSkip"}, 13,
     [](auto& b, auto& a, auto&, auto&) { return a.userLevel == b.userLevel + 1; }},
    {"ShopAdCoins", {}, {"--level", "1", "--size", "14:5.5", "--ads", kAds, "--tap", "0.2:btnShop,1.5:ShopPanel/btnWatchAds"}, 1.5,
     [](auto& b, auto& a, auto& hb, auto& ha) { return a.userDiamond == b.userDiamond + 250 && ha.earned == hb.earned + 250; }},
    {"ShopBuy", With([](GameData& d) { d.userDiamond = 500; }),
     {"--level", "1", "--size", "14:5.5", "--tap", "0.2:btnShop,1.5:ItemShop#1/btnChose"}, 1.5,
     [](auto& b, auto& a, auto& hb, auto& ha) {
         return a.userDiamond == b.userDiamond - 400 && a.havingColor.size() == 2 && ha.spent == hb.spent + 400;
     }},
    {"ShopAdUnlockStep", {}, {"--level", "1", "--size", "14:5.5", "--ads", kAds, "--tap", "0.2:btnShop,1.5:ItemShop#3/btnChose"}, 1.5,
     [](auto& b, auto& a, auto&, auto&) { return a.listAdItem.size() == b.listAdItem.size() + 1; }},
    {"HuntChest", With([](GameData& d) { d.currentKey = 3; }),
     {"--level", "1", "--size", "8:5.5", "--tap", "1:TreasureItem#0/btnChoose"}, 1,
     [](auto& b, auto& a, auto&, auto&) { return a.currentKey == b.currentKey - 1; }},
    {"HuntClaim", With([](GameData& d) { d.currentKey = 3; }),
     {"--level", "1", "--size", "8:5.5", "--tap",
      "1:TreasureItem#0/btnChoose,1.5:TreasureItem#4/btnChoose,2:TreasureItem#8/btnChoose,5:TreasureHunt/btnClaim"},
     5,
     [](auto& b, auto& a, auto& hb, auto& ha) {
         return a.userDiamond + 500 * static_cast<int>(a.havingColor.size()) >=
                    b.userDiamond + 500 * static_cast<int>(b.havingColor.size()) + 300 &&
                ha.earned == hb.earned + (a.userDiamond - b.userDiamond);
     }},
    {"HuntAdKeys", With([](GameData& d) { d.currentKey = 3; }),
     {"--level", "1", "--size", "8:5.5", "--ads", kAds, "--tap",
      "1:TreasureItem#0/btnChoose,1.5:TreasureItem#4/btnChoose,2:TreasureItem#8/btnChoose,3:TreasureHunt/btnWatchAds"},
     3,
     [](auto& b, auto& a, auto&, auto&) { return b.currentKey == 0 && a.currentKey > 0; }},
};

class PayoutKill : public testing::TestWithParam<Case> {};

// The child's last words: what the game held just before the tap and at the kill.
void WriteHeld(const std::filesystem::path& file, const Held& before, const Held& at) {
    std::ofstream out(file);
    for (const Held& h : {before, at}) out << h.record << '\n' << h.earned << ' ' << h.spent << '\n';
}

std::vector<Held> ReadHeld(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<Held> out;
    Held h;
    while (std::getline(in, h.record) && in >> h.earned >> h.spent) {
        in.ignore(1);
        out.push_back(h);
    }
    return out;
}

TEST_P(PayoutKill, WhatThePlayerWasShownIsOnDisk) {
    const Case& c = GetParam();
    engine::TempDir dir("gv-kill");
    const std::filesystem::path words = dir / "held.txt";
    {
        auto store = engine::PrefsStore::Open(engine::PrefsFile(dir.path()));
        store->SetString(DataUseInGame::GAMEDATA, ToJson(c.start));
        ASSERT_TRUE(store->Flush());
    }
    std::vector<std::string> args = c.args;
    for (const char* a : {"--levels", "2", "--max-seconds", "60", "--data-dir"}) args.push_back(a);
    args.push_back(dir.path().string());

    EXPECT_EXIT(
        {
            std::vector<const char*> argv{"gulliver-sim"};
            for (const std::string& a : args) argv.push_back(a.c_str());
            const ParseOutcome p = ParseSimArgs(static_cast<int>(argv.size()), argv.data());
            if (!p.options) std::_Exit(2);
            Held before;
            RunSim(*p.options, [&](engine::Engine& e, double) {
                const double now = e.unscaledTime();
                if (now < c.tap - 0.1) {
                    before = InGame();
                    return;
                }
                if (InGame() == before) return;
                engine::Prefs::Current().Settle();
                WriteHeld(words, before, InGame());
                ::raise(SIGKILL);
            });
            std::_Exit(3);  // the payout never came
        },
        testing::KilledBySignal(SIGKILL), "");

    const std::vector<Held> held = ReadHeld(words);
    ASSERT_EQ(held.size(), 2u);
    const GameData before = ParseGameData(held[0].record, nullptr), at = ParseGameData(held[1].record, nullptr);
    EXPECT_TRUE(c.paid(before, at, held[0], held[1])) << held[0].record << "\n" << held[1].record;

    std::string message;
    auto store = engine::PrefsStore::Open(engine::PrefsFile(dir.path()), &message);
    EXPECT_EQ(message, "");
    const Held stored{store->GetString(DataUseInGame::GAMEDATA), store->GetInt(Config::GOLD_EARN),
                      store->GetInt(Config::GOLD_SPENT)};
    EXPECT_EQ(stored, held[1]) << "stored: " << stored.record << " " << stored.earned << " " << stored.spent
                               << "\nshown:  " << held[1].record << " " << held[1].earned << " " << held[1].spent;
}

INSTANTIATE_TEST_SUITE_P(Payouts, PayoutKill, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace gulliver::sim
