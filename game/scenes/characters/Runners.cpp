/*
 * Builds the player and the bot racer as ready root objects, and the body colour materials. Both
 * runners start with AddRunner, which sets the scale and layer and adds the body, capsule and
 * animator; each builder then adds its controller and fills it from the tuning and from those
 * components. AddRunner therefore has to run before the GetComponent calls. The player also gets a
 * body mesh, a splash effect, head accessories and hooks into the UI.
 */
#include <iterator>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "game/art/Dress.h"
#include "game/characters/BotController.h"
#include "game/characters/Layers.h"
#include "game/characters/PlayerController.h"
#include "game/kit/TemplateKit.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/scenes/characters/RunnerAnimations.h"
#include "game/screens/UIController.h"
#include "game/util/Tags.h"

namespace gulliver {

namespace {

using engine::GameObject;
using engine::RigidbodyConstraints;

// The body colours by ID, as the shop sells them (assets/shop.json names and prices them). Each
// stays apart from the others and from the rivals' slate and lavender.
const glm::vec4 kBodyColors[] = {
    {0.95f, 0.30f, 0.30f, 1},  // cherry
    {0.25f, 0.55f, 0.95f, 1},  // ocean
    {0.30f, 0.80f, 0.40f, 1},  // mint
    {0.98f, 0.80f, 0.25f, 1},  // sunny
    {0.70f, 0.40f, 0.90f, 1},  // grape
    {0.98f, 0.55f, 0.20f, 1},  // tangerine
    {0.20f, 0.80f, 0.80f, 1},  // lagoon
    {0.95f, 0.45f, 0.70f, 1},  // bubblegum
    {0.96f, 0.96f, 0.98f, 1},  // snow
    {0.70f, 0.92f, 0.22f, 1},  // lime
    {0.52f, 0.33f, 0.20f, 1},  // cocoa
    {0.14f, 0.14f, 0.17f, 1},  // ink
};

// Body, capsule, animator and model shared by the player and the bot racer.
void AddRunner(GameObject& go, const CharacterTuning& t, float mass, float size) {
    // The capsule's sizes are given at size 1 and grow with this scale: at the default start size
    // 2.6, a capsule 2.0 high and 0.5 in radius becomes 5.2 high and 1.3 in radius.
    go.transform().localScale(glm::vec3(size));
    go.layer(layers::Runner);
    // Rotation frozen so it never tips over; x frozen keeps it in its lane.
    kit::AddBody(go, mass, false, RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX);
    auto* cap = go.AddComponent<engine::CapsuleCollider>();
    cap->radius = t.capsuleRadius;
    cap->height = t.capsuleHeight;
    cap->center = {0, t.capsuleHeight / 2, 0};  // feet at the origin: growing lifts the head only
    AddRunnerAnimator(go);
}

}  // namespace

// The index is the colour ID. The default count of 8 takes cherry to bubblegum; a count above the
// 12 listed colours starts over, so Body_12 would be cherry again. A count of 0 gives an empty
// list.
std::vector<engine::MaterialPtr> MakeBodyColorMaterials(const CharacterTuning& t) {
    std::vector<engine::MaterialPtr> out;
    for (int i = 0; i < t.bodyColorCount; ++i)
        out.push_back(engine::MakeMaterial("Body_" + std::to_string(i), kBodyColors[i % std::size(kBodyColors)]));
    return out;
}

PlayerController* BuildPlayer(const CharacterTuning& t, const glm::vec3& position, const PlayerLinks& links) {
    GameObject* go = engine::NewObject("Player");
    go->tag(tags::Player);
    go->transform().position(position);
    AddRunner(*go, t, t.playerMass, t.playerStartSize);

    GameObject& body = kit::Child(*go, "ModelBody");
    auto* bodyMesh = body.AddComponent<engine::MeshRenderer>();
    GameObject& splash = kit::Child(*go, "WaterEffect");
    auto* ps = splash.AddComponent<engine::ParticleSystem>();
    engine::particles::Splash(*ps);
    // The effect loops and plays on waking, but its object is switched off below, so switching the
    // object on is enough to start the splash.
    ps->loop = true;
    ps->playOnAwake = true;
    splash.SetActive(false);

    auto* p = go->AddComponent<PlayerController>();
    // These hooks look up UIController::instance when they are called, not now, so the UI may be
    // built after the player. It must exist by the time a hook runs, since there is no null check.
    p->screens.runStarted = [] {
        UIController::instance->SetButtonState(false);
        UIController::instance->levelProcess->SetActive(false);
    };
    p->screens.balancesChanged = [] { UIController::instance->UpdateCoinAndTicket(); };
    p->_rigid = go->GetComponent<engine::Rigidbody>();
    // The slider and the camera come straight from the caller; a PlayerLinks left at its defaults
    // passes null for both.
    p->slider = links.slider;
    p->scaleValue = t.scaleValue;
    p->virtualCam = links.virtualCam;
    p->anim = go->GetComponent<engine::Animator>();
    p->colorMesh = bodyMesh;
    // The list is in colour ID order, so a colour ID can be used as its index.
    p->colorMat = MakeBodyColorMaterials(t);
    p->cap = go->GetComponent<engine::CapsuleCollider>();
    p->speed = t.playerSpeed;
    p->SpeedAnimValue = t.playerSpeedAnimValue;
    p->offsetSpeed = t.playerOffsetSpeed;
    p->smoothStep = t.playerSmoothStep;
    p->waterEffect = &splash;
    // Head_i is stored at head[i], so the order of this loop fixes the accessory numbers. They all
    // start hidden.
    for (int i = 0; i < t.headCount; ++i) {
        GameObject& h = kit::Child(*go, "Head_" + std::to_string(i));
        // This is the top of the capsule in unscaled units, so an accessory stays on the head as
        // the runner grows: at size 2.6 it sits 5.2 above the feet.
        h.transform().localPosition({0, t.capsuleHeight, 0});
        h.SetActive(false);
        p->head.push_back(&h);
    }
    p->jumpingPower = t.playerJumpingPower;
    p->fallDepth = t.fallDepth;
    p->fallOutside = t.fallOutside;
    // Dressing comes last, once the body, splash and head children are all in place.
    art::DressPlayer(*go);
    return p;
}

BotController* BuildBot(const CharacterTuning& t, const glm::vec3& position) {
    GameObject* go = engine::NewObject("Bot");
    go->tag(tags::Bot);
    // AddRunner freezes x on the body, so physics keeps the racer in the lane given by this
    // position.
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
    // Both runners take their fall limits from the same tuning values, so a change there affects
    // the player and the racer alike.
    b->fallDepth = t.fallDepth;
    b->fallOutside = t.fallOutside;
    art::DressBot(*go);
    return b;
}

}  // namespace gulliver
