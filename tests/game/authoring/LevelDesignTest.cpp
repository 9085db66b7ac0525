// The level editor's model: every shipped level reads without a fault and writes back byte for
// byte; the placement rules as a table of cases, accepted or refused and why; sections carry the
// road beyond them; the road length, the kind and the key.
#include <gtest/gtest.h>

#include "engine/platform/Resources.h"
#include "game/authoring/LevelDesign.h"
#include "game/levels/LevelFile.h"

namespace gulliver {
namespace {

using K = ObstacleKind;

// Built at the first call, inside a running test, and then shared by all of them. The designs can
// be given this reference freely, since a static lasts to the end of the program.
const Footprints& Feet() {
    static const Footprints f = FootprintsFromTuning();
    return f;
}

// A level of 30 tiles with a bridge before tile 10 (50 .. 80), a wall at 29 and a big car at
// 101 (101 .. 115); the road ends at 200 and the chest stands at 185 (its trigger from 182).
LevelDesign SampleLevel(int kind = kOrdinaryLevel) {
    // The order matters. The bridge adds 30 to everything beyond it, moving the chest from 155 to
    // 185 and the road's end from 170 to 200. The car is placed after it at its final 101; placed
    // before it, the car would have been carried to 131.
    LevelDesign d(Feet());
    EXPECT_TRUE(d.SetKind(kind).ok);
    EXPECT_TRUE(d.Place(K::Bridge, 50).ok);
    EXPECT_TRUE(d.Place(K::Wall, 29).ok);
    EXPECT_TRUE(d.Place(K::BigCar, 101).ok);
    return d;
}

// When a tuning change moves these numbers, this test fails first and explains the failures in the
// table.
TEST(LevelDesign, TheSampleLevelIsWhatTheCasesAssume) {
    const LevelDesign d = SampleLevel();
    EXPECT_FLOAT_EQ(d.roadEnd(), 200);
    EXPECT_EQ(d.chest(), 185);
    EXPECT_TRUE(d.Faults().empty());
}

// The level kind comes last and has a default, so only the coin cases need to name one. For an
// accepted case the reason stays empty and is not looked at.
struct Case {
    const char* what;
    K kind;
    int z;
    bool accepted;
    const char* why;  // a part of the refusal
    int levelKind = kOrdinaryLevel;
};

// Many cases come in pairs on either side of a limit. The big car covers 101 to 115 with both ends
// included, so a barrier is refused at 115 and accepted at 116. A spinner reaches 4 back, so at 84
// it just touches the bridge's end at 80 and at 83 it is over it. A big car at 170 ends at 184,
// short of the chest at 185 but inside its trigger, which begins at 182.
const Case kCases[] = {
    {"a wall on free road", K::Wall, 35, true, ""},
    {"a wall on a wall", K::Wall, 29, false, "overlap the wall at 29"},
    {"a mini car running into a wall", K::MiniCar, 26, false, "overlap the wall at 29"},
    {"a wall where the runner stands", K::Wall, 0, false, "too near the start"},
    {"a wall just before the clear start ends", K::Wall, 2, false, "too near the start"},
    {"a wall just past the start", K::Wall, 5, true, ""},
    {"a stair running onto the bridge", K::Stair, 40, false, "stand on the bridge before tile 10 (50 .. 80)"},
    {"a jump zone on the bridge", K::JumpZone, 60, false, "stand on the bridge"},
    {"a spinner touching the bridge's end", K::CircleSpin, 84, true, ""},
    {"a spinner sweeping over the bridge", K::CircleSpin, 83, false, "stand on the bridge"},
    {"a barrier right after the big car", K::Barrier, 116, true, ""},
    {"a barrier on the big car's tail", K::Barrier, 115, false, "overlap the big car at 101"},
    {"a big car reaching into the chest", K::BigCar, 170, false, "past the chest at 185"},
    {"a wall past the chest", K::Wall, 190, false, "past the chest"},
    {"a wall over the road's end", K::Wall, 199, false, "past the road's end at 200"},
    {"coins in an ordinary level", K::CoinRow, 120, false, "only in a coin level"},
    {"coins in a coin level", K::CoinRow, 120, true, "", kCoinLevel},
    {"coins over the bridge", K::CoinRise, 55, true, "", kCoinLevel},
    {"coins over a wall", K::CoinColumn, 29, true, "", kCoinLevel},
    {"the chest on the bridge", K::Chest, 60, false, "the chest would stand on the bridge"},
    {"the chest before the big car", K::Chest, 110, false, "the big car at 101 (101 .. 115) would be past the chest"},
    {"the chest nearer", K::Chest, 150, true, ""},
    {"the chest past the road's end", K::Chest, 199, false, "past the road's end"},
    {"a bridge before a free tile", K::Bridge, 20, true, ""},
    {"a bridge where the runner starts", K::Bridge, 0, false, "too near the start"},
    {"water cutting the big car", K::Water, 104, false, "cut the big car at 101 (101 .. 115) in two"},
    {"water inside the bridge", K::Water, 60, false, "that is the bridge before tile 10"},
    {"a curve off the road", K::Curve, 300, false, "off the road"},
};

// Each case starts from a fresh sample level, so an accepted piece cannot get in the way of the
// next case.
TEST(LevelDesign, PlacementRules) {
    for (const Case& c : kCases) {
        LevelDesign d = SampleLevel(c.levelKind);
        const std::string before = d.FileText();
        const Edit e = d.Place(c.kind, c.z);
        EXPECT_EQ(e.ok, c.accepted) << c.what << ": " << e.message;
        if (c.accepted) {
            EXPECT_TRUE(d.Faults().empty()) << c.what << ": an accepted placement leaves a sound level";
        } else {
            EXPECT_NE(e.message.find(c.why), std::string::npos) << c.what << ": \"" << e.message << "\"";
            // Comparing the whole text also catches a piece that was put in, or a road that was
            // shifted, before the refusal was decided.
            EXPECT_EQ(d.FileText(), before) << c.what << ": a refusal changes nothing";
        }
    }
}

// The row at 120 has its last coin at 132. A column may begin on that coin, but not at 126, in the
// middle of the row.
TEST(LevelDesign, CoinGroupsMayMeetEndToEndButNotShareCoins) {
    LevelDesign d = SampleLevel(kCoinLevel);
    ASSERT_TRUE(d.Place(K::CoinRow, 120).ok);
    EXPECT_FALSE(d.Place(K::CoinColumn, 126).ok) << "inside the row";
    EXPECT_TRUE(d.Place(K::CoinColumn, 132).ok) << "at the row's last coin, as shipped levels do";
    EXPECT_FALSE(d.Place(K::CoinColumn, 132).ok) << "twice in one place";
    EXPECT_FALSE(d.SetKind(kOrdinaryLevel).ok) << "coins would vanish";
    // Coin groups are stored flat as pairs of shape and place: 1 is the row, at 120, and 3 the
    // column, at 132.
    EXPECT_EQ(EntryOf(d.entries(), LevelEntry::CoinGroups).obstruct, (std::vector<int>{1, 120, 3, 132}));
}

// Tiles are 6 long and the road begins at -10, so tile 11 begins at 56, or at 86 with the 30 of
// the bridge before it. The water adds 30 more to all that lies beyond: the car goes from 101 to
// 131, the chest from 185 to 215 and the end from 200 to 230.
TEST(LevelDesign, ASectionCarriesWhatLiesBeyondItAndTakesItBackWhenRemoved) {
    LevelDesign d = SampleLevel();
    const std::string before = d.FileText();
    const Edit e = d.Place(K::Water, 86);  // before tile 11, which began at 86
    ASSERT_TRUE(e.ok) << e.message;
    // A section is stored as the number of the tile it comes before, not as a place on the road
    // like the walls and cars.
    EXPECT_EQ(EntryOf(d.entries(), LevelEntry::WaterSections).obstruct, std::vector<int>{11});
    EXPECT_EQ(EntryOf(d.entries(), LevelEntry::BigCars).obstruct, std::vector<int>{131});
    EXPECT_EQ(EntryOf(d.entries(), LevelEntry::Walls).obstruct, std::vector<int>{29}) << "before the water: stays";
    EXPECT_EQ(d.chest(), 215);
    EXPECT_FLOAT_EQ(d.roadEnd(), 230);
    EXPECT_TRUE(d.Faults().empty());

    // The range is one map row, three units. Removal has to take back the same 30 from each piece
    // beyond, or the text would not match the one from before.
    const Edit removed = d.RemoveAt(86, 89);
    ASSERT_TRUE(removed.ok) << removed.message;
    EXPECT_EQ(d.FileText(), before);
}

// Two pieces can begin at the same place, since coins may overlap other things. The kind passed in
// decides which goes; without one the big car goes and the coin column stays.
TEST(LevelDesign, RemovingTakesWhatBeginsThereTheChosenKindFirstAndNeverTheChest) {
    LevelDesign d = SampleLevel(kCoinLevel);
    ASSERT_TRUE(d.Place(K::CoinColumn, 101).ok);  // begins where the big car does
    EXPECT_EQ(d.RemoveAt(101, 104, K::CoinColumn).message, "Removed the coin column at 101");
    ASSERT_TRUE(d.Place(K::CoinColumn, 101).ok);
    EXPECT_EQ(d.RemoveAt(101, 104).message, "Removed the big car at 101 (101 .. 115)");
    EXPECT_FALSE(d.RemoveAt(185, 188).ok);
    EXPECT_NE(d.RemoveAt(185, 188).message.find("needs its chest"), std::string::npos);
    EXPECT_FALSE(d.RemoveAt(140, 143).ok);
    EXPECT_EQ(d.chest(), 185);
}

// Place refuses a jump zone on the bridge, so the level is built from an edited list. FromEntries
// takes such a list and leaves it to Faults to report what is wrong. The bridge can go only once
// the zone standing on it is gone.
TEST(LevelDesign, ASectionWithAPieceOnItStays) {
    std::vector<Road> list = SampleLevel().entries();
    EntryOf(list, LevelEntry::JumpZones).obstruct = {60};  // on the bridge: made elsewhere
    LevelDesign d = LevelDesign::FromEntries(list, Feet());
    ASSERT_EQ(d.Faults().size(), 1u);
    EXPECT_NE(d.Faults()[0].find("the jump zone at 60"), std::string::npos);
    EXPECT_FALSE(d.RemoveAt(50, 53).ok);
    EXPECT_TRUE(d.RemoveAt(60, 63).ok);
    EXPECT_TRUE(d.RemoveAt(50, 53).ok);
}

TEST(LevelDesign, TheRoadShortensOnlyWhereNothingWouldBeLeftOffIt) {
    LevelDesign d = SampleLevel();
    // 20 tiles of 6 from -10 reach 110, and the bridge's 30 makes 140.
    const Edit tooShort = d.SetRoadTiles(20);  // ends at 140: the chest at 185 would be off it
    EXPECT_FALSE(tooShort.ok);
    EXPECT_NE(tooShort.message.find("the chest at 185 would be off its end at 140"), std::string::npos);
    ASSERT_TRUE(d.Place(K::Chest, 120).ok);
    // Tiles count from 0, so a road of 10 ends with tile 9 and has no tile 10 for the bridge to
    // come before.
    EXPECT_FALSE(d.SetRoadTiles(10).ok) << "the bridge before tile 10 would not be laid";
    const Edit ok = d.SetRoadTiles(21);
    EXPECT_TRUE(ok.ok) << ok.message;
    // 21 x 6 - 10 + 30 = 146, which leaves room for the chest now at 120.
    EXPECT_FLOAT_EQ(d.roadEnd(), 146);
    EXPECT_FALSE(d.SetRoadTiles(0).ok);
    EXPECT_FALSE(d.SetRoadTiles(kMaxRoadTiles + 1).ok);
    EXPECT_TRUE(d.SetRoadTiles(kMaxRoadTiles).ok);
}

// The entry holds the kind in its list, here 2 for a race, and the race's own number in its index.
// Setting the kind again on a level that is a race already still writes the index, which is how
// the fault is mended.
TEST(LevelDesign, TheKindSetsEntryNineAndARaceItsIndex) {
    std::vector<Road> list = SampleLevel().entries();
    EntryOf(list, LevelEntry::Kind) = {7, {2}};
    LevelDesign d = LevelDesign::FromEntries(list, Feet());
    ASSERT_EQ(d.Faults().size(), 1u);
    EXPECT_NE(d.Faults()[0].find("no bot runs this race"), std::string::npos);
    ASSERT_TRUE(d.SetKind(kRaceLevel).ok);
    EXPECT_EQ(EntryOf(d.entries(), LevelEntry::Kind), (Road{kRaceIndex, {2}}));
    EXPECT_TRUE(d.Faults().empty());
    EXPECT_FALSE(d.SetKind(4).ok);
}

// The key is an extra field that the level reader skips, so the entries read back equal with or
// without it. Only FromText brings it back, and losing it there would drop the key at the next
// save.
TEST(LevelDesign, TheKeyIsWrittenOnTheChestEntryWhichTheReaderPassesOver) {
    LevelDesign d = SampleLevel();
    EXPECT_EQ(d.playLevel(), 2);
    d.SetKey(true);
    EXPECT_EQ(d.playLevel(), 3) << "level 3 places a key";
    const std::string text = d.FileText();
    EXPECT_NE(text.find("{\"index\":6,\"obstruct\":[185],\"key\":true}"), std::string::npos);
    const LevelFile read = ParseLevelFile("edited", text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.list, d.entries());
    std::string error;
    const auto again = LevelDesign::FromText("edited", text, Feet(), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_TRUE(again->key());
    EXPECT_EQ(again->FileText(), text);
}

// The failure comes back as an empty result with the reason in error, naming the file so that a
// list of levels can show which one is bad.
TEST(LevelDesign, ABadFileIsNotADesign) {
    std::string error;
    EXPECT_FALSE(LevelDesign::FromText("broken.json", "[{\"index\":1}]", Feet(), &error));
    EXPECT_NE(error.find("broken.json"), std::string::npos);
    EXPECT_NE(error.find("at least 17"), std::string::npos);
}

// 17 entries is the fewest the reader accepts, so a new level has to write them all, even those
// with nothing in them.
TEST(LevelDesign, ANewLevelIsSoundAndBuildable) {
    LevelDesign d(Feet());
    EXPECT_TRUE(d.Faults().empty());
    const LevelFile read = ParseLevelFile("new", d.FileText());
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.list.size(), 17u);
    EXPECT_EQ(d.roadTiles(), 30);
    EXPECT_EQ(d.chest(), 155);
}

// Files are numbered from 1. The byte comparison means that opening a shipped level and saving it
// untouched leaves the file as it was.
TEST(LevelDesign, EveryShippedLevelReadsWithoutAFaultAndWritesBackByteForByte) {
    for (int f = 1; f <= kLevelFileCount; ++f) {
        const std::string name = LevelFileName(f);
        const auto text = engine::Resources::LoadText(name);
        ASSERT_TRUE(text) << name;
        std::string error;
        const auto d = LevelDesign::FromText(name, *text, Feet(), &error);
        ASSERT_TRUE(d) << error;
        for (const std::string& fault : d->Faults()) ADD_FAILURE() << name << ": " << fault;
        // Asked apart from Faults, because this is the test by which the builder turns a level
        // away.
        EXPECT_EQ(d->FirstOverlap(), std::nullopt) << name << ": the builder would refuse it";
        EXPECT_EQ(d->FileText(), *text) << name;
    }
}

}  // namespace
}  // namespace gulliver
