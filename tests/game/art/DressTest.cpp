// The procedural art of the play scene's objects, headless: every dresser draws, that copies share their
// meshes and materials, that each fits the shapes it dresses in its placed orientation, the
// runner's limbs in the animator's states, the worn colour and head, the chest's lid, the
// spinners' arms, and the triangle count of whole levels.
#include <gtest/gtest.h>

#include "engine/host/Host.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OcclusionCuller.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/Dress.h"
#include "game/art/Pickups.h"
#include "game/art/RunnerPose.h"
#include "game/characters/PlayerController.h"
#include "game/levels/LevelFile.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/scenes/characters/RunnerAnimations.h"
#include "game/scenes/templates/PlayTemplates.h"
#include "tests/game/scenes/PlaySceneFixture.h"

namespace gulliver {
namespace {

using engine::GameObject;
using testing::Find;

// The name becomes the object's name and marks the kind in a failure message.
struct Kind {
    const char* name;
    void (*dress)(GameObject&);
};
// Both tests that loop over dressers read this table, so a dresser added here is covered by both.
const Kind kKinds[] = {
    {"Player", art::DressPlayer},         {"Bot", art::DressBot},
    {"SmallBot", art::DressSmallBot},     {"RoadTile", art::DressRoadTile},
    {"Bridge", art::DressBridge},         {"Water", art::DressWater},
    {"Curve", art::DressCurve},           {"Wall", art::DressWall},
    {"WallPiece", art::DressWallPiece},   {"BigCar", art::DressBigCar},
    {"MiniCar", art::DressMiniCar},       {"Chest", art::DressChest},
    {"Key", art::DressKey},               {"JumpZone", art::DressJumpZone},
    {"Barrier", art::DressBarrier},       {"CircleSpinner", art::DressCircleSpinner},
    {"TripleSpinner", art::DressTripleSpinner}, {"Stair", art::DressStair},
    {"SpeedBoost", art::DressSpeedBoost}, {"Gem", art::DressGem},
    {"Coin", art::DressCoin},
};

// Passing true takes in inactive objects too, so hidden parts such as the head accessories not
// worn are returned with the rest.
std::vector<engine::MeshRenderer*> Renderers(GameObject& go) { return go.GetComponentsInChildren<engine::MeshRenderer>(true); }

// Gives each test its own engine, which has to exist before any object is made.
class Models : public ::testing::Test {
protected:
    // Runs a dresser on an object that has no template behind it, so the renderers found
    // afterwards are the dresser's own work.
    GameObject& Bare(const Kind& kind) {
        GameObject* go = engine::NewObject(kind.name);
        kind.dress(*go);
        return *go;
    }
    // Must stay declared before e: members are initialised in order, and e refers to the engine
    // this host holds.
    engine::Host host;
    engine::Engine& e = host.engine();
};

TEST_F(Models, EveryKindGetsRenderers) {
    for (const Kind& kind : kKinds) EXPECT_FALSE(Renderers(Bare(kind)).empty()) << kind.name;
}

TEST_F(Models, CopiesShareTheirMeshesAndMaterials) {
    for (const Kind& kind : kKinds) {
        GameObject& a = Bare(kind);
        GameObject& b = Bare(kind);
        // A multiset of mesh and material addresses: the order of the parts does not matter, but a
        // pair used twice in one copy and once in the other fails. An equal mesh built anew for
        // each copy fails too, as its address differs.
        std::multiset<std::pair<const void*, const void*>> partsA, partsB;
        for (auto* r : Renderers(a)) partsA.insert({r->mesh.get(), r->material.get()});
        for (auto* r : Renderers(b)) partsB.insert({r->mesh.get(), r->material.get()});
        EXPECT_EQ(partsA, partsB) << kind.name;
    }
}

// World-space bounds of points.
struct Bounds {
    // Starts inside out, lo at the largest float and hi at the lowest, so the first point added
    // sets both ends.
    glm::vec3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
    void Add(const glm::vec3& p) { lo = glm::min(lo, p), hi = glm::max(hi, p); }
    // Each bit of i picks the sign of one axis: i = 5, binary 101, is the corner at +x, -y, +z.
    // The corners are transformed one by one, so a turned box gives its true world bounds.
    void AddBox(const glm::mat4& m, const glm::vec3& centre, const glm::vec3& half) {
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 s{i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f};
            Add(glm::vec3(m * glm::vec4(centre + s * half, 1.f)));
        }
    }
    // One axis is enough, as Add() moves all three together.
    bool empty() const { return lo.x > hi.x; }
    glm::vec3 size() const { return hi - lo; }
    glm::vec3 centre() const { return (hi + lo) * 0.5f; }
};

// Goes through every vertex in world space rather than turning a local box, so a rotated model is
// not measured too large. Inactive parts count as well.
Bounds DrawnBounds(GameObject& go) {
    Bounds b;
    for (auto* r : Renderers(go)) {
        const glm::mat4& m = r->transform().localToWorldMatrix();
        for (const auto& v : r->mesh->vertices) b.Add(glm::vec3(m * glm::vec4(v.position, 1.f)));
    }
    return b;
}

// Measures either the solid shapes or the triggers, never both at once. The result stays empty
// when the object has none of the kind asked for, and the fit test uses that to choose its checks.
Bounds ShapeBounds(GameObject& go, bool triggers) {
    Bounds b;
    for (auto* c : go.GetComponentsInChildren<engine::Collider>(true)) {
        if (c->isTrigger() != triggers) continue;
        const glm::mat4& m = c->transform().localToWorldMatrix();
        // Spheres and capsules count as the boxes around them, with a capsule's height along its
        // local y. A collider of some other type adds nothing.
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) b.AddBox(m, box->center, box->size * 0.5f);
        if (auto* s = dynamic_cast<engine::SphereCollider*>(c)) b.AddBox(m, s->center, glm::vec3(s->radius));
        if (auto* cap = dynamic_cast<engine::CapsuleCollider*>(c))
            b.AddBox(m, cap->center, {cap->radius, cap->height / 2, cap->radius});
    }
    return b;
}

