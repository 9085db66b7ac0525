// Level files within the reader's limits whose pieces would make unbounded work: pieces laid
// over each other are refused with the file, the entry and the reason, by the reader of every
// program; a runner thrown out of the world ends its run as a fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/Sim.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TempDir.h"
#include "game/authoring/LevelDesign.h"
#include "game/characters/BotController.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataUseInGame.h"
#include "game/levels/LevelFile.h"
#include "game/levels/ReadData.h"
#include "game/levels/RoadLayout.h"
#include "game/play/GameManager.h"
#include "game/play/RunLog.h"

namespace gulliver::sim {
namespace {

// Level_2 as shipped (43 tiles, walls at 35, 77, 119, 161 and 197, the chest at 233) with some
// entries replaced.
std::string Level2With(const std::function<void(nlohmann::json&)>& change) {
    const auto text = engine::Resources::LoadText("Level_2");
    EXPECT_TRUE(text);
    nlohmann::json j = nlohmann::json::parse(text.value_or("[]"));
    change(j);
    return j.dump();
}
void Set(nlohmann::json& j, LevelEntry e, std::vector<int> values) { j[static_cast<size_t>(e)]["obstruct"] = values; }

struct Hostile {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* refusal;  // after "Level file NAME "
};

const std::vector<Hostile>& Cases() {
    static const std::vector<Hostile> cases = {
        {"250 walls at one z",
         [](nlohmann::json& j) { Set(j, LevelEntry::Walls, std::vector<int>(250, 100)); },
         "entry 1 (walls): the wall at 100 would overlap the wall at 100 in entry 1 (walls)"},
        {"250 walls and 250 big cars at one z",
         [](nlohmann::json& j) {
             Set(j, LevelEntry::Walls, std::vector<int>(250, 100));
             Set(j, LevelEntry::BigCars, std::vector<int>(250, 100));
         },
         "entry 1 (walls): the wall at 100 would overlap the wall at 100 in entry 1 (walls)"},
        {"a big car on a shipped wall",
         [](nlohmann::json& j) { Set(j, LevelEntry::BigCars, {110}); },
         "entry 2 (big cars): the big car at 110 (110 .. 124) would overlap the wall at 119 in entry 1 (walls)"},
        {"jump zones stacked at one z",
         [](nlohmann::json& j) { Set(j, LevelEntry::JumpZones, std::vector<int>(20, 100)); },
         "entry 6 (jump zones): the jump zone at 100 (100 .. 103) would overlap the jump zone at 100 (100 .. 103) in entry 6 (jump zones)"},
        {"jump zones one apart",
         [](nlohmann::json& j) { Set(j, LevelEntry::JumpZones, {100, 101, 102}); },
         "entry 6 (jump zones): the jump zone at 101 (101 .. 104) would overlap the jump zone at 100 (100 .. 103) in entry 6 (jump zones)"},
        {"coin groups on one another",
         [](nlohmann::json& j) {
             Set(j, LevelEntry::Kind, {kCoinLevel});
             Set(j, LevelEntry::CoinGroups, {1, 50, 2, 55});
         },
         "entry 11 (coin groups): the rising coins at 55 would overlap the coin row at 50 in entry 11 (coin groups)"},
    };
    return cases;
}

TEST(HostileLevels, OverlappingPiecesAreRefusedByTheReaderWithTheEntryAndTheReason) {
    const PieceCheck check = OverlapCheck(FootprintsFromTuning());
    for (const Hostile& c : Cases()) {
        const LevelFile f = ParseLevelFile("Level_2", Level2With(c.change), check);
        EXPECT_EQ(f.error, std::string("Level file Level_2 ") + c.refusal) << c.what;
        EXPECT_TRUE(f.list.empty()) << c.what;
        // The form alone is sound: only the pieces' check refuses it.
        EXPECT_TRUE(ParseLevelFile("Level_2", Level2With(c.change)).ok()) << c.what;
    }
}

TEST(HostileLevels, TheSimulatorRefusesThem) {
    engine::TempDir dir("gv-hostile");
    for (const Hostile& c : Cases()) {
        const std::string path = (dir.path() / "level.json").string();
        std::ofstream(path) << Level2With(c.change);
        SimOptions o;
        o.levelFile = path;
        o.level = 2;
        o.levelGiven = true;
        const SimOutcome out = RunSim(o);
        EXPECT_EQ(out.exitCode, 3) << c.what;
        EXPECT_EQ(out.error, "Level file " + path + " " + c.refusal) << c.what;
    }
}

// The game reads its levels through the play scene's loader: the scene gives it the check, and a
// refused file of the level plays Level_1 meanwhile, with the reason in the log.
TEST(HostileLevels, ThePlaySceneLoaderRefusesThemAndPlaysLevelOneInstead) {
    const std::string stacked = Level2With(Cases()[0].change);
    PieceCheck inScene;
    SimOptions o;
    o.level = 2;
    o.maxSeconds = 1;
    ASSERT_EQ(RunSim(o, [&](engine::Engine&, double) {
                  if (!inScene && ReadData::Instance) inScene = ReadData::Instance->pieces;
              }).exitCode,
              0);
    ASSERT_TRUE(inScene) << "the play scene gives its loader the check";
    EXPECT_EQ(ParseLevelFile("Level_2", stacked, inScene).error, std::string("Level file Level_2 ") + Cases()[0].refusal);

    engine::TempDir assets("gv-hostile-assets");
    std::filesystem::create_directories(assets.path() / "levels");
    for (int n = 1; n <= 5; ++n)
        std::ofstream(assets.path() / "levels" / (LevelFileName(n) + ".json"))
            << (n == 2 ? stacked : engine::Resources::LoadText(LevelFileName(n)).value_or(""));
    const std::filesystem::path shipped = engine::Resources::Root();  // a copy: SetRoot replaces it
    engine::Resources::SetRoot(assets.path());
    {
        engine::Engine e;
        auto* loader = engine::NewObject("ReadData")->AddComponent<ReadData>();
        loader->pieces = inScene;
        DataUseInGame::gameData.userLevel = 2;
        loader->ReloadData();
        EXPECT_TRUE(loader->ok);
        EXPECT_EQ(loader->playedFile, 1);
        EXPECT_EQ(loader->error, std::string("Level file Level_2 ") + Cases()[0].refusal + "; level 2 plays Level_1 instead");
    }
    engine::Resources::SetRoot(shipped);
}

// The runner lifted out of the world in the middle of Level_2's run: it ends there as a fall,
// not minutes later when it comes down (or lands on the road and runs on).
TEST(HostileLevels, ARunnerFarOutsideTheWorldEndsTheRunAsAFall) {
    const struct {
        const char* what;
        glm::vec3 offset;  // from where the runner is at 5 s; z counts from the road's end when past is set
        bool past;
    } cases[] = {
        {"high above the road", {0, 400, 0}, false},
        {"far past the road's end, up in the air", {0, 60, 150}, true},
    };
    for (const auto& c : cases) {
        SimOptions o;
        o.level = 2;
        o.solution = true;
        o.maxSeconds = 60;
        bool lifted = false;
        const SimOutcome out = RunSim(o, [&](engine::Engine&, double t) {
            PlayerController* p = PlayerController::Instance.get();
            GameManager* gm = GameManager::Instance.get();
            if (lifted || t < 5 || !p || !gm) return;
            lifted = true;
            glm::vec3 at = p->transform().position() + c.offset;
            if (c.past) at.z = gm->initRoadPos + c.offset.z;
            p->transform().position(at);
        });
        ASSERT_EQ(out.exitCode, 0) << out.error;
        const SimReport& r = *out.report;
        EXPECT_TRUE(lifted);
        EXPECT_EQ(r.result, "dead") << c.what;
        ASSERT_TRUE(r.endTime) << c.what;
        EXPECT_LT(*r.endTime, 5.1) << c.what << ": the run ends as it leaves the world";
        const auto fall = std::find_if(r.events.begin(), r.events.end(), [](const SimEvent& e) { return e.what == RunLog::kFall; });
        ASSERT_NE(fall, r.events.end()) << c.what;
        EXPECT_EQ(fall->t, *r.endTime) << c.what;
    }
}

}  // namespace
}  // namespace gulliver::sim
