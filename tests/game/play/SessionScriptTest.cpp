// A session's lists: entries for every play scene and "k@" entries for one, what each play
// scene plays, and the faults a command line can hold.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/play/SessionScript.h"

namespace gulliver {
namespace {

// Checks how a session's command line text becomes timed entries. The parsers return the entries
// in the order written, each with its scene; SizesOf and TapsOf then select those for one play
// scene and sort them by time. On bad text a parser returns nothing and fills the error string,
// whose wording the second test checks in part.
std::vector<double> Times(const std::vector<ScheduleEntry>& v) {
    std::vector<double> t;
    for (const ScheduleEntry& e : v) t.push_back(e.t);
    return t;
}

TEST(SessionScript, EachPlaySceneGetsTheCommonEntriesAndItsOwnInTimeOrder) {
    std::string error;
    SessionScript s;
    // Entries without a prefix (0.5 and 6) go to each scene, and those with 2@ or 3@ only to that
    // one. Scene 2 therefore merges to 0.2, 0.5, 3, 6, and scene 4 has just the common two.
    s.size = *ParseScriptedValues("0.5:7,2@0.2:4,2@3:5,6:5.5,3@1:9", &error);
    // The common tap at 9 is written first but comes last in each scene.
    s.taps = *ParseScriptedTaps("9:btnNoThank,1@2:btnShop,1@3:ShopPanel/btnBack,2@4:ItemShop#1/btnChose", &error);
    ASSERT_EQ(s.size.size(), 5u) << error;
    EXPECT_EQ(s.size[1].scene, 2);
    EXPECT_EQ(s.size[1].value, 4);

    EXPECT_EQ(Times(s.SizesOf(1)), (std::vector<double>{0.5, 6}));
    EXPECT_EQ(Times(s.SizesOf(2)), (std::vector<double>{0.2, 0.5, 3, 6}));
    EXPECT_EQ(Times(s.SizesOf(3)), (std::vector<double>{0.5, 1, 6}));
    EXPECT_EQ(Times(s.SizesOf(4)), (std::vector<double>{0.5, 6}));

    auto paths = [&](int k) {
        std::vector<std::string> p;
        for (const ScriptedTap& t : s.TapsOf(k)) p.push_back(t.path);
        return p;
    };
    EXPECT_EQ(paths(1), (std::vector<std::string>{"btnShop", "ShopPanel/btnBack", "btnNoThank"}));
    EXPECT_EQ(paths(2), (std::vector<std::string>{"ItemShop#1/btnChose", "btnNoThank"}));
    // An element without # has no index, which differs from index 0.
    EXPECT_EQ(s.TapsOf(2)[0].steps, (std::vector<TapStep>{{"ItemShop", 1}, {"btnChose", {}}}));
}

TEST(SessionScript, FaultsAreNamed) {
    struct Case {
        const char* text;
        bool taps;
        const char* mentions;
    };
    // Times may not go back among entries of the same scene, and scene numbers are whole and start
    // at 1.
    const Case cases[] = {
        {"1:2,0.5:3", false, "must not decrease"},
        {"2@1:2,2@0.5:3", false, "must not decrease"},
        {"0@1:2", false, "play scene, from 1"},
        {"1.5@1:2", false, "play scene, from 1"},
        {"x@1:2", false, "play scene, from 1"},
        {"-1:2", false, "negative"},
        {"1:2,", false, "empty entry"},
        {"1:abc", false, "\"1:abc\""},
        {"1-2", false, "\"1-2\""},
        {"1:", true, "t:PATH"},
        {"2:Panel//btn", true, "empty name"},
        {"2:ItemShop#a", true, "after #"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool ok = c.taps ? ParseScriptedTaps(c.text, &error).has_value()
                               : ParseScriptedValues(c.text, &error).has_value();
        EXPECT_FALSE(ok) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << ": " << error;
    }
    // Entries of different play scenes each keep their own order.
    std::string error;
    EXPECT_TRUE(ParseScriptedValues("5:1,2@1:2,3@0.5:3,6:1", &error)) << error;
    // A one-scene schedule (a solution) takes no k@.
    EXPECT_FALSE(ParseSchedule("2@1:5", &error));
    EXPECT_NE(error.find("k@"), std::string::npos) << error;
}

}  // namespace
}  // namespace gulliver