TEST_F(Models, EachModelFitsItsShapesWhereTheLevelPlacesIt) {
    const RoadMaterials mats{engine::MakeMaterial("r1", {1, 1, 1, 1}), engine::MakeMaterial("r2", {1, 1, 1, 1}),
                             engine::MakeMaterial("r3", {1, 1, 1, 1})};
    const PlayTemplates pt = MakePlayTemplates(mats);
    const CharacterTemplates ct = MakeCharacterTemplates(LoadCharacterTuning());
    struct Case {
        std::string what;
        engine::TemplateRef t;
        glm::quat rotation;  // as the level builder turns it
    };
    // These are turned by hand; the kinds laid by z are added from their table below, so a new row
    // there is tested without a change here.
    std::vector<Case> cases = {
        {"road", pt.road, engine::Euler(0, 0, 0)},        {"bridge", pt.bridge, engine::Euler(0, 0, 0)},
        {"water", ct.water, engine::Euler(90, 0, 0)},     {"curve", pt.curveRoad, engine::Euler(90, 90, 0)},
        {"chest", pt.chest, engine::Euler(0, 0, 0)},      {"small bot", ct.smallBot, engine::Euler(0, 0, 0)},
        {"gem", pt.coin, engine::Euler(0, 0, 0)},         {"key", ct.key, engine::Euler(0, 0, 0)},
    };
    // Every kind the level lays by z, from its row: its template in one of the two families.
    for (const ObstacleKindInfo& k : AllObstacleKinds()) {
        if (k.laid != Laid::ByZ) continue;
        // The play family wins when both have a template, which would hide the other one; hence
        // the check two lines down that only one of them does.
        const engine::TemplateRef& t = pt.laid[k.kind] ? pt.laid[k.kind] : ct.laid[k.kind];
        ASSERT_TRUE(t) << k.name << " has no template";
        EXPECT_FALSE(pt.laid[k.kind] && ct.laid[k.kind]) << k.name << " has a template in both families";
        // A row's own turn replaces the template's rotation; without one the template keeps the
        // rotation it was made with.
        cases.push_back({std::string(k.name), t, k.turned ? engine::Euler(k.turn) : t->rotation});
    }
    for (const Case& c : cases) {
        // The template's height is kept, while z = 40 takes the object off the origin, so a part
        // placed in world space instead of under its parent would show up as off centre.
        GameObject* go = engine::Instantiate(c.t, {0, c.t->position.y, 40}, c.rotation);
        const Bounds drawn = DrawnBounds(*go);
        ASSERT_FALSE(drawn.empty()) << c.what;
        const Bounds solid = ShapeBounds(*go, false);
        if (!solid.empty()) {
            // Solid shapes: the model covers them, give or take rails, kerbs and wheels.
            for (int a = 0; a < 3; ++a) {
                // The slack is 1.5 units up to a size of 5 and 30 percent beyond it. A side of 2
                // allows 1.5; a side of 10 allows 3, with the centre held to half of that, 1.5.
                const float slack = std::max(1.5f, 0.3f * solid.size()[a]);
                EXPECT_NEAR(drawn.size()[a], solid.size()[a], slack) << c.what << " axis " << a;
                EXPECT_NEAR(drawn.centre()[a], solid.centre()[a], slack / 2) << c.what << " axis " << a;
            }
        } else {
            // Only a trigger: the model stands inside its volume (pads lie at its foot).
            const Bounds zone = ShapeBounds(*go, true);
            // Only the model's middle must lie in the zone, so parts may reach past its edges. The
            // 0.3 lets a flat pad at the very bottom pass.
            const glm::vec3 mid = drawn.centre();
            for (int a = 0; a < 3; ++a) {
                EXPECT_GE(mid[a], zone.lo[a] - 0.3f) << c.what << " axis " << a;
                EXPECT_LE(mid[a], zone.hi[a] + 0.3f) << c.what << " axis " << a;
            }
            // Keeps a tiny model from passing just by being in the middle: a zone 5 units wide
            // needs a model wider than 2.
            EXPECT_GT(drawn.size().x, 0.4f * zone.size().x) << c.what;
        }
    }
}

