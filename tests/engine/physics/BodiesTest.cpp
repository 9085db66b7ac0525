#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using namespace physics_test;

// One step's velocity change for each mode, on a body of mass 2 without gravity, Y frozen.
TEST(Forces, ModesChangeVelocityByTheirRuleAndFrozenAxesStayStill) {
    struct Case {
        ForceMode mode;
        glm::vec3 expected;
    };
    const glm::vec3 push{2, 3, 4};
    const float m = 2, dt = 0.02f;
    const Case cases[] = {
        {ForceMode::Force, glm::vec3(2, 0, 4) / m * dt},
        {ForceMode::Acceleration, glm::vec3(2, 0, 4) * dt},
        {ForceMode::Impulse, glm::vec3(2, 0, 4) / m},
        {ForceMode::VelocityChange, glm::vec3(2, 0, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        World w;
        auto* box = DynamicBox("box", {0, 5, 0}, glm::vec3(1), m);
        auto* rb = Body(box);
        rb->useGravity = false;
        rb->constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
        w.Step();
        rb->AddForce(push, c.mode);
        w.Step();
        const glm::vec3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5);
        EXPECT_EQ(v.y, 0);
        EXPECT_NEAR(v.z, c.expected.z, 1e-5);
        w.Step(10);
        EXPECT_EQ(box->transform().position().y, 5) << "a frozen axis does not move";
        EXPECT_NEAR(box->transform().position().z, 11 * dt * c.expected.z, 1e-3f * c.expected.z)
            << "it moved with that velocity from the step of the push on";
        // A force lasts one step; the velocity stays what it became.
        EXPECT_NEAR(rb->velocity().z, c.expected.z, 1e-5);
    }
}

TEST(Forces, VelocitySetterKeepsFrozenAxesAtZeroAndWakesTheBody) {
    World w;
    Ground();
    auto* box = DynamicBox("box", {0, 0.5f, 0});
    auto* rb = Body(box);
    rb->constraints(RigidbodyConstraints::FreezePositionX);
    w.Step(150);
    ASSERT_TRUE(rb->IsSleeping());
    rb->velocity({3, 0, 2});
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_EQ(rb->velocity(), glm::vec3(0, 0, 2));
    w.Step(5);
    EXPECT_EQ(box->transform().position().x, 0);
    EXPECT_GT(box->transform().position().z, 0.1f);
}

TEST(Forces, ConstraintsReleasedAtRunTimeFreeTheAxes) {
    World w;
    auto* box = DynamicBox("box", {0, 5, 0});
    Body(box)->constraints(RigidbodyConstraints::FreezeAll);
    w.Step(10);
    EXPECT_EQ(box->transform().position().y, 5);
    Body(box)->constraints(RigidbodyConstraints::None);
    w.Step(10);
    EXPECT_LT(box->transform().position().y, 4.9f);
}

// The car rule flips a resting body between kinematic and dynamic from inside its contact
// hooks, many times; it must neither fall through nor jump.
TEST(Kinematic, FlippingWhileRestingOnTheGroundKeepsItOnTop) {
    World w;
    Ground();
    auto* car = DynamicBox("car", {0, 0.5f, 0}, {2, 1, 4}, 5, "Car");
    auto* rb = Body(car);
    w.Step(20);
    for (int round = 0; round < 20; ++round) {
        rb->isKinematic(round % 2 == 0);
        EXPECT_EQ(rb->velocity(), glm::vec3(0));
        w.Step(round % 3 == 0 ? 1 : 7);
        EXPECT_NEAR(car->transform().position().y, 0.5f, 0.01f) << "round " << round;
    }
    rb->isKinematic(false);
    w.Step(100);
    EXPECT_NEAR(car->transform().position().y, 0.5f, 0.01f);
}

TEST(Kinematic, FlipInsideAContactHookTakesEffectAtOnce) {
    World w;
    Ground();
    auto* car = DynamicBox("car", {0, 0.5f, 0}, {2, 1, 4}, 1, "Car");
    Body(car)->isKinematic(true);
    auto* player = Character("player", {0, 1.01f, 0});
    auto* spy = Spy(player, w.log);
    bool flung = false;
    spy->onStay = [&](const Collision& c) {
        if (flung || !c.rigidbody()) return;
        flung = true;
        // As the speed boost does: release it and throw it in the same hook.
        c.rigidbody()->isKinematic(false);
        c.rigidbody()->mass = 1;
        c.rigidbody()->constraints(RigidbodyConstraints::None);
        c.rigidbody()->AddForce({0, 0, 500}, ForceMode::Impulse);
        EXPECT_NEAR(c.rigidbody()->velocity().z, 500, 1e-3) << "the impulse met a dynamic body of mass 1";
    };
    w.Step(10);
    EXPECT_TRUE(flung);
    EXPECT_GT(car->transform().position().z, 3.f);
}

TEST(Kinematic, FollowsItsTransformAndPushesDynamicBodies) {
    World w;
    Ground();
    auto* pusher = DynamicBox("pusher", {0, 0.5f, -2}, glm::vec3(1), 1, "Car");
    Body(pusher)->isKinematic(true);
    auto* box = DynamicBox("box", {0, 0.5f, 0});
    w.Step(5);
    for (int i = 0; i < 50; ++i) {
        Body(pusher)->MovePosition(pusher->transform().position() + glm::vec3(0, 0, 0.05f));
        w.Step();
    }
    EXPECT_NEAR(pusher->transform().position().z, 0.5f, 1e-4) << "a kinematic body goes where it is moved";
    EXPECT_GT(box->transform().position().z, 1.2f) << "and pushes what is in its way";
}

TEST(Kinematic, AParkedBodyStillCarriesAndLiftsWhatRestsOnIt) {
    // A kinematic body left alone is put to sleep; moving its transform must wake it, and a
    // sleeping box on top must then be carried up.
    World w;
    auto* lift = DynamicBox("lift", {0, 0, 0}, glm::vec3(4, 1, 4), 1, "Ground");
    Body(lift)->isKinematic(true);
    auto* box = DynamicBox("box", {0, 1.0f, 0});
    w.Step(200);  // everything at rest, the box asleep on the parked lift
    ASSERT_NEAR(box->transform().position().y, 1.0f, 0.05f);
    for (int i = 0; i < 50; ++i) {
        lift->transform().position(lift->transform().position() + glm::vec3(0, 0.04f, 0));
        w.Step();
    }
    EXPECT_NEAR(lift->transform().position().y, 2.0f, 1e-4);
    EXPECT_GT(box->transform().position().y, 2.8f) << "the box rides the lift up";
}

// A change of the layer matrix puts every body back into Bullet; a parked kinematic body must
// settle again, or it keeps waking what rests on it for the rest of the level.
TEST(Kinematic, AParkedBodyPutBackByALayerChangeSleepsAgain) {
    World w;
    auto* lift = DynamicBox("lift", {0, 0, 0}, glm::vec3(4, 1, 4), 1, "Ground");
    Body(lift)->isKinematic(true);
    auto* box = DynamicBox("box", {0, 1.0f, 0});
    w.Step(200);
    ASSERT_TRUE(Body(box)->IsSleeping());

    Physics::IgnoreLayerCollision(9, 10);  // layers neither uses
    Body(box)->WakeUp();
    w.Step(200);
    EXPECT_TRUE(Body(box)->IsSleeping()) << "the parked lift no longer keeps the box awake";
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.05f);
    Physics::IgnoreLayerCollision(9, 10, false);
}

