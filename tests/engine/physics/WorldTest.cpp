#include <gtest/gtest.h>

#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using namespace physics_test;
using Lines = std::vector<std::string>;

TEST(Layers, IgnoredPairPassesThroughOthersStillCollide) {
    World w;
    auto* ground = Ground();
    ground->layer(9);
    auto* ghost = DynamicBox("ghost", {0, 2, 0});
    ghost->layer(8);
    auto* solid = DynamicBox("solid", {3, 2, 0});
    solid->layer(8);
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 0));
    Spy(ghost, w.log);
    solid->layer(0);  // a change of layer reaches the simulation before the next step
    w.Step(60);
    EXPECT_LT(ghost->transform().position().y, -1.f) << "fell through the ground";
    EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.01f);
    EXPECT_EQ(w.log.lines, Lines{});

    // Switched back at run time, the pair collides again.
    Physics::IgnoreLayerCollision(8, 9, false);
    auto* late = DynamicBox("late", {-3, 2, 0});
    late->layer(8);
    w.Step(60);
    EXPECT_NEAR(late->transform().position().y, 0.5f, 0.01f);
    EXPECT_THROW(Physics::IgnoreLayerCollision(32, 0), std::out_of_range);
}

TEST(Layers, ResettingAnObjectsLayerAtRunTimeDropsItThrough) {
    World w;
    Ground()->layer(9);
    auto* box = DynamicBox("box", {0, 0.5f, 0});
    Physics::IgnoreLayerCollision(8, 9);
    w.Step(150);
    ASSERT_TRUE(Body(box)->IsSleeping());
    ASSERT_NEAR(box->transform().position().y, 0.5f, 0.01f);
    box->layer(8);
    Body(box)->WakeUp();
    w.Step(30);
    EXPECT_LT(box->transform().position().y, 0.f);
}

TEST(Layers, IgnoringAPairAfterTheFirstStepsReachesBodiesAlreadyBuilt) {
    // Built and stepped before the matrix changes: every side must learn the new matrix.
    for (bool groundFirst : {true, false}) {
        World w;
        GameObject* ground = nullptr;
        if (groundFirst) ground = Ground();
        auto* box = DynamicBox("box", {0, 0.5f, 0});
        if (!groundFirst) ground = Ground();
        ground->layer(9);
        box->layer(8);
        w.Step(30);
        ASSERT_NEAR(box->transform().position().y, 0.5f, 0.01f);
        Physics::IgnoreLayerCollision(8, 9);
        Body(box)->WakeUp();
        w.Step(30);
        EXPECT_LT(box->transform().position().y, 0.f) << (groundFirst ? "ground made first" : "box made first");
        Physics::IgnoreLayerCollision(8, 9, false);
    }
}

// A level's worth of tumbling boxes, a character and triggers, built the same way twice.
static std::pair<std::vector<glm::vec3>, Lines> RunPile(int steps) {
    World w;
    Ground();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 40; ++i) {
        auto* b = DynamicBox("b" + std::to_string(i), {0.3f * (i % 4), 1 + 1.1f * i, 0.2f * (i % 3)});
        b->transform().rotation(Euler(7.f * i, 13.f * i, 3.f * i));
        boxes.push_back(b);
        Spy(b, w.log);
    }
    auto* zone = StaticBox("zone", {0, 1, 0}, {3, 2, 3}, "JumpZone");
    zone->GetComponent<BoxCollider>()->isTrigger(true);
    Spy(zone, w.log);
    w.Step(steps);
    std::vector<glm::vec3> at;
    for (auto* b : boxes) at.push_back(b->transform().position());
    return {at, w.log.lines};
}

TEST(Determinism, SameSceneSameRunBitForBit) {
    const auto a = RunPile(300);
    const auto b = RunPile(300);
    ASSERT_EQ(a.first.size(), b.first.size());
    for (size_t i = 0; i < a.first.size(); ++i) EXPECT_EQ(a.first[i], b.first[i]) << "box " << i;
    EXPECT_EQ(a.second, b.second);
    EXPECT_GT(a.second.size(), 1000u) << "the boxes did touch";
}