// A runner with the runners' animator, its clock stopped so a state shows the moment asked for.
class RunnerLimbs : public Models {
protected:
    // A failed ASSERT here stops the test body from running, so the tests can use runner and anim
    // unchecked. The step at the end gives the limbs a first pose.
    void SetUp() override {
        runner = engine::NewObject("Runner");
        AddRunnerAnimator(*runner);
        art::DressBot(*runner);
        anim = runner->GetComponent<engine::Animator>();
        ASSERT_TRUE(anim);
        anim->speed(0);
        e.Step(1.0 / 60);
    }
    // Time is a fraction of the state, 0.25 being a quarter of the way through. Without a layer
    // the state plays on both, as the whole-body moves need. The step afterwards is what carries
    // the pose to the limbs, so measure only after calling this.
    void Show(const std::string& state, float t, int layer = -1) {
        for (int l : {0, 1})
            if (layer < 0 || layer == l) anim->Play(state, l, t);
        e.Step(1.0 / 60);
    }
    // Turns a point in a part's own space into world space. The helpers below rest on it: limbs
    // hang down their local -y from a pivot at the hip or shoulder, so a change to the model's
    // proportions means changing their offsets.
    glm::vec3 Point(const char* part, glm::vec3 local) { return Find(*runner, part)->transform().TransformPoint(local); }
    glm::vec3 Foot(const char* leg) { return Point(leg, {0, -0.7f, 0}); }
    glm::vec3 Hand(const char* arm) { return Point(arm, {0, -0.5f, 0}); }
    glm::vec3 Shoulder(const char* arm) { return Point(arm, {0, 0, 0}); }
    glm::vec3 HeadTop() { return Point("ModelHead", {0, 0.68f, 0}); }
    // Degrees from straight down, positive with the foot towards +z, the way the runner faces. A
    // hanging leg gives atan2(0, 0.7) = 0; a foot 0.5 down and 0.5 forward gives 45. Sideways lean
    // is ignored.
    float LegAngle(const char* leg) {
        const glm::vec3 d = Foot(leg) - Point(leg, {0, 0, 0});
        return glm::degrees(std::atan2(d.z, -d.y));
    }

