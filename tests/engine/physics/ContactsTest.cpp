#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using namespace physics_test;
using Lines = std::vector<std::string>;

// Keeps its body from sleeping, as a character driven every step is.
struct KeepAwake : Component {
    void FixedUpdate() override { gameObject().GetComponent<Rigidbody>()->WakeUp(); }
};

class LandingAtScale : public testing::TestWithParam<std::tuple<float, bool>> {};

// Land, rest 500 steps, jump off: one Enter, only Stays while resting, one Exit, for every size,
// whether the resting body falls asleep or is kept awake.
TEST_P(LandingAtScale, EnterStayExitWithoutFlicker) {
    const auto [s, awake] = GetParam();
    World w;
    auto* ground = Ground();
    auto* cap = Character("cap", {0, 0.3f * s, 0}, s);
    if (awake) cap->AddComponent<KeepAwake>();
    Spy(ground, w.log);
    Spy(cap, w.log);

    int landedAfter = 0;
    while (w.log.lines.empty() && landedAfter < 200) {
        w.Step();
        ++landedAfter;
    }
    ASSERT_LT(landedAfter, 200) << "never landed";
    // Both sides, the pair's lower collider id (the ground, made first) first.
    EXPECT_EQ(w.log.lines, (Lines{"ground:CollisionEnter:cap", "cap:CollisionEnter:ground"}));
    w.log.Clear();

    w.Step(500);
    EXPECT_EQ(w.log.Changes(), Lines{}) << "no Exit and Enter while resting";
    EXPECT_EQ(w.log.Count("cap:CollisionStay:ground"), 500);
    EXPECT_EQ(w.log.Count("ground:CollisionStay:cap"), 500);
    EXPECT_NEAR(cap->transform().position().y, 0, 0.02f * s) << "rests on the top face";
    EXPECT_EQ(Body(cap)->IsSleeping(), !awake);
    w.log.Clear();

    Body(cap)->velocity({0, 8, 0});
    w.Step(10);
    EXPECT_EQ(w.log.Changes(), (Lines{"ground:CollisionExit:cap", "cap:CollisionExit:ground"}));
    EXPECT_LE(w.log.Count("cap:CollisionStay:ground"), 1) << "the step that lifts off still starts in contact";
    EXPECT_GT(cap->transform().position().y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LandingAtScale,
                         testing::Combine(testing::Values(0.13f, 1.f, 13.f), testing::Bool()));

TEST(Contacts, EventCarriesOtherSideAndContactPoints) {
    World w;
    Ground();
    auto* cap = Character("cap", {0, 0.05f, 0});
    struct Probe : Component {
        std::string tag, name;
        Rigidbody* body = reinterpret_cast<Rigidbody*>(1);
        glm::vec3 normal{0};
        int contacts = 0;
        void OnCollisionEnter(const Collision& c) override {
            tag = c.gameObject().tag();
            name = c.collider().gameObject().name();
            body = c.rigidbody();
            contacts = c.contactCount();
            if (contacts) normal = c.GetContact(0).normal;
        }
    };
    auto* p = cap->AddComponent<Probe>();
    w.Step(20);
    EXPECT_EQ(p->tag, "Ground");
    EXPECT_EQ(p->name, "ground");
    EXPECT_EQ(p->body, nullptr) << "the ground has no body";
    ASSERT_GT(p->contacts, 0);
    EXPECT_NEAR(p->normal.y, 1, 1e-3) << "the normal points from the ground towards the character";
}

// A big car: the body on the root, the parts the player reacts to on children with their own tags.
TEST(Contacts, ChildPartReportsItsOwnTagAndTheRootsBody) {
    World w;
    GameObject *car, *front, *upper;
    {
        BuildScope scope;
        car = NewObject("Car");
        car->tag("Car");
        car->transform().position({0, 0, 0});
        car->AddComponent<Rigidbody>()->isKinematic(true);
        front = NewObject("FrontCar", &car->transform());
        front->tag("FrontCar");
        front->transform().localPosition({0, 0.5f, 2});
        front->AddComponent<BoxCollider>()->size = {2, 1, 1};
        upper = NewObject("UpperCar", &car->transform());
        upper->tag("UpperCar");
        upper->transform().localPosition({0, 1.5f, 0});
        upper->AddComponent<BoxCollider>()->size = {2, 1, 3};
    }
    auto* player = Character("player", {0, 2.05f, 0});
    Spy(car, w.log, "car");
    Spy(front, w.log, "front");
    Spy(upper, w.log, "upper");
    struct Probe : Component {
        std::vector<std::string> tags;
        Rigidbody* body = nullptr;
        void OnCollisionEnter(const Collision& c) override {
            tags.push_back(c.gameObject().tag());
            body = c.rigidbody();
        }
    };
    auto* probe = player->AddComponent<Probe>();
    w.Step(10);
    EXPECT_EQ(probe->tags, Lines{"UpperCar"});
    EXPECT_EQ(probe->body, Body(car)) << "the child part moves with the root's body";
    EXPECT_EQ(upper->GetComponent<BoxCollider>()->attachedRigidbody(), Body(car));
    // The part's own object and the body's object hear of it; the other part does not.
    EXPECT_EQ(w.log.Changes(), (Lines{"upper:CollisionEnter:player", "car:CollisionEnter:player"}));
    EXPECT_NEAR(player->transform().position().y, 2, 0.02f) << "stands on the upper part";
}

TEST(Triggers, BodiesEnterAndLeaveAVolume) {
    struct Case {
        const char* name;
        bool kinematic;
    };
    for (const Case c : {Case{"dynamic", false}, Case{"kinematic", true}}) {
        SCOPED_TRACE(c.name);
        World w;
        auto* gem = StaticBox("gem", {0, 0, 5}, {1, 1, 1}, "Gem");
        auto* gemBox = gem->GetComponent<BoxCollider>();
        ASSERT_TRUE(gemBox);
        gemBox->isTrigger(true);
        auto* mover = DynamicBox("mover", {0, 0, 0}, glm::vec3(0.5f));
        Body(mover)->useGravity = false;
        Body(mover)->isKinematic(c.kinematic);
        Spy(gem, w.log);
        Spy(mover, w.log);
        for (int i = 0; i < 100; ++i) {  // 0.1 m a step along +z, through the volume and out
            if (c.kinematic) mover->transform().Translate({0, 0, 0.1f});
            else Body(mover)->velocity({0, 0, 5});
            w.Step();
        }
        EXPECT_EQ(w.log.Changes(), (Lines{"gem:TriggerEnter:mover", "mover:TriggerEnter:gem",
                                          "gem:TriggerExit:mover", "mover:TriggerExit:gem"}));
        const int stays = w.log.Count("gem:TriggerStay:mover");
        EXPECT_GE(stays, 9);  // 1.5 m of overlap at 0.1 m a step
        EXPECT_LE(stays, 15);
        EXPECT_NEAR(mover->transform().position().z, 10, 0.05f) << "a trigger does not push";
    }
}

TEST(Triggers, TwoStaticCollidersReportNothing) {
    World w;
    auto* zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2}, "JumpZone");
    zone->GetComponent<BoxCollider>()->isTrigger(true);
    auto* wall = StaticBox("wall", {0, 0, 0}, {1, 1, 1}, "Wall");
    Spy(zone, w.log);
    Spy(wall, w.log);
    w.Step(5);
    wall->transform().Translate({0, 0, 0.2f});
    w.Step(5);
    EXPECT_EQ(w.log.lines, Lines{});
}

