// Whole runs through the simulator's code on small fixture levels: real physics, the real
// scene, the scripted finger or size schedule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

#include "app/sim/Sim.h"
#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/TempDir.h"
#include "game/data/DataUseInGame.h"
#include "game/data/GameData.h"
#include "game/levels/LevelFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/characters/BotController.h"
#include "game/characters/PlayerController.h"
#include "game/play/GameManager.h"

namespace gulliver::sim {
namespace {

// Finds fixtures beside this source file through __FILE__, so the tests do not depend on the
// working directory but do need the source tree at the path used when compiling.
std::string Fixture(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string();
}

// The fixture supplies the road, while the level number still matters: it decides the level saved
// after a win, and at level 3 it also brings a key. The 60 seconds bound a run that would not end
// by itself.
SimOptions Options(const std::string& fixture, int level = 2) {
    SimOptions o;
    o.levelFile = Fixture(fixture);
    o.level = level;
    o.levelGiven = true;
    o.maxSeconds = 60;
    return o;
}

// Compares the whole event text, so "chest" does not match "bot chest".
bool Has(const SimReport& r, std::string_view what) {
    return std::any_of(r.events.begin(), r.events.end(), [&](const SimEvent& e) { return e.what == what; });
}
// Returns the first match, or -1 when there is none. A difference of two such times means nothing
// if one is missing, so check with Has or a positive time first.
double TimeOf(const SimReport& r, std::string_view what) {
    for (const auto& e : r.events)
        if (e.what == what) return e.t;
    return -1;
}

// Uses EXPECT because ASSERT cannot leave a function that returns a value. After a failed run the
// caller gets a default report, and its own checks then fail as well instead of reading an empty
// optional.
SimReport Play(const SimOptions& o, const FrameHook& hook = {}) {
    SimOutcome out = RunSim(o, hook);
    EXPECT_EQ(out.exitCode, 0) << out.error;
    return out.report.value_or(SimReport{});
}

// Leaves size and drag empty, so the simulator's own default input has to start the run.
TEST(SimRun, TheDefaultDragRunsToTheChestAndWins) {
    const SimReport r = Play(Options("straight.json", 2));
    EXPECT_EQ(r.result, "win");
    EXPECT_EQ(r.kind, 1);
    EXPECT_FALSE(r.haveBot);
    ASSERT_TRUE(r.startTime && r.endTime);
    EXPECT_NEAR(*r.startTime, 0.5, 0.1);  // the one small drag at 0.5 s
    EXPECT_GT(*r.endTime, *r.startTime);
    EXPECT_TRUE(Has(r, "chest"));
    // The result shows two seconds after the end; the win is saved then.
    EXPECT_NEAR(TimeOf(r, "result") - *r.endTime, 2, 0.05);
    // A win saves the level after the one played: level 2 was played, so 3 is stored.
    EXPECT_EQ(r.userLevel, 3);
    EXPECT_GT(r.player.z, 30);
    EXPECT_LT(r.player.z, 42);
}

TEST(SimRun, ASizeChangeAtTimeZeroStartsTheRun) {
    // The player listens to the slider only from its first frame; the change must not be lost.
    SimOptions o = Options("straight.json", 2);
    // Time 0 falls on the very first frame, which is the edge this test is about. A start before
    // 0.05 s means within the first three frames at 60 frames a second.
    o.size = {{0, 5}};
    const SimReport r = Play(o);
    EXPECT_EQ(r.result, "win");
    ASSERT_TRUE(r.startTime);
    EXPECT_LT(*r.startTime, 0.05);
    EXPECT_NEAR(r.player.size, 5, 1e-3);
}

TEST(SimRun, ABigRunnerFallsFromTheBridge) {
    SimOptions o = Options("bridge.json", 4);
    // Size 8 is above the bridge's limit of 6 and is held to the end, so balance is lost and not
    // regained.
    o.size = {{0.5, 8}};
    const SimReport r = Play(o);
    EXPECT_EQ(r.result, "dead");
    // An ASSERT, because TimeOf would give -1 for a missing event and the subtraction below would
    // then compare nonsense.
    ASSERT_TRUE(Has(r, "bridge balance lost"));
    // Four seconds without shrinking, then the fall.
    EXPECT_NEAR(TimeOf(r, "dead") - TimeOf(r, "bridge balance lost"), 4, 0.1);
    EXPECT_EQ(r.userLevel, 4);  // a loss saves nothing
    EXPECT_NEAR(r.player.size, 8, 1e-3);
}

TEST(SimRun, ShrinkingInTimeCrossesTheBridge) {
    SimOptions o = Options("bridge.json", 4);
    // Balance cannot be lost before the growth at 0.5 s, and the shrink comes at 3.5 s. At most 3
    // of the 4 seconds allowed have passed by then, so the runner recovers although the loss was
    // reported.
    o.size = {{0.5, 8}, {3.5, 5}};
    const SimReport r = Play(o);
    EXPECT_EQ(r.result, "win");
    EXPECT_TRUE(Has(r, "bridge balance lost"));
    EXPECT_EQ(r.userLevel, 5);
}

// The race counts as lost when the bot reaches the chest first. The saved level stays at 2, the
// level played, because a loss does not advance it.
TEST(SimRun, ATinyRacerLosesToTheBot) {
    SimOptions o = Options("race.json");
    o.size = {{0.5, 0.65}};
    const SimReport r = Play(o);
    EXPECT_TRUE(r.haveBot);
    EXPECT_EQ(r.result, "lose");
    EXPECT_TRUE(Has(r, "bot chest"));
    EXPECT_GT(r.bot.z, r.player.z);
    EXPECT_EQ(r.userLevel, 2);
}

TEST(SimRun, GemsAndTheKeyReachTheSavedRecord) {
    SimOptions o = Options("coins.json", 3);  // level 3 places a key before the chest
    o.size = {{0.5, 6}};
    const SimReport r = Play(o);
    ASSERT_EQ(r.result, "win");
    const auto gems = std::count_if(r.events.begin(), r.events.end(), [](const SimEvent& e) { return e.what == "gem"; });
    EXPECT_EQ(gems, 5);
    EXPECT_TRUE(Has(r, "key"));
    // Each gem is worth 10, so the five on this road make 50. The balance equals exactly that
    // because the run starts from an empty record.
    EXPECT_EQ(r.userDiamond, 10 * gems);
    EXPECT_EQ(r.currentKey, 1);
    EXPECT_EQ(r.userLevel, 4);
}

TEST(SimRun, DragsAfterTheEndLeaveTheSlider) {
    SimOptions o = Options("straight.json");
    // Forty drags alternate between 60 and -60, one each half second from 0.5 s up to 0.5 + 0.5 *
    // 39 = 20 s. The change of sign means a drag that got through would move the slider whichever
    // end it rests at.
    for (int i = 0; i < 40; ++i) o.drag.push_back({0.5 + 0.5 * i, i % 2 ? -60.0 : 60.0});
    std::optional<float> atEnd;
    bool moved = false;
    const SimReport r = Play(o, [&](engine::Engine&, double) {
        GameManager* gm = GameManager::Instance.get();
        if (!gm || !gm->isEnd) return;
        // The first frame seen after the end fixes the reference value, and later frames are
        // compared with it.
        if (!atEnd) atEnd = gm->slider->value();
        moved |= gm->slider->value() != *atEnd;
    });
    ASSERT_TRUE(r.endTime);
    // The last drag is due at 20 s, so an earlier end leaves at least one to be ignored. Without
    // this check the test could pass with nothing left to ignore.
    ASSERT_LT(*r.endTime, 20.0);  // drags were still coming after the end
    // moved is also false if the hook saw no frame after the end, so the reference must exist for
    // the next check to mean something.
    EXPECT_TRUE(atEnd.has_value());
    EXPECT_FALSE(moved);
}

TEST(SimRun, TheRaceProgressDisplayFollowsBothRunners) {
    SimOptions o = Options("race.json");
    int checked = 0;
    const SimReport r = Play(o, [&](engine::Engine&, double t) {
        GameManager* gm = GameManager::Instance.get();
        // Skips frames before the start, the first two seconds and the frames after the end. The
        // display is compared only while the race is under way.
        if (!gm || !gm->isStart || t < 2 || gm->isEnd) return;
        // The share of road left is (chest - z) / chest. With the chest at 40 and a runner at 10
        // it is 0.75, so the icon sits a quarter of the fog width along, plus 13. The fog takes
        // the smaller share, that of the runner in front.
        const float c = gm->chestPos;
        const float p = (c - PlayerController::Instance->transform().position().z) / c;
        const float b = (c - gm->bot->transform().position().z) / c;
        // The display was written in the last physics step; the runners have moved since by at
        // most one step.
        EXPECT_NEAR(gm->imgFog->fillAmount(), std::clamp(std::min(p, b), 0.f, 1.f), 0.01f);
        // The icon tolerance is in layout units and the fog's is a fraction of the bar, which is
        // why 6 and 0.01 stand side by side.
        EXPECT_NEAR(gm->imgIconPlayer->rectTransform()->anchoredPosition.x, (1 - p) * gm->fogWidth + 13, 6);
        EXPECT_NEAR(gm->imgIconBot->rectTransform()->anchoredPosition.x, (1 - b) * gm->fogWidth + 13, 6);
        EXPECT_TRUE(gm->processRoad->activeSelf());
        EXPECT_TRUE(gm->imgIconBot->enabled());
        ++checked;
    });
    // The hook returns early on many frames, and a run where it did so each time would pass
    // unnoticed. More than 30 checked frames is over half a second at 60 a second.
    EXPECT_GT(checked, 30);
    EXPECT_GT(r.player.z, 0);
}

// With the bot inactive, the player's share alone drives the fog. The minimum over both runners
// used in the race would let an idle bot influence the bar.
TEST(SimRun, WithoutTheBotItsIconIsHiddenAndTheFogFollowsThePlayer) {
    int checked = 0;
    Play(Options("straight.json"), [&](engine::Engine&, double t) {
        GameManager* gm = GameManager::Instance.get();
        if (!gm || !gm->isStart || t < 2 || gm->isEnd) return;
        const float p = (gm->chestPos - PlayerController::Instance->transform().position().z) / gm->chestPos;
        EXPECT_FALSE(gm->imgIconBot->enabled());
        EXPECT_FALSE(gm->bot->gameObject().activeSelf());
        EXPECT_NEAR(gm->imgFog->fillAmount(), p, 0.01f);
        ++checked;
    });
    EXPECT_GT(checked, 30);
}

// Both runs happen in one process, so this also catches state left over from the first run.
// Comparing the JSON text covers the event times too, where a small drift in the physics would
// show.
TEST(SimRun, SameArgumentsAndSeedGiveTheSameReport) {
    SimOptions o = Options("race.json");
    o.size = {{0.5, 3}, {2, 5}};
    o.seed = 9;
    const std::string a = ReportJson(Play(o));
    const std::string b = ReportJson(Play(o));
    EXPECT_EQ(a, b);
}

// Both files end in exit 3 with no report, and the message must name the file. Exit 2 is kept for
// arguments refused before the run.
TEST(SimRun, AFileThatCannotBeBuiltExitsThree) {
    for (const std::string f : {"short.json", "missing.json"}) {
        SimOptions o = Options(f);
        const SimOutcome out = RunSim(o);
        EXPECT_EQ(out.exitCode, 3) << f;
        EXPECT_FALSE(out.report);
        EXPECT_NE(out.error.find(f), std::string::npos) << out.error;
    }
}

// Fills a report by hand, so the format is tested without a simulation. endTime is left unset on
// purpose: it has to appear as null, not be dropped.
TEST(SimRun, ReportCarriesEveryMember) {
    SimReport r;
    r.level = 4;
    r.file = "Level_4";
    r.result = "timeout";
    r.startTime = 0.5;
    r.events = {{0.5, 0.5, "start"}};
    const std::string j = ReportJson(r);
    for (const char* m : {"\"level\":4", "\"file\":\"Level_4\"", "\"kind\":", "\"haveBot\":false",
                          "\"result\":\"timeout\"", "\"startTime\":0.5", "\"endTime\":null", "\"player\":{\"z\"",
                          "\"bot\":{\"z\"", "\"record\":{\"userLevel\"", "\"userDiamond\"", "\"currentKey\"",
                          "\"events\":[{\"t\":0.5,\"rt\":0.5,\"what\":\"start\"}]"})
        EXPECT_NE(j.find(m), std::string::npos) << m << " in " << j;
}

// The size thresholds of the road, played on the real scene: each pair sits on either side.
TEST(SimRun, SizeThresholdsOnTheRoad) {
    // One row is one run. result may be null, which leaves the outcome of that run open and checks
    // the event alone.
    struct Case {
        const char* fixture;
        double size;
        const char* event;  // what the run shows exactly when the threshold is passed
        bool happens;
        const char* result;
    };
    // The limits lie on different sides: the bridge and the wall react above 6, so 6.0 itself does
    // nothing, while the holder reacts from 5.0 upward. Changing > to >= in the game would turn
    // one of these rows red.
    const Case cases[] = {
        {"bridge.json", 6.0, "bridge balance lost", false, "win"},
        {"bridge.json", 6.01, "bridge balance lost", true, "dead"},
        {"wall.json", 6.0, "wall broken", false, "timeout"},
        {"wall.json", 6.01, "wall broken", true, "win"},
        {"boost_wall.json", 2.5, "wall broken", true, "win"},  // 2.6, the start size, would not move the slider
        {"holder.json", 5.0, "small bot killed", true, "win"},
        {"holder.json", 4.99, "small bot killed", false, nullptr},
    };
    for (const auto& c : cases) {
        SimOptions o = Options(c.fixture);
        o.size = {{0.5, c.size}};
        // Shorter than the usual 60 s because an unbroken wall stops the runner, and that run goes
        // on until the time limit.
        o.maxSeconds = 25;
        const SimReport r = Play(o);
        EXPECT_EQ(Has(r, c.event), c.happens) << c.fixture << " at size " << c.size;
        if (c.result) {
            EXPECT_EQ(r.result, c.result) << c.fixture << " at size " << c.size;
        }
    }
}

// Plays one win and one fall, since both deactivate the two follow cameras and the slider, but the
// third camera and the chest animation come on only for a runner who is alive.
TEST(SimRun, TheEndFreezesTheCamerasAndShowsTheFinishAlive) {
    struct Case {
        const char* fixture;
        double size;
        bool alive;
    };
    for (const Case c : {Case{"straight.json", 3, true}, Case{"bridge.json", 8, false}}) {
        SimOptions o = Options(c.fixture);
        o.size = {{0.5, c.size}};
        bool checked = false;
        Play(o, [&](engine::Engine&, double) {
            GameManager* gm = GameManager::Instance.get();
            if (!gm || !gm->isEnd || checked) return;
            // Looks at the first frame after the end and no later one, so the values are those set
            // at the moment of ending.
            checked = true;
            for (auto* cam : {gm->cam_1.get(), gm->cam_2.get()}) {
                EXPECT_FALSE(cam->gameObject().activeSelf());
                EXPECT_EQ(cam->Follow(), nullptr);
                EXPECT_EQ(cam->LookAt(), nullptr);
            }
            EXPECT_EQ(gm->cam_3->gameObject().activeSelf(), c.alive) << c.fixture;
            // The view widens with the runner: size 3 gives 22 degrees and size 8 gives 42. It is
            // set after a fall too, although the camera is inactive then.
            EXPECT_NEAR(gm->cam_3->fieldOfView(), c.size * 4 + 10, 1e-3);
            EXPECT_EQ(gm->chestAnim->enabled(), c.alive);
            EXPECT_FALSE(gm->slider->gameObject().activeSelf());
            if (c.alive) {
                const glm::quat back = engine::Euler(0, 180, 0);
                // A rotation and its negated quaternion are the same turn, so the sign of the dot
                // product is dropped. A value near 1 means the player faces 180 degrees about the
                // vertical axis.
                EXPECT_GT(std::abs(glm::dot(PlayerController::Instance->transform().rotation(), back)), 0.9999f);
            }
        });
        EXPECT_TRUE(checked) << c.fixture;
    }
}

}  // namespace
}  // namespace gulliver::sim

