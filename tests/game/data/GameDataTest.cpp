/*
 * Pins the JSON form of the player's record: the exact text ToJson writes, and what ParseGameData
 * returns for whole, partial, malformed and mistyped text. A parse is expected to yield a usable
 * record even from bad text, while the RecordProblem it fills tells whether the text was dropped
 * as a whole (NotJson, NotAnObject) or only members of it (WrongMembers). Records are compared
 * whole, so a value that leaks in from rejected text shows up as a mismatch.
 */
#include "game/data/GameData.h"

#include <gtest/gtest.h>

namespace {

using gulliver::GameData;
using gulliver::LandData;
using gulliver::ParseGameData;
using gulliver::RecordProblem;
using Kind = gulliver::RecordProblem::Kind;
using gulliver::ToJson;

// Compared byte for byte, so member order, the absence of white space and the default values are
// all part of the stored format. The defaults that are neither zero nor empty are userLevel 1,
// havingColor [0], and -1 for selectedHeadID and currentNewItemID.
const char* kDefaultText =
    R"({"userGold":0,"userTicket":0,"userDiamond":0,"userLevel":1,"selectedColorID":0,"selectedHeadID":-1,)"
    R"("havingColor":[0],"havingHead":[],"newItemProgress":0,"material":0,"currentKey":0,"landDatas":[],)"
    R"("listAdItem":[],"currentNewItemID":-1})";

// Every member differs from its default, so one that is skipped in writing or reading cannot pass
// the round trip unseen. The repeated 0 in havingColor and the unsorted havingHead show that lists
// keep duplicates and order.
GameData FullRecord() {
    GameData d;
    d.userGold = 5;
    d.userTicket = 6;
    d.userDiamond = 2147483647;
    d.userLevel = 42;
    d.selectedColorID = 3;
    d.selectedHeadID = 4;
    d.havingColor = {0, 0, 3, 7};
    d.havingHead = {4, 1};
    d.newItemProgress = 60;
    d.material = 2;
    d.currentKey = 3;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    d.landDatas = {LandData(1, 10), LandData(-2, -2147483647 - 1)};
    // The last string holds a quote and a backslash, which must be escaped in JSON, and a
    // non-ASCII letter, which is expected to go out unescaped.
    d.listAdItem = {"1/4/2", "0/9/1", "quote\" and \\ and é"};
    d.currentNewItemID = 9;
    return d;
}

TEST(GameData, DefaultRecordIsStoredExactly) {
    EXPECT_EQ(ToJson(GameData{}), kDefaultText);
    // Filled with stale values first, to show that a successful parse resets both fields and does
    // not merely leave them alone.
    RecordProblem problem{Kind::NotJson, "unset"};
    EXPECT_EQ(ParseGameData(kDefaultText, &problem), GameData{});
    EXPECT_EQ(problem.kind, Kind::None);
    EXPECT_EQ(problem.what, "");
}

TEST(GameData, FullRecordRoundTripsInDeclaredOrder) {
    const GameData d = FullRecord();
    const std::string text = ToJson(d);
    EXPECT_EQ(text,
              R"({"userGold":5,"userTicket":6,"userDiamond":2147483647,"userLevel":42,"selectedColorID":3,)"
              R"("selectedHeadID":4,"havingColor":[0,0,3,7],"havingHead":[4,1],"newItemProgress":60,"material":2,)"
              R"("currentKey":3,"landDatas":[{"id":1,"progress":10},{"id":-2,"progress":-2147483648}],)"
              R"("listAdItem":["1/4/2","0/9/1","quote\" and \\ and é"],"currentNewItemID":9})");
    RecordProblem problem;
    EXPECT_EQ(ParseGameData(text, &problem), d);
    EXPECT_EQ(problem.kind, Kind::None);
}