// Every way a resting contact can end sends one Exit to both sides and nothing after; the body
// that rested on it is woken and falls.
TEST(Contacts, EndingAContactSendsOneExit) {
    struct Case {
        const char* name;
        std::function<void(GameObject* ground)> end;
        bool atFrameEnd;  // destruction lands at the end of the frame
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject* g) { g->GetComponent<BoxCollider>()->enabled(false); }, false},
        {"object deactivated", [](GameObject* g) { g->SetActive(false); }, false},
        {"turned into a trigger", [](GameObject* g) { g->GetComponent<BoxCollider>()->isTrigger(true); }, false},
        {"object destroyed", [](GameObject* g) { Destroy(g); }, true},
        {"collider destroyed", [](GameObject* g) { Destroy(g->GetComponent<BoxCollider>()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        auto* ground = Ground();
        auto* cap = Character("cap", {0, 0.01f, 0});
        Spy(ground, w.log);
        auto* spy = Spy(cap, w.log);
        w.Step(150);
        ASSERT_TRUE(Body(cap)->IsSleeping());
        bool done = false;
        spy->onStay = [&](const Collision&) {  // ended from inside a contact hook
            if (done) return;
            done = true;
            c.end(ground);
            w.log.Add("ended");
        };
        w.log.Clear();
        w.Step();
        const Lines now{"ground:CollisionStay:cap", "cap:CollisionStay:ground", "ground:CollisionExit:cap",
                        "cap:CollisionExit:ground", "ended"};
        const Lines later{"ground:CollisionStay:cap", "cap:CollisionStay:ground", "ended",
                          "ground:CollisionExit:cap", "cap:CollisionExit:ground"};
        EXPECT_EQ(w.log.lines, c.atFrameEnd ? later : now);
        w.log.Clear();
        w.Step(30);
        EXPECT_EQ(w.log.Count("cap:CollisionStay:ground") + w.log.Count("cap:CollisionExit:ground"), 0);
        EXPECT_LT(cap->transform().position().y, -0.5f) << "woken, it falls where the ground was";
        if (std::string(c.name) == "turned into a trigger") {
            EXPECT_EQ(w.log.Changes().front(), "ground:TriggerEnter:cap") << "the new kind begins next step";
        }
    }
}

// Leaving one piece of road and landing on the next in the same step must leave "on ground".
TEST(Contacts, ExitsComeBeforeEntersOfTheSameStep) {
    World w;
    StaticBox("roadA", {0, -0.5f, 0}, {4, 1, 4});
    StaticBox("roadB", {0, -0.5f, 10}, {4, 1, 4});
    auto* cap = Character("cap", {0, 0.01f, 0});
    Spy(cap, w.log);
    w.Step(20);
    w.log.Clear();
    cap->transform().Translate({0, 0, 10});  // at rest height, so it touches B at once
    w.Step(3);
    EXPECT_EQ(w.log.Changes(), (Lines{"cap:CollisionExit:roadA", "cap:CollisionEnter:roadB"}));
}

// The fall from a bridge: the character's own capsule becomes a trigger and drops through.
TEST(Triggers, BodysOwnColliderTurnedIntoATriggerFallsThrough) {
    World w;
    StaticBox("bridge", {0, -0.5f, 0}, {4, 1, 4}, "Bridge");
    auto* cap = Character("cap", {0, 0.01f, 0});
    Spy(cap, w.log);
    w.Step(20);
    w.log.Clear();
    auto* shape = cap->GetComponent<CapsuleCollider>();
    shape->isTrigger(true);
    EXPECT_EQ(w.log.lines, Lines{"cap:CollisionExit:bridge"});
    EXPECT_EQ(shape->attachedRigidbody(), Body(cap));
    w.log.Clear();
    w.Step(60);
    EXPECT_EQ(w.log.Changes(), (Lines{"cap:TriggerEnter:bridge", "cap:TriggerExit:bridge"}));
    EXPECT_LT(cap->transform().position().y, -3.f) << "nothing holds it up";

    // Solid again: it lands on what is below.
    Ground("floor");
    cap->transform().position({0, 0.5f, 10});
    shape->isTrigger(false);
    w.log.Clear();
    w.Step(60);
    EXPECT_EQ(w.log.Changes(), Lines{"cap:CollisionEnter:floor"});
}

TEST(Contacts, DestroyingTheMovingSideEndsItsPairs) {
    World w;
    auto* ground = Ground();
    auto* cap = Character("cap", {0, 0.01f, 0});
    struct Probe : Component {
        int exits = 0;
        Rigidbody* body = reinterpret_cast<Rigidbody*>(1);
        void OnCollisionExit(const Collision& c) override {
            ++exits;
            body = c.rigidbody();
        }
    };
    auto* probe = ground->AddComponent<Probe>();
    w.Step(20);
    Destroy(cap);
    w.Step();
    EXPECT_EQ(probe->exits, 1);
    EXPECT_EQ(probe->body, nullptr) << "the body went first; the event does not hand out a dead one";
    EXPECT_EQ(w.physics.touchingPairCount(), 0);
}

// Objects without listeners are skipped; a component added later hears the very next step.
TEST(Contacts, ListenerAddedAtRunTimeHearsTheNextStep) {
    World w;
    auto* ground = Ground();
    auto* box = DynamicBox("box", {0, 0.5f, 0});
    w.Step(10);
    Spy(box, w.log);
    w.Step();
    EXPECT_EQ(w.log.lines, Lines{"box:CollisionStay:ground"}) << "no Enter again: the pair began before";
    Destroy(box->GetComponent<ContactSpy>());
    w.Step();  // gone at the end of that frame
    w.log.Clear();
    Spy(ground, w.log);
    w.Step();
    EXPECT_EQ(w.log.lines, Lines{"ground:CollisionStay:box"});
}

TEST(Contacts, DisabledComponentsStillHearContacts) {
    World w;
    Ground();
    auto* box = DynamicBox("box", {0, 0.51f, 0});
    Spy(box, w.log)->enabled(false);  // enabled gates the per-frame hooks only
    w.Step(5);
    EXPECT_EQ(w.log.Changes(), Lines{"box:CollisionEnter:ground"});
}

// A key hides itself when the player enters it: the player is told nothing it never heard begin.
TEST(Triggers, VolumeHidingItselfOnEnterEndsThePairForBothSides) {
    World w;
    auto* key = StaticBox("key", {0, 1, 3}, {1, 1, 1}, "Key");  // made first: it hears first
    key->GetComponent<BoxCollider>()->isTrigger(true);
    Spy(key, w.log);
    struct HideOnEnter : Component {
        void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
    };
    key->AddComponent<HideOnEnter>();
    auto* runner = DynamicBox("runner", {0, 1, 0});
    Body(runner)->useGravity = false;
    Spy(runner, w.log);
    Body(runner)->velocity({0, 0, 5});
    w.Step(40);
    EXPECT_EQ(w.log.lines, (Lines{"key:TriggerEnter:runner", "key:TriggerExit:runner"}));
    EXPECT_FALSE(key->activeSelf());
}

// Bullet frees a step's swept contacts of a fast body only when the next step begins: a body gone
// in between must leave nothing that reads it, and the wall goes on reporting the next shot.
TEST(Contacts, AFastBodyGoneRightAfterItsSweptStepLeavesNothingBehind) {
    World w;
    auto* wall = StaticBox("wall", {0, 1, 3}, {4, 4, 0.2f}, "Wall");
    Spy(wall, w.log);
    auto shoot = [&](const std::string& name) {
        auto* shot = DynamicBox(name, {0, 1, 0}, glm::vec3(0.2f));
        Body(shot)->useGravity = false;
        w.Step();
        Body(shot)->velocity({0, 0, 150});  // 3 m a step: swept, stopped short of the wall
        w.Step();
        return shot;
    };
    GameObject* first = shoot("first");
    EXPECT_LT(first->transform().position().z, 2.9f) << "the sweep held it in front of the wall";
    first->SetActive(false);
    w.Step(3);
    EXPECT_EQ(w.physics.touchingPairCount(), 0);
    w.log.Clear();
    shoot("second");
    w.Step(2);
    EXPECT_EQ(w.log.Changes(), Lines{"wall:CollisionEnter:second"});
}

// Contact hooks go only to the components whose class overrides them, itself or through a base
// class; the order on the object stays the order the components were added in.
struct InheritedSpy : ContactSpy {};
struct TriggerOnly : Component {
    ContactLog* log = nullptr;
    void OnTriggerEnter(Collider& other) override { log->lines.push_back("trigger:" + other.gameObject().name()); }
};

TEST(Contacts, HooksReachOverridesMadeInABaseClass) {
    World w;
    Ground();
    auto* box = DynamicBox("box", {0, 0.51f, 0});
    box->AddComponent<TriggerOnly>()->log = &w.log;
    auto* inherited = box->AddComponent<InheritedSpy>();
    inherited->log = &w.log;
    inherited->id = "inherited";
    Spy(box, w.log, "plain");
    w.Step(5);
    EXPECT_EQ(w.log.Changes(), (Lines{"inherited:CollisionEnter:ground", "plain:CollisionEnter:ground"}));
    EXPECT_GT(w.log.Count("inherited:CollisionStay:ground"), 0);
    EXPECT_EQ(w.log.Count("inherited:CollisionStay:ground"), w.log.Count("plain:CollisionStay:ground"));
}

// The box listens (it has a trigger hook) but hears no collisions until the ground's hook gives it
// a component that does, in the middle of the step's events: the box's side of the same pair,
// delivered after the ground's, reaches the new component at once.
TEST(Contacts, AHookAddedDuringTheEventsHearsTheRestOfThem) {
    World w;
    auto* ground = Ground();
    auto* box = DynamicBox("box", {0, 0.5f, 0});
    box->AddComponent<TriggerOnly>()->log = &w.log;
    w.Step(5);
    bool added = false;
    Spy(ground, w.log)->onStay = [&](const Collision&) {
        if (!added) Spy(box, w.log);
        added = true;
    };
    w.log.Clear();
    w.Step();
    EXPECT_EQ(w.log.lines, (Lines{"ground:CollisionStay:box", "box:CollisionStay:ground"}));
}
