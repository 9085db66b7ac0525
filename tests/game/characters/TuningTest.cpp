// The characters' tuning file: the shipped one reads whole, a faulty one is named.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "game/scenes/Tuning.h"
#include "game/scenes/characters/CharacterTemplates.h"

namespace gulliver::testing {
namespace {

class CharacterTuningTest : public ::testing::Test {
protected:
    // An override cannot be withdrawn: put the shipped text back as one.
    void TearDown() override { Tuning::SetText("characters", Shipped()); }
    static const std::string& Shipped() {
        static const std::string text = [] {
            std::ifstream in(GV_ASSETS_DIR "/tuning_characters.json");
            std::stringstream ss;
            ss << in.rdbuf();
            return ss.str();
        }();
        return text;
    }
};

TEST_F(CharacterTuningTest, ShippedFileMatchesTheDefaults) {
    ASSERT_FALSE(Shipped().empty());
    const CharacterTuning shipped = LoadCharacterTuning();
    const CharacterTuning defaults;
    EXPECT_FLOAT_EQ(shipped.playerSpeed, defaults.playerSpeed);
    EXPECT_FLOAT_EQ(shipped.playerOffsetSpeed, defaults.playerOffsetSpeed);
    EXPECT_FLOAT_EQ(shipped.playerStartSize, defaults.playerStartSize);
    EXPECT_FLOAT_EQ(shipped.botSpeed, defaults.botSpeed);
    EXPECT_FLOAT_EQ(shipped.scaleValue, defaults.scaleValue);
    EXPECT_EQ(shipped.bigCarPushConstraints, defaults.bigCarPushConstraints);
    EXPECT_EQ(shipped.wallPiece, defaults.wallPiece);
}

struct FaultCase {
    const char* pointer;  // the value removed or replaced (a JSON pointer)
    const char* replacement;  // null: removed
    const char* named;    // what the message must name
};

TEST_F(CharacterTuningTest, FaultsNameTheValue) {
    const FaultCase cases[] = {
        {"/player/speed", nullptr, "player.speed"},
        {"/wall/piece", "[1, 2]", "wall.piece"},
        {"/smallBot/count", "2.5", "smallBot.count"},
        {"/bigCar/pushConstraints", "[\"FreezeEverything\"]", "FreezeEverything"},
    };
    for (const auto& c : cases) {
        auto j = nlohmann::json::parse(Shipped());
        const nlohmann::json::json_pointer ptr(c.pointer);
        if (c.replacement) {
            j[ptr] = nlohmann::json::parse(c.replacement);
        } else {
            j[ptr.parent_pointer()].erase(ptr.back());
        }
        Tuning::SetText("characters", j.dump());
        try {
            MakeCharacterTemplates(LoadCharacterTuning());
            ADD_FAILURE() << c.pointer << ": no error";
        } catch (const TuningError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace gulliver::testing
