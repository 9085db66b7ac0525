#pragma once
// The user progress record and its stored form: a compact JSON object whose members are the
// fields below, in this order.
#include <string>
#include <string_view>
#include <vector>

namespace gulliver {

struct LandData {
    int id = 0;
    int progress = 0;

    LandData() = default;
    LandData(int myID, int myProgress) : id(myID), progress(myProgress) {}
    bool operator==(const LandData&) const = default;
};

struct GameData {
    int userGold = 0;                    // only the shop's availability check reads it
    int userTicket = 0;                  // shown next to the coins; never changes
    int userDiamond = 0;                 // the coins: paid out and spent everywhere
    int userLevel = 1;                   // level to play, from 1; selects the level file
    int selectedColorID = 0;             // body colour worn
    int selectedHeadID = -1;             // head accessory worn; -1 none
    std::vector<int> havingColor{0};     // body colours owned (read as a set)
    std::vector<int> havingHead;         // head accessories owned (read as a set)
    int newItemProgress = 0;             // item-progress bar, percent
    int material = 0;                    // theme of the current level, 1..3; 0 before the first build
    int currentKey = 0;                  // treasure-hunt keys held
    std::vector<LandData> landDatas;     // carried in the stored form, otherwise unused
    std::vector<std::string> listAdItem; // "type/id/adsSeen" per shop item being unlocked by ads
    int currentNewItemID = -1;           // colour the item-progress bar unlocks; -1 none

    bool operator==(const GameData&) const = default;
};

// The stored form, byte for byte.
std::string ToJson(const GameData& data);

// What was wrong with a stored record that ParseGameData read.
struct RecordProblem {
    enum class Kind {
        None,          // a sound record
        NotText,       // stored as another kind of value than text: the default record
        NotJson,       // the text does not parse: the default record
        NotAnObject,   // JSON but not an object: the default record
        WrongMembers,  // members of the wrong type keep their defaults; the rest loads
    };
    Kind kind = Kind::None;
    std::string what;  // for the log: "is not JSON", "has members of the wrong type (a, b)" ...; empty for None
};

// Reads a stored record: members in any order, unknown members ignored, missing ones at their
// defaults. Text that is not a JSON object gives the default record; a member of the wrong type
// (including an integer outside 32 bits) keeps its default. Either way *problem says what was
// wrong (Kind::None when the text was a sound record).
GameData ParseGameData(std::string_view text, RecordProblem* problem);

}  // namespace gulliver
