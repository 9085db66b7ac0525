/*
 * Checks two pure steps: a level number selects a block of five level files and the one played
 * from it, and a level file's text becomes a list of entries or an error. The texts are built in
 * memory by small helpers that start from a sound file and change one thing, so a refusal can be
 * pinned to that change. The name handed to the parser comes back at the head of its error
 * message. The tests share no state, so they can run in any order.
 */
#include "game/levels/LevelFile.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

namespace {

using gulliver::LevelSelection;
using gulliver::ParseLevelFile;
using gulliver::SelectLevelFiles;

// The played file sits at position (level - 1) % 5 of its block, while past level 35 the block
// changes on a different rhythm. Level 40 is already in the block starting at file 26 and has
// position 39 % 5 = 4, so it plays file 30; level 41 stays in that block and plays 26.
TEST(LevelSelection, BlockAndPlayedFileForEachLevel) {
    const struct {
        int level, firstFile, playedFile;
    } rows[] = {
        {1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 1, 4}, {5, 1, 5}, {6, 6, 6}, {10, 6, 10}, {30, 26, 30},
        {35, 31, 35}, {36, 21, 21}, {39, 21, 24}, {40, 26, 30}, {41, 26, 26}, {45, 31, 35}, {48, 31, 33},
        {49, 21, 24}, {50, 21, 25}, {51, 21, 21}, {105, 21, 25}, {106, 21, 21}, {175, 21, 25},
    };
    for (const auto& r : rows) {
        const LevelSelection s = SelectLevelFiles(r.level);
        // blockStart counts from zero, so it is one less than the number of the block's first
        // file.
        EXPECT_EQ(s.blockStart + 1, r.firstFile) << "level " << r.level;
        EXPECT_EQ(s.playedFile(), r.playedFile) << "level " << r.level;
    }
    for (int level = 1; level <= 35; ++level) EXPECT_EQ(SelectLevelFiles(level).playedFile(), level);
}

TEST(LevelSelection, LevelsBelowOneSelectAsLevelOne) {
    // In C++ the remainder of a negative number is zero or negative, and subtracting from the
    // smallest int overflows, so these inputs must be clamped before any arithmetic on them.
    for (int level : {0, -1, -4, -5, -36, std::numeric_limits<int>::min()}) {
        const LevelSelection s = SelectLevelFiles(level);
        EXPECT_EQ(s.blockStart, 0) << "level " << level;
        EXPECT_EQ(s.playedFile(), 1) << "level " << level;
    }
    // At the other end of the range only the bounds of the repeating files, 21 to 35, are
    // required.
    const LevelSelection top = SelectLevelFiles(std::numeric_limits<int>::max());
    EXPECT_GE(top.playedFile(), 21);
    EXPECT_LE(top.playedFile(), 35);
}

TEST(LevelSelection, AboveThirtyFiveTheFilesRepeatEverySeventyLevels) {
    for (int level = 36; level < 36 + 3 * 70; ++level) {
        // Comparing each level with the one 70 later, over three periods, covers levels 36 to 315.
        const LevelSelection a = SelectLevelFiles(level), b = SelectLevelFiles(level + 70);
        ASSERT_EQ(a.blockStart, b.blockStart) << level;
        ASSERT_EQ(a.playedFile(), b.playedFile()) << level;
        // The played file is always one of the loaded five.
        ASSERT_GE(a.playedFile(), a.blockStart + 1);
        ASSERT_LE(a.playedFile(), a.blockStart + 5);
    }
    // One period has to add up: files 21 to 30 played five times and 31 to 35 four times give 50 +
    // 20 = 70 levels. The map is sorted by file, so its first key is the lowest file played.
    std::map<int, int> plays;
    for (int level = 36; level < 36 + 70; ++level) ++plays[SelectLevelFiles(level).playedFile()];
    ASSERT_EQ(plays.size(), 15u);
    for (auto [file, n] : plays) EXPECT_EQ(n, file <= 30 ? 5 : 4) << "file " << file;
    EXPECT_EQ(plays.begin()->first, 21);
}

// The default entry has one obstruct value, which satisfies even the entries that may not be
// empty; a text from here fails only for its count or for what a test adds.
std::string Entries(int count, const std::string& entry = R"({"index":1,"obstruct":[3]})") {
    std::string s = "[";
    for (int i = 0; i < count; ++i) s += (i ? "," : "") + entry;
    return s + "]";
}

// Entry i replaced in an otherwise sound file of 17 entries.
std::string WithEntry(int i, const std::string& entry) {
    std::string s = "[";
    // 17 is the smallest count accepted, so the replaced entry is the only possible cause of an
    // error.
    for (int k = 0; k < 17; ++k) s += std::string(k ? "," : "") + (k == i ? entry : R"({"index":1,"obstruct":[3]})");
    return s + "]";
}

// Entries are identified by their place in the array, not by "index": the fillers all say 1.
// Unknown members are ignored, a missing or null obstruct reads as empty, and a missing index
// reads as 0. Three entries, 14 fillers and the last make 18, one above the minimum.
TEST(LevelFile, SoundFileIsReadByPosition) {
    std::string text = R"([{"index":1,"obstruct":[30,99],"note":"extra"},{"index":2},{"index":3,"obstruct":null})";
    for (int i = 3; i < 17; ++i) text += R"(,{"index":1,"obstruct":[3]})";
    text += R"(,{"obstruct":[]}])";
    const auto f = ParseLevelFile("Level_3", text);
    ASSERT_TRUE(f.ok()) << f.error;
    ASSERT_EQ(f.list.size(), 18u);
    EXPECT_EQ(f.list[0].obstruct, (std::vector<int>{30, 99}));
    EXPECT_EQ(f.list[1].index, 2);
    EXPECT_TRUE(f.list[1].obstruct.empty());
    EXPECT_TRUE(f.list[2].obstruct.empty());
    EXPECT_EQ(f.list[17].index, 0);
}

TEST(LevelFile, ALeadingByteOrderMarkIsSkipped) {
    const std::string bom = "\xEF\xBB\xBF";
    const auto plain = ParseLevelFile("Level_4", WithEntry(0, R"({"index":1,"obstruct":[12]})"));
    const auto marked = ParseLevelFile("Level_4", bom + WithEntry(0, R"({"index":1,"obstruct":[12]})"));
    ASSERT_TRUE(marked.ok()) << marked.error;
    ASSERT_EQ(marked.list.size(), plain.list.size());
    EXPECT_EQ(marked.list[0].obstruct, (std::vector<int>{12}));
    // Only one mark, and only at the very start.
    for (const std::string& text : {bom + bom + Entries(17), " " + bom + Entries(17), "\xEF\xBB" + Entries(17),
                                    "[" + bom + Entries(17).substr(1)}) {
        const auto f = ParseLevelFile("Level_4", text);
        EXPECT_FALSE(f.ok());
        EXPECT_NE(f.error.find("is not a JSON array"), std::string::npos) << f.error;
    }
}

TEST(LevelFile, MalformedFilesAreRejectedWithTheFileAndEntry) {
    // The two texts that begin with "[]," would be valid if pasted into a wrapping object after a
    // member name; they must fail because the text has to be one complete array by itself. Entries
    // and values are counted from zero, so the 2.5 in [1,2.5] is reported as value 1, and
    // 2147483648 is one more than a 32-bit integer holds.
    const struct {
        std::string text;
        std::string says;  // part of the message besides the file name
    } cases[] = {
        {"", "is not a JSON array"},
        {"{\"list\":[]}", "is not a JSON array"},
        {"[1,2", "is not a JSON array"},
        {"[], \"other\": 1", "is not a JSON array"},
        {"[], \"list\": [1]", "is not a JSON array"},
        {Entries(16), "has 16 entries; at least 17"},
        {WithEntry(0, R"({"index":1,"obstruct":[]})"), "entry 0 (road tiles): \"obstruct\" needs at least one value"},
        {WithEntry(5, R"({"index":6})"), "entry 5 (the chest): \"obstruct\" needs at least one value"},
        {WithEntry(9, R"({"index":10,"obstruct":null})"), "entry 9 (the kind): \"obstruct\" needs at least one value"},
        {WithEntry(3, R"(7)"), "entry 3 (mini cars): is not an object"},
        {WithEntry(4, R"({"index":"4"})"), "entry 4 (bot holders): \"index\" is not a 32-bit integer"},
        {WithEntry(6, R"({"obstruct":[1,2.5]})"), "entry 6 (jump zones): value 1 of \"obstruct\" is not a 32-bit integer"},
        {WithEntry(7, R"({"obstruct":[2147483648]})"), "entry 7 (circle spinners): value 0 of \"obstruct\""},
        {WithEntry(8, R"({"obstruct":5})"), "entry 8 (triple spinners): \"obstruct\" is not a list"},
    };
    for (const auto& c : cases) {
        const auto f = ParseLevelFile("Level_12", c.text);
        EXPECT_FALSE(f.ok()) << c.text;
        // A refused file leaves no partial list, even when the entries before the bad one were
        // sound.
        EXPECT_TRUE(f.list.empty()) << c.text;
        EXPECT_EQ(f.error.find("Level file Level_12 "), 0u) << f.error;
        EXPECT_NE(f.error.find(c.says), std::string::npos) << f.error;
    }
}

// Limits no designed level comes near, each refused by name; a file right at a limit is read.
TEST(LevelFile, FilesPastALimitAreRefusedNamingIt) {
    using gulliver::kLevelMaxBytes;
    using gulliver::kLevelMaxValues;
    auto values = [](size_t n, int v = 40) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(v);
        return s;
    };
    auto entry = [](const std::string& vals) { return R"({"index":1,"obstruct":[)" + vals + "]}"; };
    // n obstacles spread over the walls and the stairs; the other entries hold none.
    auto obstacles = [&](size_t n) {
        std::string s = "[" + entry("3");
        // The obstacles are split over two entries because one entry may hold at most 256 values:
        // 501 becomes 250 and 251, so the total is what gets refused. Entries 5 and 9 keep a value
        // because they may not be empty, and it does not count as an obstacle.
        for (int k = 1; k < 17; ++k)
            s += "," + (k == 1 ? entry(values(n / 2)) : k == 12 ? entry(values(n - n / 2)) : entry(k == 5 || k == 9 ? "3" : ""));
        return s + "]";
    };
    // Trailing spaces are legal JSON whitespace, so padding changes the size in bytes and nothing
    // else.
    const std::string padded = Entries(17);
    const struct {
        std::string name;
        std::string text;
        std::string says;  // empty: the file is read
    } cases[] = {
        {"largest size", padded + std::string(kLevelMaxBytes - padded.size(), ' '), ""},
        {"one byte more", padded + std::string(kLevelMaxBytes + 1 - padded.size(), ' '), "is 65537 bytes; at most 65536 are allowed"},
        {"most entries", Entries(64), ""},
        {"one entry more", Entries(65), "has 65 entries; at most 64 are allowed"},
        {"most values", WithEntry(13, entry(values(kLevelMaxValues))), ""},
        {"one value more", WithEntry(13, entry(values(kLevelMaxValues + 1))), "entry 13 (speed boosts): has 257 values; at most 256 are allowed"},
        {"longest road", WithEntry(0, entry("2000")), ""},
        {"one tile more", WithEntry(0, entry("2001")), "has 2001 road tiles; at most 2000 are allowed"},
        {"road of 100,000 tiles", WithEntry(0, entry("100000")), "has 100000 road tiles; at most 2000 are allowed"},
        {"most obstacles", obstacles(500), ""},
        {"one obstacle more", obstacles(501), "has 501 obstacles; at most 500 are allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto f = ParseLevelFile("Level_9", c.text);
        if (c.says.empty()) {
            EXPECT_TRUE(f.ok()) << f.error;
            continue;
        }
        EXPECT_FALSE(f.ok());
        EXPECT_TRUE(f.list.empty());
        // The whole message is compared here, so a file that breaks one limit must be refused for
        // that one and no other.
        EXPECT_EQ(f.error, "Level file Level_9 " + c.says);
    }
}

}  // namespace
