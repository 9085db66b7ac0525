#include "game/scenes/characters/CharacterTemplates.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/ui/Slider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Bot.h"
#include "game/characters/BotController.h"
#include "game/characters/BotHolder.h"
#include "game/characters/CarController.h"
#include "game/characters/KeyObj.h"
#include "game/characters/Layers.h"
#include "game/characters/MiniCar.h"
#include "game/characters/PlayerController.h"
#include "game/characters/WallBreak.h"
#include "game/characters/WaterController.h"
#include "game/scenes/Models.h"
#include "game/scenes/Tuning.h"
#include "game/scenes/characters/RunnerAnimations.h"
#include "game/util/Tags.h"

namespace gulliver {

namespace {

using engine::GameObject;
using engine::RigidbodyConstraints;

engine::TemplateRef Make(std::string name, glm::vec3 position, glm::quat rotation,
                         std::function<void(GameObject&)> build) {
    auto t = std::make_shared<engine::Template>();
    t->name = std::move(name);
    t->build = std::move(build);
    t->position = position;
    t->rotation = rotation;
    return t;
}

GameObject& Child(GameObject& parent, const std::string& name, const std::string& tag = tags::Untagged) {
    GameObject* go = engine::NewObject(name, &parent.transform());
    go->tag(tag);
    return *go;
}

engine::BoxCollider* AddBox(GameObject& go, const glm::vec3& center, const glm::vec3& size) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->center = center;
    box->size = size;
    return box;
}

engine::Rigidbody* AddBody(GameObject& go, float mass, bool kinematic, RigidbodyConstraints c) {
    auto* rb = go.AddComponent<engine::Rigidbody>();
    rb->mass = mass;
    rb->isKinematic(kinematic);
    rb->constraints(c);
    return rb;
}

RigidbodyConstraints ConstraintsByName(const std::vector<std::string>& names) {
    static const std::pair<const char*, RigidbodyConstraints> kNames[] = {
        {"None", RigidbodyConstraints::None},
        {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
        {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
        {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
        {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
        {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
        {"FreezePosition", RigidbodyConstraints::FreezePosition},
        {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
        {"FreezeAll", RigidbodyConstraints::FreezeAll},
    };
    RigidbodyConstraints c = RigidbodyConstraints::None;
    for (const auto& n : names) {
        bool known = false;
        for (const auto& [name, flag] : kNames)
            if (n == name) {
                c = c | flag;
                known = true;
            }
        if (!known) throw TuningError("tuning: \"bigCar.pushConstraints\" has an unknown constraint \"" + n + "\"");
    }
    return c;
}

// A child that cancels the placement's rotation, so the shapes below it lie along the world's
// axes whatever rotation the builder places the piece with.
GameObject& WorldAligned(GameObject& root, const glm::quat& placement) {
    GameObject& go = Child(root, "Shape");
    go.transform().localRotation(glm::inverse(placement));
    return go;
}

const glm::vec4 kBodyColors[] = {
    {0.95f, 0.30f, 0.30f, 1}, {0.25f, 0.55f, 0.95f, 1}, {0.30f, 0.80f, 0.40f, 1},
    {0.98f, 0.80f, 0.25f, 1}, {0.70f, 0.40f, 0.90f, 1}, {0.98f, 0.55f, 0.20f, 1},
    {0.20f, 0.80f, 0.80f, 1}, {0.95f, 0.45f, 0.70f, 1},
};

// Body, capsule, animator and model shared by the player and the bot racer.
void AddRunner(GameObject& go, const CharacterTuning& t, float mass, float size) {
    go.transform().localScale(glm::vec3(size));
    go.layer(layers::Runner);
    // Rotation frozen so it never tips over; x frozen keeps it in its lane.
    AddBody(go, mass, false, RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX);
    auto* cap = go.AddComponent<engine::CapsuleCollider>();
    cap->radius = t.capsuleRadius;
    cap->height = t.capsuleHeight;
    cap->center = {0, t.capsuleHeight / 2, 0};  // feet at the origin: growing lifts the head only
    AddRunnerAnimator(go);
}

}  // namespace

float SliderValueForSize(const CharacterTuning& t, float size) { return size / 1.3f * t.scaleValue; }

PlayerController* BuildPlayer(const CharacterTuning& t, const glm::vec3& position, const PlayerLinks& links) {
    GameObject* go = engine::NewObject("Player");
    go->tag(tags::Player);
    go->transform().position(position);
    AddRunner(*go, t, t.playerMass, t.playerStartSize);

    GameObject& body = Child(*go, "ModelBody");
    auto* bodyMesh = body.AddComponent<engine::MeshRenderer>();
    GameObject& splash = Child(*go, "WaterEffect");
    auto* ps = splash.AddComponent<engine::ParticleSystem>();
    engine::particles::Splash(*ps);
    ps->loop = true;
    ps->playOnAwake = true;
    splash.SetActive(false);

    auto* p = go->AddComponent<PlayerController>();
    p->_rigid = go->GetComponent<engine::Rigidbody>();
    p->slider = links.slider;
    p->scaleValue = t.scaleValue;
    p->virtualCam = links.virtualCam;
    p->anim = go->GetComponent<engine::Animator>();
    p->colorMesh = bodyMesh;
    for (int i = 0; i < t.bodyColorCount; ++i)
        p->colorMat.push_back(engine::MakeMaterial("Body_" + std::to_string(i),
                                                   kBodyColors[i % std::size(kBodyColors)]));
    p->cap = go->GetComponent<engine::CapsuleCollider>();
    p->speed = t.playerSpeed;
    p->SpeedAnimValue = t.playerSpeedAnimValue;
    p->offsetSpeed = t.playerOffsetSpeed;
    p->smoothStep = t.playerSmoothStep;
    p->waterEffect = &splash;
    for (int i = 0; i < t.headCount; ++i) {
        GameObject& h = Child(*go, "Head_" + std::to_string(i));
        h.transform().localPosition({0, t.capsuleHeight, 0});
        h.SetActive(false);
        p->head.push_back(&h);
    }
    p->jumpingPower = t.playerJumpingPower;
    p->fallDepth = t.fallDepth;
    DressModel(*go, "Player");
    return p;
}

BotController* BuildBot(const CharacterTuning& t, const glm::vec3& position) {
    GameObject* go = engine::NewObject("Bot");
    go->tag(tags::Bot);
    go->transform().position(position);
    AddRunner(*go, t, t.botMass, t.botStartSize);
    auto* b = go->AddComponent<BotController>();
    b->rigid = go->GetComponent<engine::Rigidbody>();
    b->anim = go->GetComponent<engine::Animator>();
    b->speed = t.botSpeed;
    b->SpeedAnimValue = t.botSpeedAnimValue;
    b->offsetSpeed = t.botOffsetSpeed;
    b->jumpingPower = t.botJumpingPower;
    b->smoothStep = t.botSmoothStep;
    b->fallDepth = t.fallDepth;
    DressModel(*go, "Bot");
    return b;
}

CharacterTemplates MakeCharacterTemplates(const CharacterTuning& t) {
    CharacterTemplates out;
    const glm::quat none = engine::Euler(0, 0, 0);

    // Pieces stand inside the blocking shape, whose face is a little proud of them, so a
    // character meets the wall ("Wall") and not the pieces ("Box") until it breaks.
    out.wall = Make("Wall", {0, 0, 0}, none, [t](GameObject& root) {
        root.tag(tags::Wall);
        const glm::vec3 piece = t.wallPiece;
        const glm::vec3 whole{piece.x * t.wallColumns, piece.y * t.wallRows, piece.z};
        auto* w = root.AddComponent<WallBreak>();
        w->box = AddBox(root, {0, whole.y / 2, whole.z / 2}, whole + glm::vec3(0.1f, 0, 0.1f));
        for (int r = 0; r < t.wallRows; ++r)
            for (int c = 0; c < t.wallColumns; ++c) {
                GameObject& p = Child(root, "WallPiece", tags::Box);
                p.transform().localPosition({(c + 0.5f) * piece.x - whole.x / 2, (r + 0.5f) * piece.y,
                                             whole.z / 2 + 0.05f});
                w->boxRigid.push_back(AddBody(p, t.wallPieceMass, true, RigidbodyConstraints::None));
                AddBox(p, {0, 0, 0}, piece * 0.98f);
                DressModel(p, "WallPiece");
            }
        DressModel(root, "Wall");
    });

    // The front is a ramp up to the roof: a character of 7 or less runs up it, a bigger one
    // shoves the car (the car's own push, and the runners' car rule on "FrontCar").
    const RigidbodyConstraints pushed = ConstraintsByName(t.bigCarPushConstraints);
    out.bigCar = Make("BigCar", {0, 0, 0}, none, [t, pushed](GameObject& root) {
        const glm::vec3 b = t.bigCarBody;
        const float ramp = t.bigCarRampLength;
        auto* rb = AddBody(root, t.bigCarMass, true, RigidbodyConstraints::None);
        GameObject& bodyPart = Child(root, "Car", tags::Car);
        AddBox(bodyPart, {0, b.y / 2, ramp + b.z / 2}, {b.x, b.y, b.z});
        GameObject& front = Child(root, "FrontCar", tags::FrontCar);
        const float slope = std::sqrt(ramp * ramp + b.y * b.y);
        front.transform().localPosition({0, b.y / 2, ramp / 2});
        front.transform().localRotation(engine::Euler(-glm::degrees(std::atan2(b.y, ramp)), 0, 0));
        AddBox(front, {0, -0.15f, 0}, {b.x, 0.3f, slope});
        // On the front alone: running onto the roof or into the side does not push the car.
        auto* car = front.AddComponent<CarController>();
        car->carRigid = rb;
        car->rg = pushed;
        GameObject& upper = Child(root, "UpperCar", tags::UpperCar);
        // Its top is just above the body's, so a character on the roof touches it alone.
        AddBox(upper, {0, b.y - 0.13f, ramp + b.z / 2}, {b.x, 0.3f, b.z});
        DressModel(root, "BigCar");
    });

    out.miniCar = Make("MiniCar", {0, 0, 0}, none, [t](GameObject& root) {
        root.tag(tags::Car);
        auto* m = root.AddComponent<MiniCar>();
        m->rg = AddBody(root, t.miniCarMass, true, RigidbodyConstraints::None);
        AddBox(root, {0, t.miniCar.y / 2, t.miniCar.z / 2}, t.miniCar);
        DressModel(root, "MiniCar");
    });

    out.deadParticle = Make("DeadParticle", {0, 0, 0}, none, [](GameObject& root) {
        auto* ps = root.AddComponent<engine::ParticleSystem>();
        engine::particles::Puff(*ps);
    });

    out.smallBot = Make("SmallBot", {0, 0, 0}, none, [t, dead = out.deadParticle](GameObject& root) {
        root.transform().localScale(glm::vec3(t.smallBotSize));
        auto* bot = root.AddComponent<Bot>();
        bot->deadParticle = dead;
        bot->rigid = AddBody(root, t.smallBotMass, false, RigidbodyConstraints::FreezeRotation);
        auto* cap = root.AddComponent<engine::CapsuleCollider>();
        cap->radius = t.capsuleRadius;
        cap->height = t.capsuleHeight;
        cap->center = {0, t.capsuleHeight / 2, 0};
        bot->box = cap;
        AddSmallBotAnimator(root);
        bot->anim = root.GetComponent<engine::Animator>();
        DressModel(root, "SmallBot");
    });

    // The crowd waits just past the zone's trigger; the player coming in makes it lunge.
    out.botHolder = Make("BotHolder", {0, 0, 0}, none, [t, small = out.smallBot](GameObject& root) {
        auto* holder = root.AddComponent<BotHolder>();
        auto* zone = AddBox(root, {0, t.botHolderZone.y / 2, t.botHolderZone.z / 2}, t.botHolderZone);
        zone->isTrigger(true);
        const int perRow = 3;
        const float spacing = t.botHolderZone.x / perRow;
        for (int i = 0; i < t.smallBotCount; ++i) {
            const int row = i / perRow, col = i % perRow;
            const glm::vec3 local{(col + 0.5f) * spacing - t.botHolderZone.x / 2, 0,
                                  t.botHolderZone.z + 1.f + 1.8f * static_cast<float>(row)};
            GameObject* b = engine::Instantiate(small, root.transform().TransformPoint(local),
                                                root.transform().rotation(), &root.transform());
            holder->listBot.push_back(b->GetComponent<Bot>());
        }
    });

    out.key = Make("Key", {0, 0, 0}, none, [](GameObject& root) {
        root.AddComponent<KeyObj>();
        AddBox(root, {0, 0, 0}, {2, 2, 2})->isTrigger(true);
        DressModel(root, "Key");
    });

    // Placed at (x, 0, z + 12) turned (90, 0, 0), the section covers z to z + 30. Every floor
    // lies level with the road. A small character wades on the first floor ("Water": the
    // splash shows) over the bed ("Ground", which keeps the drive: an undriven runner would
    // stop in a few units under the floor's friction); one bigger than 5 switches the first
    // floor off and strides over the second ("Ground"), dry.
    const glm::quat waterRot = engine::Euler(90, 0, 0);
    out.water = Make("Water", {0, 0, 0}, waterRot, [t, waterRot](GameObject& root) {
        GameObject& shape = WorldAligned(root, waterRot);
        const float mid = t.waterLength / 2 - 12;
        const glm::vec3 floorAt{0, -0.6f, mid}, floor{t.waterWidth, 1.2f, t.waterLength};
        // Made before the first floor, so its contacts come first in each step and the water's
        // splash is what a wader shows.
        GameObject& bed = Child(shape, "Bed", tags::Ground);
        AddBox(bed, floorAt, floor);
        GameObject& floor2 = Child(shape, "Floor2", tags::Ground);
        auto* box2 = AddBox(floor2, floorAt, floor);
        box2->enabled(false);
        // The first floor and the trigger volume share the controller's object: static shapes
        // report their contacts to their own object.
        shape.tag(tags::Water);
        auto* w = shape.AddComponent<WaterController>();
        w->box1 = AddBox(shape, floorAt, floor);
        w->box2 = box2;
        AddBox(shape, {0, t.waterDepth / 2, mid}, {t.waterWidth, t.waterDepth, t.waterLength})->isTrigger(true);
        DressModel(root, "Water");
    });
    return out;
}

}  // namespace gulliver
