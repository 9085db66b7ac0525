// The run file: what is written reads back exactly (the slider's floats to the bit), and a file
// that is not a sound run is refused with what is wrong.
#include <gtest/gtest.h>

#include <string>

#include "game/ghost/RunRecord.h"

namespace gulliver::ghost {
namespace {

// The one sound run the tests start from. Its numbers agree with each other: the steps in sizes
// rise (25, 258, 572), and runTime is (1222 - 25) * 0.02 = 23.94.
RunRecord Sample() {
    RunRecord r;
    r.version = "gulliver 0.1.0 (commit abcdef1)";
    r.levelId = "level 4";
    r.level = 4;
    r.levelHash = "0123456789abcdef";
    r.result = "win";
    r.startStep = 25;
    r.endStep = 1222;
    r.endTime = 24.4333;
    r.runTime = 23.94;
    r.sizes = {{25, 5.769230842590332, 0.5}, {258, 4.230769157409668, 5.1667}, {572, 0.1f, 11.45}};
    r.track = {{0, 0, 7.5f}, {1.0451f, 0.5f, 7.5f}, {2.0871f, 0.0054f, 5.5f}};
    return r;
}

TEST(RunRecord, WhatIsWrittenReadsBackToTheBit) {
    const RunRecord r = Sample();
    std::string why;
    const auto back = ParseRunRecord(ToJson(r), &why);
    // Stops here on a refusal, since the lines below read through back; why then says what was
    // wrong.
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->version, r.version);
    EXPECT_EQ(back->levelId, r.levelId);
    EXPECT_EQ(back->levelHash, r.levelHash);
    EXPECT_EQ(back->startStep, r.startStep);
    EXPECT_EQ(back->endStep, r.endStep);
    // Fatal, because the loop indexes back->sizes by the size of r.sizes.
    ASSERT_EQ(back->sizes.size(), r.sizes.size());
    for (std::size_t i = 0; i < r.sizes.size(); ++i) {
        EXPECT_EQ(back->sizes[i].step, r.sizes[i].step);
        // The slider is set to this very float again.
        EXPECT_EQ(static_cast<float>(back->sizes[i].value), static_cast<float>(r.sizes[i].value)) << i;
        EXPECT_DOUBLE_EQ(back->sizes[i].t, r.sizes[i].t);
    }
    // Fatal too, as track[2] is read next. The track is held only to a millionth, not to the bit
    // as the slider's values are.
    ASSERT_EQ(back->track.size(), 3u);
    EXPECT_NEAR(back->track[2].y, 0.0054f, 1e-6);
}

TEST(RunRecord, AFileThatIsNotARunIsRefusedSayingWhy) {
    std::string good = ToJson(Sample());
    // Swaps the first match of from in the sound text, so the patterns must match ToJson's
    // spelling exactly, with no space after a colon. If from is not found, the EXPECT names it
    // before replace throws on npos.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // Each text comes with a part of the reason expected. For example, endStep 3 falls before
    // startStep 25, and a second size at step 2 falls before the first at step 25.
    const struct {
        std::string text, says;
    } cases[] = {
        {"", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {with("\"format\":1", "\"format\":7"), "format 7"},
        {with("\"version\":\"gulliver 0.1.0 (commit abcdef1)\",", ""), "\"version\" is missing"},
        {with("\"level\":4", "\"level\":\"4\""), "\"level\" is not of its kind"},
        {with("\"level\":4", "\"level\":0"), "\"level\" is out of range"},
        {with("\"result\":\"win\"", "\"result\":\"won\""), "not win, lose or dead"},
        {with("\"endStep\":1222", "\"endStep\":3"), "ends before it starts"},
        {with("[258,", "[2,"), "out of order"},
        {with("[258,", "[-258,"), "not [step, value, t]"},
        {with(",5.1667]", "]"), "not [step, value, t]"},
        {with("\"sizes\":[", "\"sizes\":{\"a\":["), "JSON"},
        {with("[0.0,0.0,7.5]", "[0.0,7.5]"), "not [z, y, size]"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(ParseRunRecord(c.text, &why)) << c.text;
        EXPECT_NE(why.find(c.says), std::string::npos) << "got \"" << why << "\" for " << c.text;
    }
}

TEST(RunRecord, ARunRecordedElsewhereSaysWhereOnlyWhenItDiffers) {
    const RunRecord r = Sample();
    // Equal version and hash give an empty text; then each is changed alone.
    EXPECT_EQ(Mismatch(r, r.version, r.levelHash), "");
    EXPECT_NE(Mismatch(r, "gulliver 0.2.0", r.levelHash).find("recorded on gulliver 0.1.0"), std::string::npos);
    EXPECT_NE(Mismatch(r, r.version, "ffffffffffffffff").find("another level file"), std::string::npos);
}

TEST(RunRecord, TheLevelHashSeesEveryValueAndItsPlace) {
    const std::vector<Road> a = {{1, {38}}, {2, {10, 20}}, {3, {}}};
    std::vector<Road> moved = a, split = a, renumbered = a;
    moved[1].obstruct[1] = 21;
    // Moves 20 from road 2 to road 3. The values in order stay 38, 10, 20 and only the border
    // between the roads shifts, which the hash must still notice.
    split[1].obstruct = {10};
    split[2].obstruct = {20};
    renumbered[2].index = 4;
    EXPECT_EQ(LevelHash(a), LevelHash(std::vector<Road>(a)));
    for (const auto* other : {&moved, &split, &renumbered}) EXPECT_NE(LevelHash(a), LevelHash(*other));
}

TEST(RunRecord, TheDifferenceIsSignedToATenth) {
    // 30.04 - 21.9 = 8.14 shows as +8.1. A difference of -0.02 rounds to zero and must show as
    // +0.0, not -0.0.
    const struct {
        double now, best;
        const char* shown;
    } cases[] = {{22.6, 21.9, "+0.7 s"}, {21.1, 21.9, "-0.8 s"}, {21.9, 21.9, "+0.0 s"}, {21.88, 21.9, "+0.0 s"},
                 {30.04, 21.9, "+8.1 s"}};
    for (const auto& c : cases) EXPECT_EQ(DifferenceText(c.now, c.best), c.shown) << c.now << " against " << c.best;
    EXPECT_EQ(SecondsText(23.44), "23.4 s");
}

TEST(RunRecord, TheTrackIsFollowedBetweenItsSamplesAndHeldAtItsEnd) {
    const std::vector<TrackPoint> track = {{0, 0, 2}, {1, 0, 2}, {3, 1, 4}};
    // Seconds between two track points. At 1.5 samples the ghost is halfway from {1, 0, 2} to {3,
    // 1, 4}, so z is 2 and size is 3.
    const double sample = kTrackSteps * 0.02;
    EXPECT_FLOAT_EQ(TrackAt(track, 0).z, 0);
    EXPECT_FLOAT_EQ(TrackAt(track, sample * 0.5).z, 0.5f);
    EXPECT_FLOAT_EQ(TrackAt(track, sample * 1.5).z, 2);
    EXPECT_FLOAT_EQ(TrackAt(track, sample * 1.5).size, 3);
    EXPECT_FLOAT_EQ(TrackAt(track, 100).z, 3);  // the ghost waits at its chest
    EXPECT_FLOAT_EQ(TrackAt(track, -1).z, 0);
}

}  // namespace
}  // namespace gulliver::ghost