    GameObject* runner = nullptr;
    engine::Animator* anim = nullptr;
};

TEST_F(RunnerLimbs, LegsStrideInTheRunAndStandInIdle) {
    // Layer 0 holds the legs and layer 1 the arms; each is set separately, so the later calls
    // change the legs alone.
    Show("run_lowerbody", 0.25f, 0);
    Show("run_upperbody", 0.25f, 1);
    EXPECT_GT(LegAngle("ModelLegL"), 30) << "left foot forward";
    EXPECT_LT(LegAngle("ModelLegR"), -30) << "right foot back";
    EXPECT_GT(Hand("ModelArmR").z, Shoulder("ModelArmR").z + 0.1f) << "the right arm swings with the left leg";
    Show("run_lowerbody", 0.75f, 0);
    EXPECT_LT(LegAngle("ModelLegL"), -30) << "half a stride on, the other foot leads";
    Show("Idle_lowerbody", 0.25f, 0);
    EXPECT_NEAR(LegAngle("ModelLegL"), 0, 3);
    EXPECT_NEAR(LegAngle("ModelLegR"), 0, 3);
}

TEST_F(RunnerLimbs, ACrossFadeShowsTheWayBetweenTwoStates) {
    // The fixture stops the clock, and a fade needs it running.
    anim->speed(1);
    Show("run_lowerbody", 0.25f, 0);
    anim->CrossFadeInFixedTime("Idle_lowerbody", 1.f, 0);
    // Thirty steps of 1/60 are half of the one-second fade, so blend should be near 0.5; the
    // bounds below leave room for how the first step is counted.
    for (int i = 0; i < 30; ++i) e.Step(1.0 / 60);  // half the fade
    const engine::AnimatorLayerPose& lower = anim->poses()[0];
    ASSERT_NE(lower.previous, nullptr);
    ASSERT_GT(lower.blend, 0.3f);
    ASSERT_LT(lower.blend, 0.7f);
    // Both states are sampled at their own current times and mixed by blend: a swing of 40 fading
    // to 0 should read 20 at blend 0.5.
    const float running = art::StatePose("run_lowerbody", lower.previousTime).legSwingL;
    const float standing = art::StatePose("Idle_lowerbody", lower.stateTime).legSwingL;
    const float expected = running + (standing - running) * lower.blend;
    // Keeps the last check meaningful. With a gap over 10 degrees and blend between 0.3 and 0.7,
    // the expected angle is at least 3 degrees from either state, twice the tolerance, so a leg
    // showing just one of them fails.
    ASSERT_GT(std::abs(running - standing), 10.f) << "the two states differ here";
    EXPECT_NEAR(LegAngle("ModelLegL"), expected, 1.5f);
}

