// gulliver-sim --assets DIR (also with --validate and --check): the level files and tuning come
// from that folder, and a folder that is not there is a bad command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/sim/Sim.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TempDir.h"

namespace gulliver::sim {
namespace {

struct SimRun {
    int code;
    std::string out, err;
};

// Runs the simulator in-process through SimMain and returns its exit code with both output texts.
// argv only borrows the strings' characters, so args has to outlive the call.
SimRun Sim(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"gulliver-sim"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    SimRun r{};
    r.code = SimMain(static_cast<int>(argv.size()), argv.data(), &r.out, &r.err);
    return r;
}

class SimAssets : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(engine::Resources::Root(), copy, std::filesystem::copy_options::recursive);
    }
    // A run with --assets leaves the process-wide root on its folder after SimMain returns;
    // without this reset the next test's SetUp would copy from there.
    void TearDown() override { engine::Resources::SetRoot({}); }

    engine::TempDir dir{"gv-sim-assets"};
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    const std::filesystem::path copy = dir / "assets";
};

TEST_F(SimAssets, TheLevelsComeFromTheFolderGiven) {
    // Runs before any --assets, while the root is still the one SetUp copied.
    const SimRun shipped = Sim({"--level", "5"});
    ASSERT_EQ(shipped.code, 0) << shipped.err;

    const SimRun fromCopy = Sim({"--level", "5", "--assets", copy.string()});
    EXPECT_EQ(fromCopy.code, 0) << fromCopy.err;
    EXPECT_EQ(fromCopy.out, shipped.out);
    EXPECT_EQ(engine::Resources::Root(), copy);

    // Equal output would also come from an ignored option; a level missing only in the copy shows
    // which folder is read.
    std::filesystem::remove(copy / "levels" / "Level_5.json");
    const SimRun missing = Sim({"--level", "5", "--assets", copy.string()});
    EXPECT_EQ(missing.code, 3);
    EXPECT_NE(missing.err.find("Level_5"), std::string::npos) << missing.err;
}

TEST_F(SimAssets, AFolderThatIsNotThereExitsTwoNamingIt) {
    const std::string nowhere = (dir / "nowhere").string();
    const SimRun r = Sim({"--level", "1", "--assets", nowhere});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "gulliver-sim: --assets " + nowhere + ": not a folder\n");
    EXPECT_EQ(r.out, "");

    const SimRun validate = Sim({"--validate", "--assets", nowhere});
    EXPECT_EQ(validate.code, 2);
    EXPECT_EQ(validate.err, "gulliver-sim --validate: --assets " + nowhere + ": not a folder\n");

    // This level file does exist, which leaves the assets folder as the reason for exit code 2.
    const std::string level = (copy / "levels" / "Level_1.json").string();
    const SimRun check = Sim({"--check", level, "--assets", nowhere});
    EXPECT_EQ(check.code, 2);
    EXPECT_EQ(check.err, "gulliver-sim --check: --assets " + nowhere + ": not a folder\n");
}

}  // namespace
}  // namespace gulliver::sim