TEST(GameData, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    RecordProblem problem;
    // Members out of order, white space, an unknown member and no currentNewItemID.
    const GameData d = ParseGameData(
        R"({ "userLevel": 7, "futureField": {"a": [1, 2]}, "userDiamond": 120, "havingHead": [2],
             "landDatas": [{"progress": 5}] })",
        &problem);
    EXPECT_EQ(problem.kind, Kind::None);
    GameData expected;
    expected.userLevel = 7;
    expected.userDiamond = 120;
    expected.havingHead = {2};
    // The entry in the text has no id, so id takes 0 while progress 5 is still read.
    expected.landDatas = {LandData(0, 5)};
    EXPECT_EQ(d, expected);
    EXPECT_EQ(d.currentNewItemID, -1);
}

TEST(GameData, TextThatIsNotAnObjectGivesTheDefaultRecord) {
    // An object that is cut short, or followed by other text, counts as NotJson; its userLevel 5
    // must not reach the record. Valid JSON of another type, null included, is NotAnObject.
    const struct {
        const char* text;
        Kind kind;
    } cases[] = {
        {"not json", Kind::NotJson},    {"{\"userLevel\":5", Kind::NotJson}, {"{\"userLevel\":5} trailing", Kind::NotJson},
        {"[1,2,3]", Kind::NotAnObject}, {"42", Kind::NotAnObject},         {"\"gamedata\"", Kind::NotAnObject},
        {"null", Kind::NotAnObject},
    };
    for (const auto& c : cases) {
        RecordProblem problem;
        EXPECT_EQ(ParseGameData(c.text, &problem), GameData{}) << c.text;
        EXPECT_EQ(problem.kind, c.kind) << c.text;
        EXPECT_NE(problem.what, "") << c.text;
    }
}

TEST(GameData, MemberOfTheWrongTypeKeepsItsDefaultAndTheRestLoads) {
    struct Case {
        const char* member;  // with its bad value
    };
    // One bad element rejects its whole list: for ["1/4/2",5] the expected listAdItem is empty and
    // does not keep the first string.
    const Case cases[] = {
        {R"("userLevel":"7")"},
        {R"("userLevel":7.5)"},
        {R"("userLevel":null)"},
        {R"("userLevel":true)"},
        {R"("userLevel":2147483648)"},        // one past the 32-bit range: rejected, not wrapped
        {R"("userLevel":-2147483649)"},
        {R"("userLevel":99999999999999999999999)"},
        {R"("havingColor":[0,"1"])"},
        {R"("havingColor":[0,4294967296])"},
        {R"("havingColor":0)"},
        {R"("landDatas":[{"id":1,"progress":"x"}])"},
        {R"("landDatas":[3])"},
        {R"("listAdItem":["1/4/2",5])"},
        {R"("currentNewItemID":{})"},
    };
    for (const Case& c : cases) {
        // The bad member sits between two good ones, so the test sees that reading goes on after
        // it and that what came before it is kept.
        const std::string text = std::string(R"({"userDiamond":300,)") + c.member + R"(,"currentKey":2})";
        RecordProblem problem;
        const GameData d = ParseGameData(text, &problem);
        GameData expected;
        expected.userDiamond = 300;
        expected.currentKey = 2;
        EXPECT_EQ(d, expected) << c.member;
        // Cuts the member's name out of the quoted text: for "userLevel":"7" the closing quote is
        // at index 10, so 9 characters are taken from index 1.
        const std::string name = std::string(c.member).substr(1, std::string(c.member).find('"', 1) - 1);
        EXPECT_EQ(problem.kind, Kind::WrongMembers) << c.member;
        EXPECT_NE(problem.what.find(name), std::string::npos) << problem.what;
    }
}

TEST(GameData, LimitsOfThe32BitRangeAreAccepted) {
    RecordProblem problem;
    const GameData d = ParseGameData(R"({"userGold":2147483647,"userTicket":-2147483648})", &problem);
    EXPECT_EQ(problem.kind, Kind::None);
    EXPECT_EQ(d.userGold, 2147483647);
    EXPECT_EQ(d.userTicket, -2147483647 - 1);
}

}  // namespace
