// Walls, cars, small bots, water and keys against the player, through real contacts.
#include <set>

#include "game/characters/Bot.h"
#include "game/characters/BotHolder.h"
#include "game/characters/FallingOff.h"
#include "game/characters/RunnerStates.h"
#include "game/art/ModelKit.h"
#include "game/characters/CarController.h"
#include "game/characters/Layers.h"
#include "game/characters/MiniCar.h"
#include "game/characters/OutOfPlay.h"
#include "game/characters/WallBreak.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/WaterController.h"
#include "tests/game/characters/CharacterFixture.h"

namespace gulliver::testing {
namespace {

// Drives the player, and in one test the bot, through real physics contacts with obstacles and
// checks what gives way and what holds. A test lays road, places an obstacle from the shared
// templates, starts the run with a slider drag, then forces a size and steps time before reading
// flags, positions and logged events. The order matters: the drag itself sets the size from the
// slider, so a size forced before StartRun would be overwritten. Table rows sit on both sides of a
// size limit, so they also pin whether the limit itself counts.
class ObstacleFixture : public CharacterFixture {
protected:
    CharacterTemplates templates;
    // This override hides the base SetUp, so it must call it: without that call the manager,
    // slider and player would stay null pointers.
    void SetUp() override {
        CharacterFixture::SetUp();
        templates = MakeCharacterTemplates(tuning);
    }
    void Road() { Slab(-10, 200); }
    // Runs into whatever stands ahead at the given size (the boost taken first when asked).
    void RunAt(float size, bool boost, double seconds) {
        // The boost volume stands at z = 2, well short of the obstacles, so the boost is already
        // running when the player meets them.
        if (boost) Trigger(2, "SpeedBoost");
        StartRun();
        // Forced after StartRun because the drag in there rescales the player to about its
        // starting size.
        SetSize(player, size);
        Run(seconds);
    }
};

// One row of a limit table, shared by several suites. What giving way means is up to the test that
// reads it: a broken wall, a shoved car, a dead bot or a switched floor.
struct ThresholdCase {
    float size;
    bool boost;
    bool gives;  // the obstacle gives way
};
// Test names may hold only letters, digits and underscores and must differ within a suite, so the
// size is written in hundredths: 6.01 with no boost becomes size601. Sizes less than 0.01 apart
// could collide, and the suffix keeps equal sizes with and without the boost distinct.
std::string Name(const ::testing::TestParamInfo<ThresholdCase>& i) {
    std::string s = std::to_string(static_cast<int>(i.param.size * 100)) + (i.param.boost ? "_boost" : "");
    return "size" + s;
}

class WallTest : public ObstacleFixture, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(WallTest, BreaksAboveSixOrUnderTheBoost) {
    Road();
    auto* wall = Place(templates.laid[ObstacleKind::Wall], {0, 0, 12})->GetComponent<WallBreak>();
    ASSERT_TRUE(wall);
    RunAt(GetParam().size, GetParam().boost, 4);
    EXPECT_EQ(!wall->box->enabled(), GetParam().gives);
    for (auto& piece : wall->boxRigid) EXPECT_EQ(!piece->isKinematic(), GetParam().gives);
    EXPECT_EQ(CountEvents("wall broken"), GetParam().gives ? 1 : 0);
    if (GetParam().gives) {
        EXPECT_GT(player->transform().position().z, 14);
    } else {
        EXPECT_LT(player->transform().position().z, 12);  // stopped at the wall's face
    }
}

// Size 6 exactly must hold and 6.01 must break, so the limit is strict. The 2.6 row is far below
// it and passes on the boost alone.
INSTANTIATE_TEST_SUITE_P(Table, WallTest,
                         ::testing::Values(ThresholdCase{6.f, false, false}, ThresholdCase{6.01f, false, true},
                                           ThresholdCase{2.6f, true, true}),
                         Name);

TEST_F(ObstacleFixture, AThrownCarBreaksAWall) {
    Road();
    auto* wall = Place(templates.laid[ObstacleKind::Wall], {0, 0, 40})->GetComponent<WallBreak>();
    auto* car = Place(templates.laid[ObstacleKind::MiniCar], {0, 8, 39})->GetComponent<MiniCar>();
    ASSERT_TRUE(wall && car);
    car->rg->isKinematic(false);  // falling onto the wall
    Run(2);
    EXPECT_FALSE(wall->box->enabled());
}

// Pieces of a broken wall that fall off the road leave the simulation once well below it; the
// ones heaped on the road stay in play.
class FallenPiecesTest : public ObstacleFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(FallenPiecesTest, LeaveTheSimulationOnlyWellBelowTheRoad) {
    const bool onRoad = GetParam();
    if (onRoad) Road();
    auto* wall = Place(templates.laid[ObstacleKind::Wall], {0, 0, 40})->GetComponent<WallBreak>();
    engine::GameObject* car = Place(templates.laid[ObstacleKind::MiniCar], {0, 8, 39});
    car->GetComponent<MiniCar>()->rg->isKinematic(false);  // falling onto the wall
    Run(2);
    ASSERT_FALSE(wall->box->enabled());
    const int before = host.physics().simulatedObjectCount();
    Run(6);
    for (auto& piece : wall->boxRigid) {
        const engine::GameObject& go = piece->gameObject();
        EXPECT_EQ(go.activeSelf(), onRoad) << go.transform().position().y;
        if (go.activeSelf()) {
            EXPECT_GT(go.transform().position().y, -OutOfPlay::kDepth);
        }
    }
    if (onRoad) EXPECT_EQ(host.physics().simulatedObjectCount(), before);
    else EXPECT_LE(host.physics().simulatedObjectCount(), before - static_cast<int>(wall->boxRigid.size()));
}

INSTANTIATE_TEST_SUITE_P(Table, FallenPiecesTest, ::testing::Values(true, false),
                         [](const auto& i) { return std::string(i.param ? "heapedOnTheRoad" : "fallenOffIt"); });

// A wall broken by a car falling on it leaves its pieces heaped on the lane.
struct HeapCase {
    bool bot;
    float size;
};

class LoosePiecesTest : public ObstacleFixture, public ::testing::WithParamInterface<HeapCase> {};

TEST_P(LoosePiecesTest, NeverHoldARunnerForGood) {
    const float x = GetParam().bot ? -13.f : 0.f;
    if (GetParam().bot) AddBot();
    Slab(-10, 200, "Ground", x);
    if (GetParam().bot) Slab(-10, 200);
    auto* wall = Place(templates.laid[ObstacleKind::Wall], {x, 0, 20})->GetComponent<WallBreak>();
    engine::GameObject* car = Place(templates.laid[ObstacleKind::MiniCar], {x, 8, 19});
    car->GetComponent<MiniCar>()->rg->isKinematic(false);
    Run(1.5);
    ASSERT_FALSE(wall->box->enabled());
    for (auto& piece : wall->boxRigid) EXPECT_EQ(piece->gameObject().layer(), layers::Debris);
    car->SetActive(false);  // a car that was never thrown: solid, and not what this is about
    engine::Component* runner = GetParam().bot ? static_cast<engine::Component*>(bot) : player;
    StartRun();
    SetSize(runner, GetParam().size);
    Run(8);
    EXPECT_GT(runner->transform().position().z, 20 + tuning.wallPiece.z + 5);
    EXPECT_LT(runner->transform().position().y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, LoosePiecesTest,
                         ::testing::Values(HeapCase{false, 1.f}, HeapCase{false, 2.6f}, HeapCase{true, 0.4f},
                                           HeapCase{true, 2.6f}),
                         [](const auto& i) {
                             // Sizes are written in tenths to keep the point out of the name: the
                             // bot at 0.4 is bot4, the player at 1 is player10.
                             return std::string(i.param.bot ? "bot" : "player") +
                                    std::to_string(static_cast<int>(i.param.size * 10));
                         });

class CarFrontTest : public ObstacleFixture, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(CarFrontTest, ShovedAboveSeven) {
    Road();
    auto* car = Place(templates.laid[ObstacleKind::BigCar], {0, 0, 14})->GetComponentInChildren<CarController>();
    ASSERT_TRUE(car);
    const float carZ = car->carRigid->transform().position().z;
    if (GetParam().boost) Trigger(2, "SpeedBoost");
    StartRun();
    SetSize(player, GetParam().size);
    float top = 0;  // the push's upward part shows as a hop
    for (int i = 0; i < 125; ++i) {
        Run(kFrame);
        top = std::max(top, car->carRigid->transform().position().y);
    }
    EXPECT_EQ(CountEvents("car pushed"), 1);  // any contact with the front asks for the push
    EXPECT_EQ(!car->carRigid->isKinematic(), GetParam().gives);
    // A small runner's car gives a step at most each time its feet land on the front again.
    if (GetParam().gives) {
        EXPECT_GT(car->carRigid->transform().position().z, carZ + 3);
        EXPECT_GT(top, 1.5f);
        // Flung from under the runner, it neither lifts it nor, come down ahead, holds it.
        EXPECT_EQ(car->gameObject().layer(), layers::Debris);
        EXPECT_EQ(car->carRigid->gameObject().layer(), layers::Debris);
    } else {
        EXPECT_NEAR(car->carRigid->transform().position().z, carZ, 1.5f);
        EXPECT_LT(top, 0.5f);
        EXPECT_EQ(car->gameObject().layer(), layers::Default);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CarFrontTest,
                         ::testing::Values(ThresholdCase{7.f, false, false}, ThresholdCase{7.01f, false, true},
                                           ThresholdCase{9.f, false, true}, ThresholdCase{11.7f, false, true}),
                         Name);

class CarCrossingTest : public ObstacleFixture, public ::testing::WithParamInterface<float> {};

TEST_P(CarCrossingTest, RunsOverTheCarAndBackDownToTheRoad) {
    Road();
    Place(templates.laid[ObstacleKind::BigCar], {0, 0, 14});
    RunAt(GetParam(), false, 6);
    EXPECT_GT(player->transform().position().z, 14 + tuning.bigCarRampLength + tuning.bigCarBody.z);
    EXPECT_LT(player->transform().position().y, 0.5f);  // not climbing on into the sky
    EXPECT_TRUE(player->isGround);
    EXPECT_FALSE(player->isOnStair);
}

INSTANTIATE_TEST_SUITE_P(Table, CarCrossingTest, ::testing::Values(2.6f, 6.5f, 7.f));

class MiniCarTest : public ObstacleFixture, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(MiniCarTest, ThrownAboveSix) {
    Road();
    auto* car = Place(templates.laid[ObstacleKind::MiniCar], {0, 0, 12})->GetComponent<MiniCar>();
    ASSERT_TRUE(car);
    RunAt(GetParam().size, false, 3);
    EXPECT_EQ(!car->rg->isKinematic(), GetParam().gives);
    EXPECT_EQ(HasEvent("car thrown"), GetParam().gives);
    if (GetParam().gives) {
        EXPECT_GT(car->transform().position().y, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MiniCarTest,
                         ::testing::Values(ThresholdCase{6.f, false, false}, ThresholdCase{6.01f, false, true}),
                         Name);

TEST_F(ObstacleFixture, MiniCarThrowWaitsOutTheGrowAnimationThenStartsOnTheNextStep) {
    Road();
    auto* car = Place(templates.laid[ObstacleKind::MiniCar], {0, 0, 12})->GetComponent<MiniCar>();
    ASSERT_TRUE(car);
    StartRun();
    SetSize(player, 6.5f);
    // Touching the car while a grow animation runs: the beginning contact is ignored.
    ASSERT_GT(RunUntil([&] { return player->transform().position().z > 12 - 3.4f; }, 4), 0);
    player->isChangeState = true;
    const double touched = RunUntil([&] { return player->isThrow; }, 1);
    ASSERT_GT(touched, 0);
    EXPECT_TRUE(car->isAnimPlay == false);
    EXPECT_FALSE(player->run);
    EXPECT_GT(RunUntil([&] { return !car->rg->isKinematic(); }, 1), touched + 0.5);
    Run(0.3);
    EXPECT_TRUE(player->run);  // back to running 0.6 s after the throw began
}

TEST_F(ObstacleFixture, AMiniCarIsThrownOncePerContact) {
    // A small runner held by the car grows big against it: the contact lasts many steps.
    Road();
    auto* car = Place(templates.laid[ObstacleKind::MiniCar], {0, 0, 12})->GetComponent<MiniCar>();
    StartRun();
    slider->value(SliderValueForSize(tuning, 1));
    ASSERT_GT(RunUntil([&] { return player->transform().position().z > 12 - 1; }, 4), 0);
    Run(1);  // blocked at the car's back
    slider->value(SliderValueForSize(tuning, 10));
    float rise = 0, playerTop = 0;
    for (int i = 0; i < 200; ++i) {
        Run(kFrame);
        rise = std::max(rise, car->rg->velocity().y);
        playerTop = std::max(playerTop, player->transform().position().y);
    }
    // One push of 1000 for a step on 1 kg gives 20; one push per step of the contact gave hundreds.
    EXPECT_GT(rise, 15);
    EXPECT_LT(rise, 21);
    EXPECT_EQ(CountEvents("car thrown"), 1);
    EXPECT_EQ(car->gameObject().layer(), layers::Debris);  // flung over the runner, not through it
    EXPECT_LT(playerTop, 8);
    EXPECT_LT(player->transform().position().y, 0.5f);  // back on the road, running on
    EXPECT_GT(player->transform().position().z, 12 + tuning.miniCar.z);
}

TEST_F(ObstacleFixture, BoostedPlayerKeepsRunningThroughAMiniCar) {
    Road();
    Place(templates.laid[ObstacleKind::MiniCar], {0, 0, 12});
    RunAt(6.5f, true, 3.5);
    EXPECT_TRUE(player->run);
    EXPECT_GT(player->transform().position().z, 12 + tuning.miniCar.z + 1);
}

class SmallBotTest : public ObstacleFixture, public ::testing::WithParamInterface<ThresholdCase> {};

// Here size 5 itself already kills, unlike the strict limits of the wall and the cars.
TEST_P(SmallBotTest, DiesUnderSizeFiveOrTheBoost) {
    Road();
    auto* small = Place(templates.smallBot, {0, 0, 12})->GetComponent<Bot>();
    ASSERT_TRUE(small);
    RunAt(GetParam().size, GetParam().boost, 2.5);
    EXPECT_EQ(!small->gameObject().activeSelf(), GetParam().gives);
    EXPECT_EQ(!small->box->enabled(), GetParam().gives);
    EXPECT_EQ(CountEvents("small bot killed"), GetParam().gives ? 1 : 0);
    // The killed bot's object is inactive, so the search is told to look at inactive objects too.
    // A bot that survives must have no particle system at all.
    auto* puff = small->gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    EXPECT_EQ(puff != nullptr, GetParam().gives);
    if (puff) {
        EXPECT_TRUE(puff->isPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SmallBotTest,
                         ::testing::Values(ThresholdCase{5.f, false, true}, ThresholdCase{4.99f, false, false},
                                           ThresholdCase{4.99f, true, true}),
                         Name);

TEST_F(ObstacleFixture, CrowdLungesWhenThePlayerComesIn) {
    Road();
    auto* holder = Place(templates.laid[ObstacleKind::BotHolder], {0, 0, 20})->GetComponent<BotHolder>();
    ASSERT_TRUE(holder);
    ASSERT_EQ(static_cast<int>(holder->listBot.size()), tuning.smallBotCount);
    Run(0.5);
    for (auto& b : holder->listBot) EXPECT_NEAR(b->rigid->velocity().z, 0, 0.05);
    StartRun();
    ASSERT_GT(RunUntil([&] { return holder->listBot[0]->rigid->velocity().z < -0.5f; }, 4), 0);
    for (auto& b : holder->listBot) EXPECT_LT(b->rigid->velocity().z, 0);
}

// A runner under 5 shoves the crowd aside instead of killing it: the small bots pushed off the
// road fall as fallen things do (no shadow under them, the falling pose) and leave the
// simulation further down; those left on the road keep standing on it, shadow and all.
TEST_F(ObstacleFixture, SmallBotsPushedOffTheRoadFallAndAreGone) {
    Road();
    auto* holder = Place(templates.laid[ObstacleKind::BotHolder], {0, 0, 20})->GetComponent<BotHolder>();
    ASSERT_TRUE(holder);
    auto shadowOn = [](const Bot& b) {
        const engine::GameObject* s = art::ChildNamed(b.gameObject(), "ModelShadow");
        return s && s->activeSelf();
    };
    std::set<const Bot*> fell;
    int wrong = 0;
    auto look = [&] {
        for (auto& b : holder->listBot) {
            const float y = b->transform().position().y;
            if (y > -0.1f && !shadowOn(*b)) ++wrong;  // on the road
            if (y < -1.f) {                           // well under the road's top
                fell.insert(b.get());
                if (shadowOn(*b) || Target(b->anim.get(), 0) != anim_states::Fall ||
                    Target(b->anim.get(), 1) != anim_states::Fall)
                    ++wrong;
            }
        }
    };
    RunAt(4.5f, false, 0);
    for (int i = 0; i < 550; ++i) {  // 11 s: the crowd met, some of it shoved off, 100 units of fall
        Run(kFrame);
        look();
    }
    ASSERT_EQ(CountEvents("small bot killed"), 0);
    ASSERT_FALSE(fell.empty()) << "the runner pushed some of the crowd off the road";
    EXPECT_EQ(wrong, 0) << "frames of a small bot with a shadow in mid-air, running, or without one on the road";
    int gone = 0;
    for (auto& b : holder->listBot) {
        const float y = b->transform().position().y;
        SCOPED_TRACE(::testing::Message() << "small bot at y = " << y);
        EXPECT_EQ(b->gameObject().activeSelf(), y >= -OutOfPlay::kDepth) << "fallen this far, it leaves the simulation";
        EXPECT_GT(y, -OutOfPlay::kDepth - 5) << "and no farther";
        gone += !b->gameObject().activeSelf();
    }
    EXPECT_GT(gone, 0);
}

class WaterTest : public ObstacleFixture, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(WaterTest, BigPlayerSwitchesTheFloor) {
    // Laid as the builder lays a section for tile z: at z + 12, turned (90, 0, 0).
    Slab(-10, 10);
    Slab(40, 200);
    engine::GameObject* go = Place(templates.water, {0, 0, 10 + 12});
    auto* water = go->GetComponentInChildren<WaterController>();
    ASSERT_TRUE(water);
    // Kept short so that the flags are read while the player is in the water: a wader's effect
    // goes off again on the far side.
    RunAt(GetParam().size, false, 1.5);
    // The two boxes are alternatives, with one enabled at a time. The second is the floor that
    // carries a player above size 5.
    EXPECT_EQ(water->box1->enabled(), !GetParam().gives);
    EXPECT_EQ(water->box2->enabled(), GetParam().gives);
    if (GetParam().gives) {
        EXPECT_TRUE(player->isGround);
        EXPECT_FALSE(player->waterEffect->activeSelf());
    } else {
        EXPECT_TRUE(player->waterEffect->activeSelf());  // wading
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WaterTest,
                         ::testing::Values(ThresholdCase{5.f, false, false}, ThresholdCase{5.01f, false, true}),
                         Name);

TEST_F(ObstacleFixture, WaderComesOutOnTheFarSide) {
    Slab(-10, 10);
    Slab(40, 200);
    Place(templates.water, {0, 0, 10 + 12});
    RunAt(2.6f, false, 10);
    EXPECT_GT(player->transform().position().z, 45);
    EXPECT_TRUE(player->isGround);
    EXPECT_FALSE(player->waterEffect->activeSelf());
}

TEST_F(ObstacleFixture, TwoKeysAddTwo) {
    Road();
    engine::GameObject* k1 = Place(templates.key, {0, 2, 8});
    engine::GameObject* k2 = Place(templates.key, {0, 4, 16});
    RunAt(3.f, false, 4);
    // The base SetUp replaces the game data for each test, so the count starts fresh and keys
    // taken elsewhere cannot add to it.
    EXPECT_EQ(DataUseInGame::gameData.currentKey, 2);
    EXPECT_FALSE(k1->activeSelf());
    EXPECT_FALSE(k2->activeSelf());
    EXPECT_EQ(CountEvents("key"), 2);
}

}  // namespace
}  // namespace gulliver::testing
