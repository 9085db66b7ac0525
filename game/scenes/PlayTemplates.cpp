/*
 * Makes the templates of the level's pieces, from road and bridge to obstacles, chest and coin.
 * MakePlayTemplates reads their sizes from Tuning and wraps a build function for each with Make;
 * colliders, tags and bodies are added when that function runs on a new root object. The functions
 * outlive the call that made them, so they capture by value. DressModel comes after the physics,
 * and AddRoadColor after DressModel, whose mesh it looks for.
 */
#include "game/scenes/PlayTemplates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/RoadColor.h"
#include "game/scenes/Models.h"
#include "game/scenes/Spin.h"
#include "game/scenes/Tuning.h"
#include "game/util/Tags.h"

namespace gulliver {

namespace {

using engine::GameObject;

// Building is put off: the function is stored in the template and does its work on the root it is
// given later. The position and rotation are the template's defaults, and the pieces here leave z
// at 0.
engine::TemplateRef Make(std::string name, glm::vec3 position, glm::quat rotation,
                         std::function<void(GameObject&)> build) {
    auto t = std::make_shared<engine::Template>();
    t->name = std::move(name);
    t->build = std::move(build);
    t->position = position;
    t->rotation = rotation;
    return t;
}

// A child holding one box, tagged; static unless a body up its parents takes it.
engine::BoxCollider* Box(GameObject& parent, const std::string& name, const std::string& tag,
                         const glm::vec3& center, const glm::vec3& size, bool trigger = false) {
    GameObject* go = engine::NewObject(name, &parent.transform());
    go->tag(tag);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->center = center;
    box->size = size;
    if (trigger) box->isTrigger(true);
    return box;
}

// A child that cancels the placement's rotation, so the shapes below it are laid out along the
// world's axes whatever rotation the builder places the piece with.
GameObject& WorldAligned(GameObject& root, const glm::quat& placement) {
    GameObject* go = engine::NewObject("Shape", &root.transform());
    // The parent's rotation times its own inverse is no rotation. This holds only while placement
    // equals the rotation the piece is really placed with, so the value given here and the one
    // given to Make must change together.
    go->transform().localRotation(glm::inverse(placement));
    return *go;
}

// Call after DressModel: the renderer is searched for among the children, and before dressing
// there is none to find.
void AddRoadColor(GameObject& go, const RoadMaterials& mats) {
    auto* rc = go.AddComponent<RoadColor>();
    rc->mesh = go.GetComponentInChildren<engine::MeshRenderer>(true);
    rc->mat = mats;
}

// The arm count picks the tuning section: 1 reads play.circleSpin, any other count
// play.trippleSpin. Length, thickness and speed are read now and copied into the build function;
// the post's height is read again whenever a spinner is built.
engine::TemplateRef Spinner(const std::string& name, const std::string& kind, int arms) {
    const std::string p = "play." + std::string(arms == 1 ? "circleSpin" : "trippleSpin");
    const float len = Tuning::Float(p + ".armLength");
    const float thick = Tuning::Float(p + ".armThickness");
    const float rate = Tuning::Float(p + ".degreesPerSecond");
    return Make(name, {Tuning::Float(p + ".x"), Tuning::Float(p + ".y"), 0}, engine::Euler(0, 0, 0),
                [=](GameObject& root) {
                    // The root sits at the arms' height, so the post hangs down from it to the
                    // ground. With y = 2 the box is centred at -1 and 2 tall, from -2 to 0
                    // locally, which is 0 to 2 in the world.
                    Box(root, "Post", tags::Untagged, {0, -0.5f * Tuning::Float(p + ".y"), 0},
                        {0.6f, Tuning::Float(p + ".y"), 0.6f});
                    GameObject* hub = engine::NewObject("Arms", &root.transform());
                    // The body is on the hub, so the arms' colliders move with it while the post,
                    // a child of the root, stays static. Kinematic, so that collisions do not push
                    // the arms off their turn.
                    auto* rb = hub->AddComponent<engine::Rigidbody>();
                    rb->isKinematic(true);
                    for (int k = 0; k < arms; ++k) {
                        GameObject* arm = engine::NewObject("Arm", &hub->transform());
                        // Three arms stand at 0, 120 and 240 degrees; a fourth would fall on the
                        // first.
                        arm->transform().localRotation(engine::Euler(0, 120.f * static_cast<float>(k), 0));
                        auto* box = arm->AddComponent<engine::BoxCollider>();
                        // One arm crosses the hub; the three of a triple spinner reach out from it.
                        box->center = arms == 1 ? glm::vec3(0) : glm::vec3(len / 2, 0, 0);
                        box->size = {len, thick, thick};
                    }
                    auto* spin = hub->AddComponent<Spin>();
                    spin->body = rb;
                    spin->degreesPerSecond = rate;
                    DressModel(root, kind);
                });
}

}  // namespace

// Most of the tuning is read here, so a missing or mistyped value throws TuningError before any
// template is returned.
PlayTemplates MakePlayTemplates(const RoadMaterials& mats) {
    PlayTemplates t;
    const float roadW = Tuning::Float("play.road.width");
    const float roadT = Tuning::Float("play.road.thickness");

    // Laid at y = -0.6: the top face is the road's surface at y = 0.
    t.road = Make("RoadTile", {0, -0.6f, 0}, engine::Euler(0, 0, 0), [=](GameObject& root) {
        root.tag(tags::Ground);
        auto* box = root.AddComponent<engine::BoxCollider>();
        // A tile runs from its placement's z to z + 6, as the box is 6 long and centred at 3. The
        // box is centred on the root in y, so the top meets y = 0 at a thickness of 1.2: -0.6 +
        // 1.2 / 2 = 0. Change the thickness and the height of the placement together.
        box->center = {0, 0, 3};
        box->size = {roadW, roadT, 6};
        DressModel(root, "RoadTile");
        AddRoadColor(root, mats);
    });

    const float bridgeW = Tuning::Float("play.bridge.width");
    const float bridgeT = Tuning::Float("play.bridge.thickness");
    t.bridge = Make("Bridge", {0, 0, 0}, engine::Euler(0, 0, 0), [=](GameObject& root) {
        root.tag(tags::Bridge);
        auto* box = root.AddComponent<engine::BoxCollider>();
        // Lowered by half its thickness, so the top stays at the placement's y whatever the tuning
        // says. In z it covers 15 - 15 = 0 to 15 + 15 = 30.
        box->center = {0, -bridgeT / 2, 15};
        box->size = {bridgeW, bridgeT, 30};
        DressModel(root, "Bridge");
    });

    // Placed at (x, 0.15, z + 9) turned (90, 90, 0); the section covers z to z + 48.
    const float curveW = Tuning::Float("play.curve.width");
    t.curveRoad = Make("CurveRoad", {0, 0.15f, 0}, engine::Euler(90, 90, 0), [=](GameObject& root) {
        GameObject& shape = WorldAligned(root, engine::Euler(90, 90, 0));
        // The tag goes on the shape, not the root, because the shape holds the collider.
        shape.tag(tags::Ground);
        auto* box = shape.AddComponent<engine::BoxCollider>();
        // Takes back the placement's offsets: -0.15 puts the top at y = 0 again, and in z the box
        // runs from 15 - 24 = -9 to 15 + 24 = 39, which from z + 9 gives z to z + 48.
        box->center = {0, -0.15f - roadT / 2, 15};
        box->size = {curveW, roadT, 48};
        DressModel(root, "Curve");
        AddRoadColor(root, mats);
    });

    const glm::vec3 chestSize = Tuning::Vec3("play.chest.size");
    const glm::vec3 chestTrigger = Tuning::Vec3("play.chest.triggerSize");
    t.chest = Make("Chest", {Tuning::Float("play.chest.x"), 0, 0}, engine::Euler(0, 0, 0), [=](GameObject& root) {
        root.tag(tags::Treasure);
        auto* rb = root.AddComponent<engine::Rigidbody>();
        rb->isKinematic(true);
        auto* box = root.AddComponent<engine::BoxCollider>();
        // The front face lies at the placement's z and the base at its y. A chest 2 deep fills z 0
        // to 2, and a trigger 3 deep fills -3 to 0, so the two meet without overlapping.
        box->center = {0, chestSize.y / 2, chestSize.z / 2};
        box->size = chestSize;
        // The trigger stands before the chest, so the run ends as the runner arrives.
        Box(root, "Trigger", tags::Treasure, {0, chestTrigger.y / 2, -chestTrigger.z / 2}, chestTrigger, true);
        auto* anim = root.AddComponent<engine::Animator>();
        // Added switched off, so it plays nothing until it is enabled.
        anim->enabled(false);
        DressModel(root, "Chest");
    });

    const glm::vec3 jump = Tuning::Vec3("play.jumpZone.size");
    t.jumpZone = Make("JumpZone", {Tuning::Float("play.jumpZone.x"), 0.2f, 0}, engine::Euler(0, 0, 0),
                      [=](GameObject& root) {
                          root.tag(tags::JumpZone);
                          auto* box = root.AddComponent<engine::BoxCollider>();
                          // The zone begins at the placement and reaches forward and up from it,
                          // so a longer one in the tuning grows along +z without moving its near
                          // edge. As a trigger it reports contact and blocks no one.
                          box->center = {0, jump.y / 2, jump.z / 2};
                          box->size = jump;
                          box->isTrigger(true);
                          DressModel(root, "JumpZone");
                      });

    // A bar across the lane at the clearance height: a character taller than that bumps into it.
    const float clearance = Tuning::Float("play.barrier.clearance");
    const glm::vec3 bar = Tuning::Vec3("play.barrier.barSize");
    t.barrier = Make("Barrier", {Tuning::Float("play.barrier.x"), 0, 0}, engine::Euler(0, 0, 0), [=](GameObject& root) {
        GameObject* b = engine::NewObject("Bar", &root.transform());
        b->tag(tags::Barrier);
        // The body is on the bar alone, which leaves the posts static and outside the Barrier tag.
        auto* rb = b->AddComponent<engine::Rigidbody>();
        rb->isKinematic(true);
        auto* box = b->AddComponent<engine::BoxCollider>();
        // The underside is exactly at the clearance. With a clearance of 2 and a bar 0.5 high, the
        // bar fills y 2 to 2.5 and the posts y 0 to 2.5.
        box->center = {0, clearance + bar.y / 2, 0};
        box->size = bar;
        // One post beyond each end: for a bar 4 wide they are centred at -2.3 and 2.3, and being
        // 0.5 wide they leave a gap of 0.05 to the bar.
        for (float side : {-1.f, 1.f})
            Box(root, "Post", tags::Untagged, {side * (bar.x / 2 + 0.3f), (clearance + bar.y) / 2, 0},
                {0.5f, clearance + bar.y, 0.5f});
        DressModel(root, "Barrier");
    });

    // The second argument must be a kind DressModel knows, since an unknown one gets no model.
    t.circleSpin = Spinner("CircleSpin", "CircleSpinner", 1);
    t.trippleSpin = Spinner("TrippleSpin", "TripleSpinner", 3);

    // Placed turned (0, 90, 0); the steps climb along +z from the placement's z.
    const int steps = Tuning::Int("play.stair.steps");
    const float rise = Tuning::Float("play.stair.rise");
    const float run = Tuning::Float("play.stair.run");
    const float top = Tuning::Float("play.stair.top");
    const float stairW = Tuning::Float("play.stair.width");
    t.stair = Make("Stair", {Tuning::Float("play.stair.x"), Tuning::Float("play.stair.y"), 0}, engine::Euler(0, 90, 0),
                   [=](GameObject& root) {
                       GameObject& shape = WorldAligned(root, engine::Euler(0, 90, 0));
                       for (int k = 0; k < steps; ++k) {
                           // Each step is a solid block from the base up, so there is no gap
                           // beneath to get caught in. With rise 0.5 and run 1, step 0 is 0.5 high
                           // over z 0 to 1, step 1 is 1 high over z 1 to 2.
                           const float h = rise * static_cast<float>(k + 1);
                           Box(shape, "Step", tags::Stair, {0, h / 2, run * static_cast<float>(k) + run / 2},
                               {stairW, h, run});
                       }
                       // The landing is level with the last step and starts where it ends: 3 steps
                       // of rise 0.5 and run 1 with top 2 give a block 1.5 high over z 3 to 5.
                       const float h = rise * static_cast<float>(steps);
                       Box(shape, "Landing", tags::Stair, {0, h / 2, run * static_cast<float>(steps) + top / 2},
                           {stairW, h, top});
                       DressModel(root, "Stair");
                   });

    const glm::vec3 boost = Tuning::Vec3("play.speedBoost.size");
    t.speedBoost = Make("SpeedBoost", {Tuning::Float("play.speedBoost.x"), Tuning::Float("play.speedBoost.y"), 0},
                        engine::Euler(0, 0, 0), [=](GameObject& root) {
                            root.tag(tags::SpeedBoost);
                            auto* box = root.AddComponent<engine::BoxCollider>();
                            // Centred on the placement's z, unlike the jump zone: a boost 4 deep
                            // reaches from -2 to 2.
                            box->center = {0, boost.y / 2, 0};
                            box->size = boost;
                            box->isTrigger(true);
                            DressModel(root, "SpeedBoost");
                        });

    const float coinR = Tuning::Float("play.coin.radius");
    t.coin = Make("Coin", {0, 2, 0}, engine::Euler(0, 0, 0), [=](GameObject& root) {
        // A coin carries the Gem tag and the Gem model, so whatever tells pickups apart by tag
        // sees a gem.
        root.tag(tags::Gem);
        auto* s = root.AddComponent<engine::SphereCollider>();
        s->radius = coinR;
        s->isTrigger(true);
        DressModel(root, "Gem");
    });
    return t;
}

}  // namespace gulliver