namespace gulliver::sim {
namespace {

TEST(SimRun, AnErrorEscapingAFrameExitsThreeAndKeepsTheRecordAsItStands) {
    SimOptions o = Options("coins.json", 3);
    o.size = {{0.5, 6}};
    // A first run without the error finds out when the key is picked up. The second run uses the
    // same options apart from the data folder and relies on repeating that timing.
    const double keyAt = TimeOf(Play(o), "key");
    // TimeOf gives -1 when no key was picked up, and the throw below would then come before there
    // was anything to save.
    ASSERT_GT(keyAt, 0);
    const engine::TempDir dir("gv-sim-error");
    o.dataDir = dir.path().string();
    const SimOutcome out = RunSim(o, [keyAt](engine::Engine&, double t) {
        // Half a second after the key leaves the pickup already in the record, but the level is
        // not yet won.
        if (t > keyAt + 0.5) throw std::runtime_error("a template lost its collider");
    });
    EXPECT_EQ(out.exitCode, 3);
    EXPECT_FALSE(out.report);
    EXPECT_NE(out.error.find("a template lost its collider"), std::string::npos) << out.error;
    {
        // Opens the store afresh once RunSim has returned, so the key is read from the file and
        // not from memory the run left behind.
        auto saved = engine::PrefsStore::Open(engine::PrefsFile(dir.path()));
        RecordProblem problem;
        const GameData record = ParseGameData(saved->GetString(DataUseInGame::GAMEDATA, ""), &problem);
        EXPECT_EQ(record.currentKey, 1) << "the key picked up before the error is on disk";
    }
}

// A record whose balances and counters are already at the top: a gem, a key, a win and the
// item-progress bar leave them there instead of wrapping round.
TEST(SimRun, BalancesAndCountersStopAtTheTopOfTheirRange) {
    // The largest 32-bit signed int. One more step would overflow, which is undefined behaviour in
    // C++ and in practice often wraps to a negative number.
    constexpr int kTop = 2147483647;
    const engine::TempDir dir("gv-sim-top");
    {
        // The inner scope closes this store before the simulator opens the same file.
        auto store = engine::PrefsStore::Open(engine::PrefsFile(dir.path()));
        GameData d;
        // Starts 5 below the top, so a single gem worth 10 has to be cut off at the limit instead
        // of being added in full.
        d.userDiamond = kTop - 5;
        d.currentKey = kTop;
        d.newItemProgress = kTop;
        d.currentNewItemID = 1;
        store->SetString(DataUseInGame::GAMEDATA, ToJson(d));
    }
    SimOptions o = Options("coins.json", 3);
    o.size = {{0.5, 6}};
    o.dataDir = dir.path().string();
    int progress = -1;
    // Overwritten on each frame, so the value left at the end is that of the last frame. It is
    // taken here because the progress is checked through the game's live record.
    SimReport r = Play(o, [&](engine::Engine&, double) { progress = DataUseInGame::gameData.newItemProgress; });
    ASSERT_EQ(r.result, "win");
    EXPECT_TRUE(Has(r, "gem"));
    EXPECT_TRUE(Has(r, "key"));
    EXPECT_EQ(r.userDiamond, kTop);
    EXPECT_EQ(r.currentKey, kTop);
    EXPECT_EQ(progress, 0);  // a full bar, claimed: not one wrapped round to below zero

    // A second run for the level counter: winning the highest level number would save that number
    // plus one, so it must stay where it is. These options carry no data folder, so the full
    // balances above play no part.
    o = Options("straight.json", kTop);
    r = Play(o);
    ASSERT_EQ(r.result, "win");
    EXPECT_EQ(r.userLevel, kTop);
}

// A level file must be a regular file of bounded size: a FIFO would block the run and a device
// never end. Each is refused before the run, with exit 2.
TEST(SimRun, ALevelFileThatIsNoRegularFileOrTooLargeIsRefused) {
    const engine::TempDir dir("gv-sim-paths");
    const std::string fifo = (dir / "level.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.json").string();
    {
        // The stream closes with this scope, which writes out its buffer. Otherwise the file could
        // still be short when its size is checked.
        std::ofstream out(big);
        // The two brackets come on top of the limit: 65536 + 2 = 65538 bytes. The content is a
        // valid empty JSON array, so size is the sole reason to refuse it.
        out << "[" << std::string(kLevelMaxBytes, ' ') << "]";
    }
    const struct {
        std::string path;
        std::string says;
    } cases[] = {
        {fifo, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {dir.path().string(), "is a folder"},
        {big, "is 65538 bytes; a level file may have at most 65536"},
    };
    for (const auto& c : cases) {
        SimOptions o = Options("straight.json");
        o.levelFile = c.path;
        const SimOutcome out = RunSim(o);
        EXPECT_EQ(out.exitCode, 2) << c.path;
        // The message has to name the flag, the path and the reason in that order, so a refusal
        // for some other reason does not count.
        EXPECT_NE(out.error.find("--level-file " + c.path + " " + c.says), std::string::npos) << out.error;
    }
}

}  // namespace
}  // namespace gulliver::sim