TEST(Determinism, ReloadingASceneStartsAFreshSimulation) {
    ContactLog log;
    Engine e;
    PhysicsWorld physics(e);
    e.RegisterScene("pile", [&](Scene&) {
        Ground();
        for (int i = 0; i < 10; ++i) {
            auto* b = DynamicBox("b" + std::to_string(i), {0.2f * i, 1 + 1.1f * i, 0});
            b->transform().rotation(Euler(9.f * i, 0, 5.f * i));
            Spy(b, log);
        }
    });
    auto* kept = StaticBox("kept", {50, 0, 0}, {1, 1, 1}, "Wall");
    DontDestroyOnLoad(kept);
    std::vector<std::vector<glm::vec3>> runs;
    for (int run = 0; run < 2; ++run) {
        e.LoadSceneNow("pile");
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast({50, 5, 0}, {0, -1, 0}, &hit) && hit.gameObject() == kept)
            << "an object kept across loads is in the new simulation";
        for (int i = 0; i < 200; ++i) e.Step(0.02);
        std::vector<glm::vec3> at;
        for (int i = 0; i < 10; ++i) at.push_back(e.Find("b" + std::to_string(i))->transform().position());
        runs.push_back(at);
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(physics.simulatedObjectCount(), 12) << "the first load's objects are gone";
}

// A scene loaded after one that changed the gravity and the layer matrix plays as it does as
// a program's first: a matrix change re-adds every object, so even an unused pair counts.
TEST(Determinism, ASceneAfterOneThatChangedGravityAndLayersPlaysAsTheFirst) {
    auto play = [](bool otherFirst) {
        Engine e;
        PhysicsWorld physics(e);
        e.RegisterScene("other", [](Scene&) { Ground(); });
        e.RegisterScene("pile", [](Scene&) {
            Ground()->layer(9);
            for (int i = 0; i < 10; ++i) {
                auto* b = DynamicBox("b" + std::to_string(i), {0.2f * i, 1 + 1.1f * i, 0});
                b->transform().rotation(Euler(9.f * i, 0, 5.f * i));
                b->layer(8);
            }
        });
        if (otherFirst) {
            e.LoadSceneNow("other");
            e.Step(0.02);
            Physics::SetGravity({0, -30, 0});
            Physics::IgnoreLayerCollision(8, 9);
            Physics::IgnoreLayerCollision(20, 21);
            e.Step(0.02);
            e.LoadScene("pile");
            e.Step(0.02);
        } else {
            e.LoadSceneNow("pile");
        }
        EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
        std::vector<glm::vec3> at;
        for (int i = 0; i < 200; ++i) {
            e.Step(0.02);
            if (i == 100) Physics::IgnoreLayerCollision(20, 21);  // as the first debris of a level does
        }
        for (int i = 0; i < 10; ++i) at.push_back(e.Find("b" + std::to_string(i))->transform().position());
        return at;
    };
    const auto first = play(false);
    EXPECT_GT(first[0].y, 0.f) << "the pile stands on the ground";
    EXPECT_EQ(play(true), first);
}

TEST(Queries, RaycastFindsTheClosestColliderByMaskAndTriggerChoice) {
    World w;
    auto* ground = Ground();
    auto* box = StaticBox("box", {0, 1, 0}, {1, 2, 1}, "Box");
    box->layer(3);
    auto* gem = StaticBox("gem", {0, 4, 0}, {1, 1, 1}, "Gem");
    gem->GetComponent<BoxCollider>()->isTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -2, 0}, &hit));
    EXPECT_EQ(hit.collider, box->GetComponent<BoxCollider>()) << "triggers are skipped unless asked for";
    EXPECT_NEAR(hit.distance, 8, 1e-4);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4);
    EXPECT_EQ(hit.gameObject(), box);

    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit, 100, kAllLayers, true));
    EXPECT_EQ(hit.gameObject(), gem);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit, 100, ~(1 << 3)));
    EXPECT_EQ(hit.gameObject(), ground);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit, 5)) << "out of reach";
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 1, 0}));
}

