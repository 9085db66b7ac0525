// One physics step of a level-sized scene: a running character, 200 loose boxes in walls across
// the road, 100 static road pieces and 40 trigger volumes. BM_PhysicsStep is the engine's step
// (scene changes in, stepSimulation, transforms out, contact diff and events); BM_BareBulletStep
// is stepSimulation alone on the same bodies, for the ratio between the two.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace {

constexpr int kRoadPieces = 100;
constexpr int kWalls = 40;
constexpr int kBoxesPerWall = 5;
constexpr int kTriggers = 40;
constexpr float kPieceLength = 10;
constexpr float kRunSpeed = 8;
// At 8 units a second and 0.02 s a step, one run covers at most 80 units from z = 1, so it can
// meet the walls at 12, 37 and 62 but not the one at 87.
constexpr int kStepsPerRun = 500;  // then the scene is built again, so every run sees the same road
constexpr int kSettleSteps = 100;  // the boxes come to rest before timing starts
constexpr float kDt = 0.02f;

// Walls stand at 12, 37 and so on up to 987, each 7 units past a trigger (5, 30, up to 980), so
// both rows stay on the road, which spans z from 0 to 1000.
float WallZ(int k) { return 25.f * static_cast<float>(k) + 12; }
float BoxX(int j) { return static_cast<float>(j) - 2; }
float TriggerZ(int k) { return 25.f * static_cast<float>(k) + 5; }

// Counts what the character touches, so the events reach a real hook.
struct Feet : engine::Component {
    int touches = 0;
    void OnCollisionStay(const engine::Collision&) override { ++touches; }
    void OnTriggerEnter(engine::Collider&) override { ++touches; }
};

// The physics world is built from the engine, so e has to be declared before it. The runner
// pointer is borrowed and is filled in by Build.
struct EngineScene {
    engine::Engine e;
    engine::PhysicsWorld physics{e};
    engine::Rigidbody* runner = nullptr;

