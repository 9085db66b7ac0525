/*
 * Checks that tuning values are read by a dotted path whose first part picks a file and whose rest
 * leads through that file's JSON, as "play.slider.maxValue" does. Two tests put their own text in
 * place of the "play" file; the last reads the shipped ones.
 */
#include <gtest/gtest.h>

#include "game/data/Tuning.h"

namespace gulliver {
namespace {

class TuningTest : public ::testing::Test {
protected:
    // The replaced texts are static state and would reach later tests; TearDown runs even when an
    // assertion has failed.
    void TearDown() override { Tuning::ResetTexts(); }
};

TEST_F(TuningTest, ReadsValuesByDottedPath) {
    Tuning::SetText("play", R"({"slider": {"maxValue": 9.5, "steps": 3, "on": true}, "offset": [1, 2, 3]})");
    EXPECT_FLOAT_EQ(Tuning::Float("play.slider.maxValue"), 9.5f);
    EXPECT_EQ(Tuning::Int("play.slider.steps"), 3);
    EXPECT_TRUE(Tuning::Bool("play.slider.on"));
    EXPECT_EQ(Tuning::Vec3("play.offset"), glm::vec3(1, 2, 3));
}

TEST_F(TuningTest, FaultsNameTheFileAndTheValue) {
    Tuning::SetText("play", R"({"slider": {"maxValue": "high"}, "offset": [1, 2]})");
    struct Case {
        const char* path;
        const char* mentions;
    };
    const Case cases[] = {
        {"play.slider.minValue", "tuning.json has no value \"slider.minValue\""},
        {"play.slider.maxValue", "is not a number"},
        {"play.offset", "not an array of three numbers"},
        {"nowhere.x", "unknown file"},
    };
    for (const auto& c : cases) {
        try {
            // The two-number offset is a fault only when three are asked for, hence Vec3 for this
            // path.
            if (std::string(c.path) == "play.offset") Tuning::Vec3(c.path);
            else Tuning::Float(c.path);
            ADD_FAILURE() << c.path << " did not throw";
        } catch (const TuningError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    // The broken text is accepted here; the error is expected at the first read.
    Tuning::SetText("play", "{ not json");
    EXPECT_THROW(Tuning::Float("play.x"), TuningError);
}

TEST_F(TuningTest, ShippedFilesHoldWhatTheSceneReads) {
    Tuning::ResetTexts();
    EXPECT_GT(Tuning::Float("play.slider.maxValue"), Tuning::Float("play.slider.minValue"));
    EXPECT_GT(Tuning::Float("play.touchRange"), 0);
    EXPECT_EQ(Tuning::Vec3("play.start.bot").x, -13);
}

}  // namespace
}  // namespace gulliver