TEST_F(RunnerLimbs, WholeBodyStatesShowTheirMoves) {
    Show("Idle_lowerbody", 0.f, 0);
    Show("Idle_upperbody", 0.f, 1);
    // The idle height is taken first, as the squash and stretch checks below are measured against
    // it.
    const float standing = HeadTop().y;

    Show("Win_dance", 0.1f);
    for (const char* arm : {"ModelArmL", "ModelArmR"})
        EXPECT_GT(Hand(arm).y, Shoulder(arm).y + 0.3f) << arm << ": hands up in the win dance";
    // Only the arms' layer changes; the legs' layer still holds the win dance. The hands are
    // compared with the head of the same pose, so that does not matter.
    Show("run_fling_upperbody", 0.25f, 1);
    EXPECT_GT(Hand("ModelArmL").y, HeadTop().y - 0.3f) << "the car held overhead";
    // Growing gathers (squashed) then stretches past full height, and never throws the arms out
    // to a T: the hands stay well below the shoulders all through it.
    Show("Enlarge", 0.22f);  // a step on: a quarter in
    EXPECT_LT(HeadTop().y, standing - 0.1f) << "crouched to gather";
    Show("Enlarge", 0.72f);
    EXPECT_GT(HeadTop().y, standing + 0.1f) << "stretched up";
    // Seven moments across the state, since a pose wrong only midway would slip past the two
    // checks above. Showing the same moment again for the second arm gives the same pose, as the
    // clock is stopped.
    for (float t : {0.05f, 0.2f, 0.35f, 0.5f, 0.65f, 0.8f, 0.9f})
        for (const char* arm : {"ModelArmL", "ModelArmR"}) {
            Show("Enlarge", t);
            EXPECT_LT(Hand(arm).y, Shoulder(arm).y - 0.25f) << arm << " at " << t;
        }
    Show("Shrink", 0.5f);
    EXPECT_LT(HeadTop().y, standing - 0.1f) << "squashed small";
    // A time of 1 is the end of the fall, when the body lies down: the head is then behind the
    // feet, towards -z.
    Show("Fall", 1.f);
    EXPECT_LT(HeadTop().z, Foot("ModelLegL").z - 0.5f) << "tipped over backwards";
    Show("Losing_Balance", 0.25f);
    // Either side will do, hence the absolute value.
    EXPECT_GT(std::abs(HeadTop().x), 0.3f) << "swaying to one side";
}

TEST_F(Models, ASmallBotIsFlattenedWhenItDies) {
    GameObject* bot = engine::NewObject("SmallBot");
    AddSmallBotAnimator(*bot);
    art::DressSmallBot(*bot);
    auto* anim = bot->GetComponent<engine::Animator>();
    e.Step(1.0 / 60);
    // The height of the head's pivot, not its top. It has to be read before Die plays, while the
    // bot still stands.
    const float standing = Find(*bot, "ModelHead")->transform().position().y;
    anim->speed(0);
    // With the clock stopped, the state is held at its last moment, where the flattening is
    // complete.
    anim->Play("Die", 0, 1.f);
    e.Step(1.0 / 60);
    EXPECT_LT(Find(*bot, "ModelHead")->transform().position().y, standing * 0.5f);
}

TEST(ModelsInThePlayScene, TheWornColourAndHeadShow) {
    testing::PlaySceneHarness play;
    // The record lists the chosen colour and head as owned too. Neither choice is index 0, so a
    // scene that ignored the record and wore the first of each would fail.
    GameData record;
    record.selectedColorID = 3;
    record.havingColor = {0, 3};
    record.selectedHeadID = 2;
    record.havingHead = {2};
    play.Load(testing::ModelLevel({}), record);
    play.engine().Step(1.0 / 60);
    PlayerController* p = PlayerController::Instance.get();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->colorMesh->mesh, nullptr) << "the body renderer draws the torso";
    EXPECT_EQ(p->colorMesh->material, p->colorMat[3]);
    // The limbs are separate renderers from the torso, so each has to be given the worn material
    // as well.
    for (const char* limb : {"ModelArmLMesh", "ModelLegRMesh", "ModelHeadMesh"})
        EXPECT_EQ(Find(p->gameObject(), limb)->GetComponent<engine::MeshRenderer>()->material, p->colorMat[3]) << limb;
    ASSERT_GE(p->colorMat.size(), 8u);
    // glm vectors have no operator<, so the set needs its own order: component by component over
    // the four floats. Equal colours collapse into one entry, and the size then counts distinct
    // ones.
    std::set<glm::vec4, bool (*)(const glm::vec4&, const glm::vec4&)> colours(
        [](const glm::vec4& a, const glm::vec4& b) { return std::lexicographical_compare(&a[0], &a[0] + 4, &b[0], &b[0] + 4); });
    for (const auto& m : p->colorMat) colours.insert(m->color);
    EXPECT_GE(colours.size(), 8u) << "eight distinct body colours";

    ASSERT_GE(p->head.size(), 6u);
    // A design is the set of mesh addresses under one head slot. Two slots built from the same
    // meshes collapse into one, making the count fall short; a difference in material alone does
    // not count as a new design.
    std::set<std::set<const void*>> designs;
    // The registry holds the renderers in use, while Renderers() also returns those of inactive
    // objects. Comparing the two tells which head is really drawn.
    const auto& live = engine::Registry<engine::MeshRenderer>::items();
    for (size_t i = 0; i < p->head.size(); ++i) {
        GameObject& slot = *p->head[i];
        std::set<const void*> meshes;
        for (auto* r : Renderers(slot)) {
            meshes.insert(r->mesh.get());
            const bool drawn = std::find(live.begin(), live.end(), r) != live.end();
            EXPECT_EQ(drawn, i == 2) << "head " << i << ": only the worn one is drawn";
        }
        EXPECT_FALSE(meshes.empty()) << "head " << i;
        designs.insert(meshes);
        // It sits on top of the head and moves with it.
        EXPECT_TRUE(slot.transform().IsChildOf(&Find(p->gameObject(), "ModelHead")->transform())) << i;
    }
    EXPECT_EQ(designs.size(), p->head.size()) << "every head accessory looks different";
}