    EngineScene() {
        // The callback captures this, so the object must stay at one address while the engine can
        // still load the scene; the benchmark keeps it on the heap.
        e.RegisterScene("level", [this](engine::Scene&) { Build(); });
        e.LoadSceneNow("level");
        // Settling calls FixedStep directly rather than Step, so the runner is given no forward
        // speed before timing.
        for (int i = 0; i < kSettleSteps; ++i) physics.FixedStep(kDt);
    }
    void Build() {
        using namespace engine;
        for (int i = 0; i < kRoadPieces; ++i) {
            auto* go = NewObject("road");
            go->tag("Ground");
            // The half-piece offset lays the pieces end to end: piece 0 is centred at z = 5 and
            // covers 0 to 10. With a height of 1, the centre at -0.5 puts the top at y = 0.
            go->transform().position({0, -0.5f, kPieceLength * (static_cast<float>(i) + 0.5f)});
            go->AddComponent<BoxCollider>()->size = {6, 1, kPieceLength};
        }
        for (int k = 0; k < kWalls; ++k)
            for (int j = 0; j < kBoxesPerWall; ++j) {
                auto* go = NewObject("box");
                go->tag("Box");
                go->transform().position({BoxX(j), 0.5f, WallZ(k)});
                go->AddComponent<Rigidbody>();
                go->AddComponent<BoxCollider>();
            }
        for (int k = 0; k < kTriggers; ++k) {
            auto* go = NewObject("gem");
            go->tag("Gem");
            go->transform().position({0, 1, TriggerZ(k)});
            auto* box = go->AddComponent<BoxCollider>();
            box->isTrigger(true);
        }
        auto* player = NewObject("player");
        player->tag("Player");
        player->transform().position({0, 0, 1});
        runner = player->AddComponent<Rigidbody>();
        runner->constraints(RigidbodyConstraints::FreezeRotation);
        // The object's origin is at its feet, so the capsule is raised by 1. BareScene gets the
        // same placement by putting the body itself at y = 1.
        player->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
        player->AddComponent<Feet>();
    }
    void Step() {
        // What the player controller does every step, then the step itself.
        runner->velocity({0, runner->velocity().y, kRunSpeed});
        engine::Physics::SetGravity({0, -9.81f, 0});
        physics.FixedStep(kDt);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    auto scene = std::make_unique<EngineScene>();
    int steps = 0;
    for (auto _ : state) {
        scene->Step();
        if (++steps == kStepsPerRun) {
            state.PauseTiming();
            // The old scene is destroyed before the next is built; assigning alone would construct
            // the second engine while the first was still alive.
            scene.reset();
            scene = std::make_unique<EngineScene>();
            steps = 0;
            state.ResumeTiming();
        }
    }
    // The counters describe the scene left at the end of the loop. After an exact multiple of 500
    // steps that is a freshly settled one, with the runner back near its start.
    state.counters["objects"] = scene->physics.simulatedObjectCount();
    state.counters["pairs"] = scene->physics.touchingPairCount();
    state.counters["runnerZ"] = scene->runner->position().z;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The same bodies, set up the way a plain Bullet program would.
struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet boxes take half extents, so (3, 0.5, 5) matches the engine scene's 6 x 1 x 10 piece.
    // Bodies of one kind share a single shape.
    btBoxShape roadShape{btVector3(3, 0.5f, kPieceLength / 2)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape gemShape{btVector3(0.5f, 0.5f, 0.5f)};
    // The height excludes the caps: 1 + 2 x 0.5 gives a capsule 2 units tall.
    btCapsuleShape capShape{0.5f, 1.f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* runner = nullptr;

    // Mass 0 makes a static body, which needs no inertia. The returned pointer stays valid as the
    // vector grows, because only the owning pointers move.
    btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
        ci.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(ci));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    BareScene() {
        // Gravity comes first because addRigidBody copies the world's current value into each
        // dynamic body.
        world.setGravity(btVector3(0, -9.81f, 0));
        for (int i = 0; i < kRoadPieces; ++i)
            Add(&roadShape, 0, btVector3(0, -0.5f, kPieceLength * (static_cast<float>(i) + 0.5f)));
        for (int k = 0; k < kWalls; ++k)
            for (int j = 0; j < kBoxesPerWall; ++j) Add(&boxShape, 1, btVector3(BoxX(j), 0.5f, WallZ(k)));
        for (int k = 0; k < kTriggers; ++k) {
            btRigidBody* gem = Add(&gemShape, 0, btVector3(0, 1, TriggerZ(k)));
            // The flag is added to the existing ones so the body stays static; overlaps are still
            // detected, but nothing is pushed.
            gem->setCollisionFlags(gem->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        runner = Add(&capShape, 1, btVector3(0, 1, 1));
        runner->setAngularFactor(0);
        // With zero substeps allowed, Bullet advances once by exactly kDt instead of accumulating
        // time.
        for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kDt, 0, kDt);
    }
    void Step() {
        const btVector3 v = runner->getLinearVelocity();
        runner->setLinearVelocity(btVector3(0, v.y(), kRunSpeed));
        // Setting a velocity does not wake a sleeping body, so without this a runner that dozed
        // off while settling would stay put.
        runner->activate(true);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.stepSimulation(kDt, 0, kDt);
    }
};

void BM_BareBulletStep(benchmark::State& state) {
    auto scene = std::make_unique<BareScene>();
    int steps = 0;
    for (auto _ : state) {
        scene->Step();
        if (++steps == kStepsPerRun) {
            state.PauseTiming();
            scene.reset();
            scene = std::make_unique<BareScene>();
            steps = 0;
            state.ResumeTiming();
        }
    }
    // This is 341: 100 road pieces, 200 boxes, 40 triggers and the runner.
    state.counters["objects"] = scene->world.getNumCollisionObjects();
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
