// The first-sight hints: which kind of obstacle is due as the runner nears it, read from a
// level's entries, each once; and a race's count and rival.
#include <gtest/gtest.h>

#include <set>

#include "game/screens/RaceCard.h"
#include "game/screens/SizeGuide.h"

namespace gulliver {
namespace {

std::vector<Road> Level() {
    std::vector<Road> level(static_cast<size_t>(LevelEntry::Count));
    EntryOf(level, LevelEntry::RoadTiles).obstruct = {20};
    EntryOf(level, LevelEntry::Chest).obstruct = {100};
    EntryOf(level, LevelEntry::Kind).obstruct = {0};
    EntryOf(level, LevelEntry::Walls).obstruct = {40, 90};
    EntryOf(level, LevelEntry::BotHolders).obstruct = {20};
    EntryOf(level, LevelEntry::BigCars).obstruct = {150};
    EntryOf(level, LevelEntry::Bridges).obstruct = {10};  // laid before tile 10: at z 50
    return level;
}

TEST(SizeGuideHints, EachKindIsDueOnceAsItComesWithinReachNearestFirst) {
    const ObstacleRows rows = ObstacleRows::Of(Level());
    ASSERT_EQ(rows.z[static_cast<size_t>(HintKind::Bridges)], std::vector<float>{50.f});
    std::array<bool, static_cast<size_t>(HintKind::Count)> shown{};
    struct Case {
        float z;
        std::optional<HintKind> want;
    };
    const Case cases[] = {
        {-40, std::nullopt},          // nothing within 30
        {-5, HintKind::SmallBots},    // bots at 20, the nearest
        {5, std::nullopt},            // the bots are shown; the wall at 40 is 35 away
        {15, HintKind::Walls},        // the wall at 40 before the bridge at 50
        {25, HintKind::Bridges},      // the bridge at 50; the wall at 90 is of a kind shown
        {60, std::nullopt},           // behind: a passed obstacle is never due
        {125, HintKind::BigCars},
        {200, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto due = HintDue(rows, c.z, 30.f, shown);
        EXPECT_EQ(due, c.want) << "at z " << c.z;
        if (due) shown[static_cast<size_t>(*due)] = true;
    }
    EXPECT_FALSE(shown[static_cast<size_t>(HintKind::MiniCars)]) << "the level has none";
}

TEST(SizeGuideHints, ABadLevelHasNoRowsAndEveryKindHasALine) {
    const ObstacleRows rows = ObstacleRows::Of({});
    for (const auto& z : rows.z) EXPECT_TRUE(z.empty());
    for (int k = 0; k < static_cast<int>(HintKind::Count); ++k) EXPECT_FALSE(HintText(static_cast<HintKind>(k)).empty()) << k;
    EXPECT_EQ(HintText(HintKind::Wobble), "Too big for the bridge!");
}

}  // namespace
}  // namespace gulliver

namespace gulliver {
namespace {

TEST(RaceCardTest, TheCountRunsThreeTwoOneGoAndEachLevelKeepsItsRival) {
    const struct {
        float t;
        std::string_view want;
    } cases[] = {{0, "3"}, {0.79f, "3"}, {0.81f, "2"}, {1.7f, "1"}, {2.41f, "GO!"}, {60, "GO!"}};
    for (const auto& c : cases) EXPECT_EQ(CountAt(c.t), c.want) << c.t;
    EXPECT_EQ(RivalName(7), RivalName(7));
    std::set<std::string_view> names;
    for (int level = 1; level <= 40; ++level) names.insert(RivalName(level));
    EXPECT_GE(names.size(), 6u) << "the races are not all against one rival";
}

}  // namespace
}  // namespace gulliver
