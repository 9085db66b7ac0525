// Pairs whose bodies are at rest: Bullet leaves their contacts alone and the step reuses what it
// found before, so whatever changes around them must still reach the events.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using namespace physics_test;
using Lines = std::vector<std::string>;

namespace {

// A kinematic body driven into a static trigger volume and parked there: both asleep, both heard.
struct ParkedInVolume {
    World w;
    GameObject* zone = StaticBox("zone", {0, 1, 0}, {2, 2, 2}, "Zone");
    GameObject* car = DynamicBox("car", {0, 1, -3});
    ParkedInVolume() {
        zone->GetComponent<BoxCollider>()->isTrigger(true);
        Body(car)->isKinematic(true);
        Spy(zone, w.log);
        Spy(car, w.log);
        for (int i = 0; i < 30; ++i) {
            car->transform().Translate({0, 0, 0.1f});
            w.Step();
        }
        w.Step(20);  // parked: the car sleeps after two still steps
        EXPECT_EQ(w.log.Changes(), (Lines{"zone:TriggerEnter:car", "car:TriggerEnter:zone"}));
        EXPECT_EQ(w.log.lines.back(), "car:TriggerStay:zone") << "still heard while parked";
        w.log.Clear();
    }
};

TEST(RestingContacts, AVolumeMovedOffAParkedBodyEndsThePair) {
    ParkedInVolume s;
    s.zone->transform().position({0, 1, 30});
    s.w.Step(3);
    EXPECT_EQ(s.w.log.Changes(), (Lines{"zone:TriggerExit:car", "car:TriggerExit:zone"}));
    EXPECT_EQ(s.w.physics.touchingPairCount(), 0);
}

TEST(RestingContacts, AVolumeSwitchedOffAndOnInOneFrameEndsThePairAndBeginsItAgain) {
    ParkedInVolume s;
    auto* box = s.zone->GetComponent<BoxCollider>();
    box->isTrigger(false);
    box->isTrigger(true);
    EXPECT_EQ(s.w.log.lines, (Lines{"zone:TriggerExit:car", "car:TriggerExit:zone"})) << "at once";
    s.w.log.Clear();
    s.w.Step();
    EXPECT_EQ(s.w.log.lines, (Lines{"zone:TriggerEnter:car", "car:TriggerEnter:zone"}));
}

TEST(RestingContacts, AListenerAddedToASleepingBoxHearsWhereItTouches) {
    World w;
    Ground();
    auto* box = DynamicBox("box", {0, 0.5f, 0});
    w.Step(300);
    ASSERT_TRUE(Body(box)->IsSleeping());
    struct Probe : Component {
        int stays = 0, contacts = 0;
        void OnCollisionStay(const Collision& c) override {
            ++stays;
            contacts = c.contactCount();
        }
    };
    auto* probe = box->AddComponent<Probe>();
    w.Step();
    ASSERT_EQ(probe->stays, 1);
    EXPECT_EQ(probe->contacts, 4) << "a box resting flat touches at its four corners";
    EXPECT_TRUE(Body(box)->IsSleeping());
}

}  // namespace
