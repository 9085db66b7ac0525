// A payout or a purchase survives a kill that comes right after it. Each case plays a scripted
// session on a store in a folder of its own, in a child process that is killed with SIGKILL in
// the first frame after its tap where the record or the coin totals changed, once the store's
// writer has committed what it was handed (a frame's worth of time: the frame itself does not
// wait). The store read back afterwards must hold exactly what the game held at the kill. And a
// session whose store another program holds locked plays on, says so once, and saves when it can.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Sim.h"
#include "app/sim/SimOptions.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/TempDir.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/data/GameData.h"
#include "tests/app/SimSession.h"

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

int Count(const SimRun& r, const std::string& what) {
    return static_cast<int>(std::count_if(r.events.begin(), r.events.end(), [&](const SimEvent& e) { return e.what == what; }));
}

// A backup tool or a second copy of the game holds the file with a write lock from the home
// screen until after the win's NO THANKS: the run plays on, the player is told once with the strip
// (and the log once), and the payout is on disk once the lock goes.
TEST(LockedStore, TheSessionPlaysOnTellsThePlayerOnceAndSavesOnceTheLockGoes) {
    engine::TempDir dir("gv-locked");
    const std::filesystem::path file = engine::PrefsFile(dir.path());
    {
        auto store = engine::PrefsStore::Open(file);
        store->SetString(DataUseInGame::GAMEDATA, ToJson(GameData{}));
        ASSERT_TRUE(store->Flush());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);  // takes the lock between two of the game's commits
    engine::Log::Capture log;
    bool locked = false, released = false, failedUnderLock = false;
    const SimReport r = Session(
        {"--level", "1", "--levels", "2", "--solution", "--tap", "1@28:ProgressPanel/btnNoThank", "--data-dir",
         dir.path().string()},
        [&](engine::Engine& e, double) {
            const double now = e.unscaledTime();
            if (!locked && now >= 1) {
                locked = sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            } else if (locked && !failedUnderLock && now >= 28.5) {
                // The payout was handed over at 28 s; the writer's attempts under the lock fail (the
                // simulated frames outrun the writer's real-time wait for the lock, so wait for it).
                engine::PrefsStore& store = engine::Prefs::Current();
                for (int i = 0; i < 4 && !store.blocked(); ++i) failedUnderLock = !store.Settle();
                failedUnderLock = failedUnderLock && store.blocked();
            } else if (failedUnderLock && !released && now >= 29.5) {
                released = sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
            }
        });
    sqlite3_close(other);
    ASSERT_TRUE(locked);
    EXPECT_TRUE(failedUnderLock);
    EXPECT_TRUE(released);
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_EQ(r.runs[0].result, "win");
    EXPECT_EQ(r.runs[1].level, 2) << "the session went on";
    EXPECT_EQ(Count(r.runs[0], "panel shown SaveWarning"), 1);
    EXPECT_EQ(Count(r.runs[1], "panel shown SaveWarning"), 0) << "told once";
    int said = 0;
    for (const std::string& l : log.lines()) said += l.find("locked by another program") != std::string::npos;
    EXPECT_EQ(said, 1);

    auto store = engine::PrefsStore::Open(file);
    EXPECT_EQ(store->GetString(DataUseInGame::GAMEDATA), r.record) << "the whole session's progress";
    EXPECT_GE(ParseGameData(r.record, nullptr).userDiamond, r.runs[0].userDiamond);
    EXPECT_EQ(r.runs[0].userDiamond, Count(r.runs[0], "gem") * 10 + 100);
    EXPECT_EQ(store->GetInt(Config::GOLD_EARN), 100);
}

}  // namespace
}  // namespace gulliver::sim