// Bullet keeps gravity per body and skips sleeping ones when the world's changes.
TEST(Gravity, ReachesSleepingBodies) {
    World w;
    Ground();
    auto* a = DynamicBox("a", {0, 0.5f, 0});
    auto* b = DynamicBox("b", {5, 0.5f, 0});
    w.Step(150);
    ASSERT_TRUE(Body(a)->IsSleeping());
    ASSERT_TRUE(Body(b)->IsSleeping());

    Physics::SetGravity({0, -30, 0});
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, -30, 0));
    EXPECT_TRUE(Body(a)->IsSleeping()) << "a stronger pull the same way keeps a resting body at rest";
    w.Step(10);
    Body(a)->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    w.Step();  // leaves the ground
    const float v0 = Body(a)->velocity().y;
    w.Step();
    EXPECT_NEAR(Body(a)->velocity().y - v0, -30 * 0.02f, 1e-4) << "the woken body falls by the new gravity";

    Physics::gravity({0, 9.81f, 0});  // turned upside down: the sleeper wakes and rises
    w.Step(20);
    EXPECT_GT(b->transform().position().y, 1.f);
}

TEST(Gravity, UseGravityOffFloats) {
    World w;
    auto* box = DynamicBox("box", {0, 3, 0});
    Body(box)->useGravity = false;
    w.Step(20);
    EXPECT_EQ(box->transform().position().y, 3);
    Body(box)->useGravity = true;
    w.Step(20);
    EXPECT_LT(box->transform().position().y, 2.5f);
}

