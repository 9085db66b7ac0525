// The characters' tuning file: the shipped one reads whole, a faulty one is named.
#include <gtest/gtest.h>

#include "engine/platform/Resources.h"
#include "game/data/Tuning.h"
#include "game/scenes/characters/CharacterTemplates.h"

namespace gulliver::testing {
namespace {

class CharacterTuningTest : public ::testing::Test {
protected:
    // An override cannot be withdrawn: put the shipped text back as one.
    void TearDown() override { Tuning::SetText("characters", Shipped()); }
    static const std::string& Shipped() {
        static const std::string text = engine::Resources::LoadText("tuning_characters").value_or(std::string());
        return text;
    }
};

// The file is the one source: every value in it is read, and without any one of them the
// characters cannot be made (no default stands in for it).
TEST_F(CharacterTuningTest, EveryValueOfTheFileIsRequired) {
    ASSERT_FALSE(Shipped().empty());
    const auto shipped = nlohmann::json::parse(Shipped());
    int values = 0;
    for (const auto& [group, entries] : shipped.items())
        for (const auto& [name, value] : entries.items()) {
            ++values;
            auto j = shipped;
            j[group].erase(name);
            Tuning::SetText("characters", j.dump());
            const std::string path = group + "." + name;
            try {
                MakeCharacterTemplates(LoadCharacterTuning());
                ADD_FAILURE() << path << ": read without it";
            } catch (const TuningError& e) {
                EXPECT_NE(std::string(e.what()).find("tuning_characters.json"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            }
        }
    EXPECT_GT(values, 30) << "the file holds the characters' values";
}

TEST_F(CharacterTuningTest, TheShippedValuesArriveWhereTheyAreUsed) {
    const CharacterTuning t = LoadCharacterTuning();
    const auto j = nlohmann::json::parse(Shipped());
    EXPECT_FLOAT_EQ(t.playerSpeed, j["player"]["speed"].get<float>());
    EXPECT_FLOAT_EQ(t.botSpeed, j["bot"]["speed"].get<float>());
    EXPECT_EQ(t.wallRows, j["wall"]["rows"].get<int>());
    EXPECT_EQ(t.bigCarBody, glm::vec3(j["bigCar"]["body"][0].get<float>(), j["bigCar"]["body"][1].get<float>(),
                                      j["bigCar"]["body"][2].get<float>()));
    EXPECT_EQ(t.bigCarPushConstraints, j["bigCar"]["pushConstraints"].get<std::vector<std::string>>());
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