TEST(Queries, RaycastAndOverlapNameTheChildPartOfACompoundBody) {
    World w;
    GameObject *car, *upper;
    {
        BuildScope scope;
        car = NewObject("car");
        car->AddComponent<Rigidbody>()->isKinematic(true);
        car->AddComponent<BoxCollider>()->size = {2, 1, 4};
        upper = NewObject("upper", &car->transform());
        upper->transform().localPosition({0, 1, 0});
        upper->AddComponent<BoxCollider>()->size = {2, 1, 2};
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.gameObject(), upper);
    EXPECT_EQ(hit.rigidbody(), Body(car));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4);
    ASSERT_TRUE(Physics::Raycast({0, 10, 1.5f}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.gameObject(), car);

    const auto all = Physics::OverlapSphere({0, 0.5f, 0}, 1.f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(&all[0]->gameObject(), car);
    EXPECT_EQ(&all[1]->gameObject(), upper);
    const auto top = Physics::OverlapBox({0, 1.4f, 0}, {0.5f, 0.05f, 0.5f});
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(&top[0]->gameObject(), upper);
    EXPECT_TRUE(Physics::OverlapSphere({0, 5, 0}, 1.f).empty());
}

// Scene builders set fields after AddComponent; the shapes are made from the final values.
TEST(World, FieldsSetAfterAddComponentAndObjectsMadeBeforeTheWorld) {
    ContactLog log;
    Engine e;
    auto* early = StaticBox("early", {0, 0, 0}, {2, 2, 2}, "Wall");  // no world yet
    PhysicsWorld physics(e);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.gameObject(), early);
    EXPECT_NEAR(hit.point.y, 1, 1e-4);
    EXPECT_EQ(physics.simulatedObjectCount(), 1);
}

// A long road laid in one go: Bullet's tree must stay balanced (tile after tile along a line made
// it a list, and the build quadratic), and every tile still holds what lands on it.
TEST(World, ALongRoadOfStaticTilesGoesInBalancedAndHoldsWhatLandsOnIt) {
    World w;
    constexpr int kTiles = 4000;
    for (int i = 0; i < kTiles; ++i) StaticBox("tile" + std::to_string(i), {0, -0.5f, 6.f * i}, {6, 1, 6});
    std::vector<GameObject*> boxes;
    for (int i : {0, 1234, 2047, kTiles - 1}) boxes.push_back(DynamicBox("b" + std::to_string(i), {0, 2, 6.f * i}));
    // Balanced is about log2(4000) = 12 deep; Bullet's own moves between its trees add some.
    // As a list it was thousands deep.
    w.Step();
    EXPECT_EQ(w.physics.simulatedObjectCount(), kTiles + 4);
    EXPECT_LE(w.physics.broadphaseDepth(), 100);
    w.Step(100);
    EXPECT_LE(w.physics.broadphaseDepth(), 100);
    for (auto* b : boxes) EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f) << b->name();
}

TEST(World, FacadeWithoutAWorldNamesTheProblem) {
    Engine e;
    EXPECT_THROW(Physics::SetGravity({0, -1, 0}), std::logic_error);
}

// Counts the blocks Bullet holds while it lives (every Bullet allocation goes through here).
class BulletBlocks {
public:
    BulletBlocks() { btAlignedAllocSetCustom(&Alloc, &Free); }
    ~BulletBlocks() { btAlignedAllocSetCustom(nullptr, nullptr); }
    static long live() { return live_; }

private:
    static void* Alloc(size_t n) {
        ++live_;
        return std::malloc(n);
    }
    static void Free(void* p) {
        if (p) --live_;
        std::free(p);
    }
    static inline long live_ = 0;
};

// Bullet frees a step's predictive contacts (of bodies swept against what they would hit) only
// when the next step begins. A world dropped first must free them itself. Past Bullet's pool of
// 4096 contacts they are blocks of their own: the resting boxes fill the pool, so the falling
// ball's contact is one.
TEST(World, DroppingTheWorldAfterAStepFreesItsPredictiveContacts) {
    const long before = BulletBlocks::live();
    {
        BulletBlocks counting;
        const long start = BulletBlocks::live();
        {
            World w;
            Ground();
            for (int i = 0; i < 4200; ++i) DynamicBox("b" + std::to_string(i), {2.f * (i % 65) - 65, 0.5f, 2.f * (i / 65) - 65});
            w.Step(2);
            GameObject* ball;
            {
                BuildScope scope;
                ball = NewObject("ball");
                ball->transform().position({150, 1.5f, 0});
                ball->AddComponent<Rigidbody>()->velocity({0, -100, 0});
                ball->AddComponent<SphereCollider>();
            }
            w.Step();
        }
        EXPECT_EQ(BulletBlocks::live(), start) << "blocks Bullet kept after the world went";
    }
    EXPECT_EQ(BulletBlocks::live(), before);
}