// The size model rescales a character every frame; the ground must hold it at any size.
TEST(Scale, GrowingCharacterStaysOnTheGroundWithoutFlicker) {
    struct Case {
        const char* name;
        glm::vec3 center;  // the capsule's centre relative to the object's origin
    };
    for (const Case c : {Case{"feet pivot", {0, 1, 0}}, Case{"centre pivot", {0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        World w;
        Ground();
        auto* cap = Character("cap", {0, 1 - c.center.y + 0.01f, 0}, 1, c.center);
        Spy(cap, w.log);
        w.Step(30);
        ASSERT_EQ(w.log.Changes(), std::vector<std::string>{"cap:CollisionEnter:ground"});
        w.log.Clear();
        auto bottom = [&] { return cap->transform().position().y + (c.center.y - 1) * cap->transform().localScale().x; };
        for (float s : {1.3f, 13.f, 0.13f, 13.f, 6.f}) {
            cap->transform().localScale(glm::vec3(s));  // at once, as a jump of the slider does
            w.Step(3);
            EXPECT_NEAR(bottom(), 0, 0.02f * s) << "size " << s;
        }
        for (int i = 0; i < 100; ++i) {  // and gradually, as a drag does
            cap->transform().localScale(glm::vec3(6.f + 0.07f * static_cast<float>(i)));
            w.Step();
        }
        EXPECT_NEAR(bottom(), 0, 0.3f);
        EXPECT_EQ(w.log.Changes(), std::vector<std::string>{}) << "it kept touching the ground";
    }
}

TEST(Scale, StaticColliderFollowsItsObject) {
    World w;
    auto* wall = StaticBox("wall", {0, 0, 0}, {1, 1, 1}, "Wall");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4);
    wall->transform().localScale({1, 4, 1});
    wall->transform().position({0, 1, 0});
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_NEAR(hit.point.y, 3, 1e-4);
    wall->GetComponent<BoxCollider>()->center = {0, 0.25f, 0};  // in local space: scaled by 4
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_NEAR(hit.point.y, 4, 1e-4);
}

// A collider belongs to the nearest body up its parents, whenever that body comes or goes.
TEST(Bodies, ABodyAddedOrRemovedAtRunTimeTakesOrLeavesTheColliders) {
    World w;
    GameObject* root = NewObject("root");
    root->transform().position({0, 5, 0});
    GameObject* part = NewObject("part", &root->transform());
    part->AddComponent<BoxCollider>();
    w.Step(10);
    EXPECT_EQ(part->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(root->transform().position().y, 5) << "static";

    auto* rb = root->AddComponent<Rigidbody>();
    EXPECT_EQ(part->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    w.Step(20);
    EXPECT_LT(root->transform().position().y, 4.5f);

    Destroy(rb);
    w.Step();  // gone at the end of this frame
    const float fallen = root->transform().position().y;
    w.Step(20);
    EXPECT_EQ(part->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(root->transform().position().y, fallen) << "static again where it was";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.gameObject(), part);
    EXPECT_NEAR(hit.point.y, fallen + 0.5f, 1e-4);
}
