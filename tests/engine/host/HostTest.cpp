/*
 * Checks how an Engine runs the systems put in its slots, and how a Host sets up the services
 * around an engine and takes them down again. SpySystem writes its hooks to a log shared by
 * several systems, so the order across systems can be compared as one list. The Host tests compare
 * the services the host hands out with the Current() lookups and the engine's slots. Several of
 * them put the Host in an inner block, because what they check happens when it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Appends each hook it hears to a shared log under its own name.
struct SpySystem final : EngineSystem {
    std::string name;
    // Borrowed, so the log must outlive the spy.
    std::vector<std::string>* log;
    SpySystem(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void PreUpdate() override { log->push_back(name + " pre"); }
    void FixedStep(float) override { log->push_back(name + " fixed"); }
    void Render() override { log->push_back(name + " render"); }
};

TEST(EngineSlots, TheFrameVisitsSystemsInSlotOrderWhateverTheOrderTheyCameIn) {
    std::vector<std::string> log;
    Engine e;
    SpySystem render("render", &log), audio("audio", &log), physics("physics", &log);
    e.SetSystem(SystemSlot::Render, &render);
    e.SetSystem(SystemSlot::Audio, &audio);
    e.SetSystem(SystemSlot::Physics, &physics);
    // 0.02 is enough time for one fixed step. Each phase goes through all the slots before the
    // next phase begins, so the log holds three groups of three.
    e.Step(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"physics pre", "audio pre", "render pre", "physics fixed", "audio fixed",
                                             "render fixed", "physics render", "audio render", "render render"}));
    log.clear();
    e.SetSystem(SystemSlot::Audio, nullptr);  // an empty slot is skipped
    // No time passes, so no fixed step is due and the "fixed" lines are missing, while the pre and
    // render hooks still run once.
    e.Step(0.0);
    EXPECT_EQ(log, (std::vector<std::string>{"physics pre", "render pre", "physics render", "render render"}));
}

TEST(Host, IsTheOnePlaceThatFindsEachService) {
    Host host;
    Engine& e = host.engine();
    EXPECT_EQ(&Engine::Current(), &e);
    EXPECT_EQ(&PhysicsWorld::Current(), &host.physics());
    EXPECT_EQ(UiSystem::Current(), &host.ui());
    EXPECT_EQ(e.system(SystemSlot::Physics), &host.physics());
    EXPECT_EQ(e.system(SystemSlot::Ui), &host.ui());
    EXPECT_EQ(e.system(SystemSlot::Render), host.renderer());
    // Two separate renderers are compared by the text of their names. The temporary one lives
    // until the end of the statement, so its name can still be read.
    EXPECT_STREQ(host.renderer()->name(), CreateNullRenderer()->name());
}

TEST(Host, OneThatDoesNotDrawGathersNoFrameButRunsTheRest) {
    Host host({.engine = {}, .draw = false});
    EXPECT_EQ(host.renderer(), nullptr);
    EXPECT_EQ(host.engine().system(SystemSlot::Render), nullptr);
    GameObject* go = NewObject("box");
    go->transform().position({0, 5, 0});
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>();
    // Ten steps of 0.02 make 0.2 s of falling. The check asks only for some drop, so it does not
    // depend on how the fall is integrated.
    for (int i = 0; i < 10; ++i) host.engine().Step(0.02);
    EXPECT_LT(go->transform().position().y, 5.f);  // physics still steps
}

TEST(Host, StartsTheSoundWhenAskedAndOnlyOnce) {
    Host host;
    EXPECT_EQ(host.audio(), nullptr);
    EXPECT_EQ(host.engine().system(SystemSlot::Audio), nullptr);
    AudioSystem& audio = host.StartAudio();
    EXPECT_EQ(host.audio(), &audio);
    EXPECT_EQ(host.engine().system(SystemSlot::Audio), &audio);
    // The second call hands back the same object, so a reference kept from the first call stays
    // good.
    EXPECT_EQ(&host.StartAudio(), &audio);
    host.engine().Step(1.0 / 60);
}

TEST(Host, AnInnerHostHasItsOwnServicesAndTheOuterOnesComeBackAfterIt) {
    Host outer;
    {
        Host inner;
        EXPECT_EQ(&PhysicsWorld::Current(), &inner.physics());
        EXPECT_EQ(UiSystem::Current(), &inner.ui());
    }
    // Destroying the inner host puts the outer one's services back rather than leaving none
    // current.
    EXPECT_EQ(&PhysicsWorld::Current(), &outer.physics());
    EXPECT_EQ(UiSystem::Current(), &outer.ui());
}

// Asks the physics world on its way out, as game components do when a scene ends.
struct AsksPhysicsOnDestroy final : Component {
    // Points to a flag outside the component, since the component is gone by the time the test
    // looks. It must be set before the object can be destroyed.
    bool* heard;
    // The null check comes first, so gravity is asked for only when there is a world to answer.
    void OnDestroy() override { *heard = PhysicsWorld::CurrentOrNull() != nullptr && Physics::gravity().y < 0; }
};

TEST(Host, SceneObjectsGoWhileTheServicesAreStillThere) {
    // Declared outside the block so that it outlives the host, whose end triggers OnDestroy. It
    // stays false both if the hook finds no physics and if it never runs.
    bool heard = false;
    {
        Host host;
        GameObject* go = NewObject("box");
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
        go->AddComponent<AsksPhysicsOnDestroy>()->heard = &heard;
        host.engine().Step(0.02);
    }
    EXPECT_TRUE(heard);
    EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
}

TEST(Host, ABorrowedRendererIsDrawnWithAndNotOwned) {
    auto renderer = CreateNullRenderer();
    {
        // Only the raw pointer is handed over. The smart pointer outside the block keeps ownership
        // and outlives the host.
        Host host({.engine = {}, .renderer = renderer.get()});
        EXPECT_EQ(host.renderer(), renderer.get());
        host.engine().Step(1.0 / 60);
        // The width can be read from the borrowed renderer itself, which shows that the host's
        // frame reached it.
        EXPECT_EQ(renderer->frame().width, Screen::width());
    }
    EXPECT_STREQ(renderer->name(), CreateNullRenderer()->name());  // still alive
}

}  // namespace
}  // namespace engine
