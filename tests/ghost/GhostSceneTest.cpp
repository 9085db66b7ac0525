// The ghost in the play scene: a win is kept as the level's ghost, a later try of the level races
// it and is shown the difference at the end; a slower win leaves the best alone, and a ghost of
// another version, a damaged file or the settings' switch shows none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/sim/Sim.h"
#include "app/sim_daily.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ReadFile.h"
#include "engine/platform/TempDir.h"
#include "engine/ui/Text.h"
#include "game/ghost/GhostRunner.h"
#include "game/ghost/Ghosts.h"

namespace gulliver::sim {
namespace {

using ghost::Ghosts;

// Ghosts kept in a folder of the test's own, stamped with one version; forgotten afterwards.
class GhostScene : public ::testing::Test {
protected:
    void SetUp() override {
        Ghosts::dataDir = dir_.path();
        Ghosts::version = "gulliver test";
    }
    void TearDown() override {
        Ghosts::dataDir.clear();
        Ghosts::version.clear();
    }
    std::filesystem::path File() const { return ghost::GhostFile(dir_.path(), "level 1"); }

    // Level 1 played with these sizes; what the ghost looked like at t and at the end.
    struct Seen {
        SimReport report;
        bool ghost = false;        // a ghost raced the run
        float ghostZAt5 = 0;       // the ghost's z 5 s into the scene
        std::string best, difference;
    };
    Seen Play(const std::string& sizes, bool showGhosts = true) {
        SimOptions o;
        o.level = 1;
        std::string why;
        o.size = *ParseSizeSchedule(sizes, &why);
        Seen seen;
        auto out = RunSim(o, [&](engine::Engine&, double t) {
            if (!showGhosts) ghost::ShowGhosts(false);
            const ghost::GhostRunner* g = engine::FindObjectOfType<ghost::GhostRunner>(true);
            if (!g || !g->best()) return;
            seen.ghost = seen.ghost || g->figure->activeInHierarchy();
            if (t < 5) seen.ghostZAt5 = g->figure->transform().position().z;
            seen.best = g->txtBest->text;
            if (g->txtDifference->gameObject().activeSelf()) seen.difference = g->txtDifference->text;
        });
        EXPECT_EQ(out.exitCode, 0) << out.error;
        seen.report = out.report.value_or(SimReport{});
        return seen;
    }
    engine::TempDir dir_{"ghost-scene"};
};

TEST_F(GhostScene, ASecondTryRacesTheFirstWinAndIsToldTheDifference) {
    const Seen first = Play("0.516:5.5");
    ASSERT_EQ(first.report.result, "win");
    EXPECT_FALSE(first.ghost);
    std::string why;
    const auto kept = ghost::ParseRunRecord(engine::ReadFile(File()).value_or(""), &why);
    ASSERT_TRUE(kept) << why;
    EXPECT_EQ(kept->result, "win");
    EXPECT_EQ(kept->version, "gulliver test");

    const Seen second = Play("0.516:5");  // smaller: slower
    ASSERT_EQ(second.report.result, "win");
    EXPECT_TRUE(second.ghost);
    EXPECT_GT(second.ghostZAt5, 10);  // it runs from the player's start
    EXPECT_EQ(second.best, "best " + ghost::SecondsText(kept->runTime));
    ASSERT_FALSE(second.difference.empty());
    EXPECT_EQ(second.difference.rfind("+", 0), 0u) << second.difference;
    EXPECT_NE(second.difference.find(" on your best "), std::string::npos);  // the line under the panel
}

TEST_F(GhostScene, OnlyAFasterWinReplacesTheBest) {
    Play("0.516:5");
    const std::string slow = engine::ReadFile(File()).value_or("");
    Play("0.516:4.5");  // slower still: kept as it was
    EXPECT_EQ(engine::ReadFile(File()).value_or(""), slow);
    Play("0.516:5.5");  // faster: it replaces the best
    std::string why;
    const auto best = ghost::ParseRunRecord(engine::ReadFile(File()).value_or(""), &why);
    const auto before = ghost::ParseRunRecord(slow, &why);
    ASSERT_TRUE(best && before);
    EXPECT_LT(best->runTime, before->runTime);
}

TEST_F(GhostScene, AGhostThatCannotBeRacedIsNotShown) {
    Play("0.516:5.5");
    const std::string kept = engine::ReadFile(File()).value_or("");
    ASSERT_FALSE(kept.empty());
    // Another version: the run would differ. The file stays for that version.
    Ghosts::version = "gulliver other";
    EXPECT_FALSE(Play("0.516:5").ghost);
    Ghosts::version = "gulliver test";
    // The settings' switch off.
    EXPECT_FALSE(Play("0.516:5", false).ghost);
    // A damaged file: no ghost, and a win then keeps the damaged one aside.
    std::string error;
    ASSERT_TRUE(WriteText(File().string(), "{\"format\":1,", &error)) << error;
    EXPECT_FALSE(Play("0.516:5").ghost);
    EXPECT_EQ(engine::ReadFile(File().string() + ".unreadable").value_or(""), "{\"format\":1,");
}

}  // namespace
}  // namespace gulliver::sim