TEST_F(Models, TheChestLidOpensWhenItsAnimatorIsSwitchedOnAndNotBefore) {
    // Empty road materials will do, as only the chest is made from these templates.
    const RoadMaterials mats{};
    const PlayTemplates pt = MakePlayTemplates(mats);
    GameObject* chest = engine::Instantiate(pt.chest, {0, 0, 50}, engine::Euler(0, 0, 0));
    GameObject* lid = Find(*chest, "ModelLid");
    // World height of a point at the lid's front, 2 units from its origin. It rises as the lid
    // swings about the hinge at the back.
    auto lidFront = [&] { return lid->transform().TransformPoint({0, 0, -2.f}).y; };  // the lock's edge
    // A second passes with the animator off. A lid that opened by itself would already be up when
    // shut is read, and the rise of 1.5 checked later would not be reached.
    for (int i = 0; i < 60; ++i) e.Step(1.0 / 60);
    const float shut = lidFront();
    const engine::GameObject* confettiObject = Find(*chest, "ModelConfetti");
    ASSERT_TRUE(confettiObject);
    auto* confetti = confettiObject->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(confetti);
    EXPECT_FALSE(confetti->isPlaying());
    chest->GetComponent<engine::Animator>()->enabled(true);  // the win
    for (int i = 0; i < 60; ++i) e.Step(1.0 / 60);
    const glm::quat turn = Find(*chest, "ModelLidHinge")->transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 110, 2) << "fully open";
    // The axis may point either way along x, depending on the sign of the turn, so only its size
    // is compared.
    EXPECT_NEAR(std::abs(glm::axis(turn).x), 1, 1e-3) << "about its hinge along the chest";
    EXPECT_GT(lidFront(), shut + 1.5f) << "the lid swings up and back";
    // This point is in front of the hinge, at smaller z, while the lid is shut. It can pass behind
    // only once the lid has turned more than 90 degrees, which a check of height alone would not
    // show.
    EXPECT_GT(Find(*chest, "ModelLid")->transform().TransformPoint({0, 0.5f, -1}).z,
              Find(*chest, "ModelLidHinge")->transform().position().z) << "open past upright";
    EXPECT_TRUE(confetti->isPlaying());
}

