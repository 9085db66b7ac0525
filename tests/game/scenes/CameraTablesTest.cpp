// The cameras' framing tables in tuning.json: read entry by entry, blended between sizes, and a
// fault named with its entry.
#include <string>

#include <gtest/gtest.h>

#include "game/data/Tuning.h"
#include "game/play/CameraFraming.h"
#include "game/scenes/gameplay/CamerasBuilder.h"

namespace gulliver {
namespace {

// Runs FramingTable on the shipped tuning text or on a replacement given to Tuning::SetText, then
// checks the entries, the framing FramingAt takes from them, and the TuningError a broken table
// raises. Teardown resets the texts, so a replaced table does not reach the next test.
class CameraTables : public ::testing::Test {
protected:
    void TearDown() override { Tuning::ResetTexts(); }
};

TEST_F(CameraTables, TheShippedTablesCoverEverySizeInRisingOrder) {
    for (const char* camera : {"run", "race", "end"}) {
        const auto table = FramingTable(camera);
        // The order in the test's name rests on FramingTable itself, which throws where a size
        // does not rise. FramingAt holds the end framings outside the table, so the two bounds
        // below keep sizes from 0.65 to 13 within the blended span.
        ASSERT_GE(table.size(), 2u) << camera;
        EXPECT_LE(table.front().size, 0.65f) << camera;
        EXPECT_GE(table.back().size, 13.f) << camera;
    }
}

TEST_F(CameraTables, BetweenTwoSizesTheFramingBlendsAndBeyondTheEndsItHolds) {
    Tuning::SetText("play", R"({"cameras": {"run": [
        {"size": 1, "offset": [0, 10, -20], "look": [0, 1, 5]},
        {"size": 3, "offset": [0, 30, -10], "look": [0, 3, 15]}]}})");
    const auto table = FramingTable("run");
    struct Case {
        float size;
        glm::vec3 offset, look;
    };
    // At size 2.5 the blend is (2.5 - 1) / (3 - 1) = 0.75, so offset y is 10 + 0.75 * 20 = 25 and
    // z is -20 + 0.75 * 10 = -12.5.
    const Case cases[] = {
        {0.5f, {0, 10, -20}, {0, 1, 5}},
        {1, {0, 10, -20}, {0, 1, 5}},
        {2, {0, 20, -15}, {0, 2, 10}},
        {2.5f, {0, 25, -12.5f}, {0, 2.5f, 12.5f}},
        {9, {0, 30, -10}, {0, 3, 15}},
    };
    for (const Case& c : cases) {
        const CameraFraming f = FramingAt(table, c.size);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(f.offset[a], c.offset[a], 1e-4f) << c.size;
            EXPECT_NEAR(f.look[a], c.look[a], 1e-4f) << c.size;
        }
    }
}

TEST_F(CameraTables, FaultsNameTheEntry) {
    struct Case {
        const char* table;
        const char* message;
    };
    // Entries count from zero, so cameras.run.1 is the second one. The last case repeats a size:
    // equal neighbours are a fault too, not only falling ones.
    const Case cases[] = {
        {R"([])", "\"cameras.run\" is not a list of framings"},
        {R"({"size": 1})", "\"cameras.run\" is not a list of framings"},
        {R"([{"size": 1, "offset": [0, 1, 2], "look": [0, 0, 1]}, {"size": 2, "look": [0, 0, 1]}])",
         "has no value \"cameras.run.1.offset\""},
        {R"([{"size": 1, "offset": [0, 1], "look": [0, 0, 1]}])", "\"cameras.run.0.offset\" is not an array of three"},
        {R"([{"size": 2, "offset": [0, 1, 2], "look": [0, 0, 1]}, {"size": 2, "offset": [0, 1, 2], "look": [0, 0, 1]}])",
         "\"cameras.run.1.size\" does not rise"},
    };
    for (const Case& c : cases) {
        Tuning::SetText("play", std::string(R"({"cameras": {"run": )") + c.table + "}}");
        try {
            FramingTable("run");
            ADD_FAILURE() << c.table << ": no error";
        } catch (const TuningError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("tuning.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace gulliver