TEST_F(Models, SpinnerArmsTurnWithTheirHub) {
    const PlayTemplates pt = MakePlayTemplates(RoadMaterials{});
    GameObject* spinner = engine::Instantiate(pt.laid[ObstacleKind::CircleSpin], {2, 1, 30}, engine::Euler(0, 0, 0));
    e.Step(1.0 / 60);
    GameObject* arm = Find(*spinner, "ModelArmTips");
    ASSERT_NE(arm, nullptr);
    const glm::vec3 tip0 = arm->transform().TransformPoint({4, 0, 0});
    // Thirty steps are half a second, or 45 degrees at 90 degrees a second. A point 4 units out
    // then moves 2 x 4 x sin(22.5) = 3.06 in a straight line, well over the 2 asked for.
    for (int i = 0; i < 30; ++i) e.Step(1.0 / 60);
    const glm::vec3 tip1 = arm->transform().TransformPoint({4, 0, 0});
    EXPECT_GT(glm::length(tip1 - tip0), 2.f) << "a quarter second of turning at 90 degrees a second moves a tip";
    // A turn about any other axis would lift or lower the tip.
    EXPECT_NEAR(tip1.y, tip0.y, 1e-3f) << "about the upright";
}

TEST(ModelsInThePlayScene, MeshesDoNotMultiplyWithCopiesAndEveryShippedLevelStaysUnder60kTriangles) {
    testing::PlaySceneHarness play;
    // Twice the road and twice the obstacles: the same meshes serve.
    std::set<const void*> shortRoad, longRoad;
    // With the culler off every piece draws, in view or not.
    auto allDrawn = [] { engine::OcclusionCuller::Instance()->enabled(false); };
    // One obstacle of each entry on 20 tiles here, two of each on 40 tiles in the second load.
    play.Load(testing::ModelLevel({{1, {40}}, {3, {60}}, {13, {20}}, {14, {3}}}, 20));
    allDrawn();
    for (auto* r : engine::Registry<engine::MeshRenderer>::items()) shortRoad.insert(r->mesh.get());
    // Copied as a number, because items() is a live list that the next load changes.
    const size_t fewRenderers = engine::Registry<engine::MeshRenderer>::items().size();

    play.Load(testing::ModelLevel({{1, {40, 80}}, {3, {60, 100}}, {13, {20, 70}}, {14, {3, 12}}}, 40));
    allDrawn();
    for (auto* r : engine::Registry<engine::MeshRenderer>::items()) longRoad.insert(r->mesh.get());
    // Makes sure the second scene really has more pieces: from 100 renderers it must reach over
    // 150. Otherwise equal mesh sets would prove nothing.
    EXPECT_GT(engine::Registry<engine::MeshRenderer>::items().size(), fewRenderers * 3 / 2);

    EXPECT_EQ(longRoad, shortRoad);

    // The play scene goes first: SceneTriangles() is not told which engine to count, so pieces
    // still loaded could be added to every level below.
    play.Unload();
    long most = 0;
    int mostFile = 0;
    // Preferences live in memory for the rest of the test, so building levels leaves no file
    // behind. Prefs gets a bare pointer, so the store has to outlive the binding.
    auto store = engine::PrefsStore::InMemory();
    engine::Prefs::Bind(store.get());
    for (int f = 1; f <= kLevelFileCount; ++f) {
        const auto text = engine::Resources::LoadText(LevelFileName(f));
        ASSERT_TRUE(text) << f;
        LevelFile file = ParseLevelFile(LevelFileName(f), *text);
        ASSERT_TRUE(file.ok()) << file.error;
        // A new host for each file, gone at the end of the turn, so each count covers a single
        // level.
        engine::Host host;
        engine::Engine& e = host.engine();
        testing::BuildLevelOnly(e, file.list);
        const long triangles = testing::SceneTriangles();
        // Remembers which file is the heaviest so a failure can name it; on a tie the first one
        // stays.
        if (triangles > most) most = triangles, mostFile = f;
    }
    LevelOverride::Clear();
    // Unbound while the store still exists, as it is destroyed when the test returns.
    engine::Prefs::Bind(nullptr);
    EXPECT_LT(most, 60000) << "Level_" << mostFile;
    // Written to the test report on a pass as well, so growth towards the limit can be seen before
    // it is crossed.
    RecordProperty("most_triangles", static_cast<int>(most));
    RecordProperty("most_triangles_level_file", mostFile);
}

}  // namespace
}  // namespace gulliver
