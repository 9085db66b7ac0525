/*
 * Assembles a jointed figure from shared primitive meshes and hands its moving joints to a
 * RunnerPose. BuildRunner makes the chain rig, hips, torso, head, with the legs on the hips and
 * the arms on the torso. The Dress functions choose the mesh detail and the materials, call it,
 * and then hang extras on the head of the pose it returns. Joints are plain nodes and the visible
 * limbs are children set off from them, so turning a node swings a limb from its end.
 */
#include "game/art/RunnerModel.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataUseInGame.h"
#include "game/art/Dress.h"
#include "game/art/ModelKit.h"
#include "game/art/Palette.h"
#include "game/art/RunnerPose.h"

namespace gulliver::art {

namespace {

using engine::GameObject;
using engine::meshes::Capsule;
using engine::meshes::Cylinder;
using engine::meshes::Sphere;

// The figure in its own units: 2 tall, feet at 0, like the capsule it moves with.
constexpr float kHipY = 0.72f;
constexpr float kLegX = 0.17f;
constexpr float kShoulderX = 0.40f, kShoulderY = 0.54f;  // from the hips
constexpr float kNeckY = 0.60f;                          // from the hips
constexpr float kHeadRadius = 0.40f, kHeadCentre = 0.28f;  // from the neck

struct RunnerMeshes {
    engine::MeshPtr torso, head, eyes, leg, arm, shadow;
};

// The two sets differ in tessellation but not in size, so the offsets in BuildRunner fit both.
// Both are made on the first call, whichever is asked for.
const RunnerMeshes& Meshes(bool fine) {
    static const RunnerMeshes kFine{
        SharedMesh("RunnerTorso", [] { return Capsule(0.33f, 0.82f, 16, 4); }),
        SharedMesh("RunnerHead", [] { return Sphere(kHeadRadius, 16, 12); }),
        SharedMesh("RunnerEyes", [] {
            // The eyes are placed from the neck with the head's centre already added in, which is
            // why BuildRunner draws them at the head pivot with no offset.
            auto eye = Sphere(0.07f, 8, 6);
            return Merge({{eye, At({-0.14f, kHeadCentre + 0.04f, 0.35f}, {}, {0.9f, 1.25f, 0.6f})},
                          {eye, At({0.14f, kHeadCentre + 0.04f, 0.35f}, {}, {0.9f, 1.25f, 0.6f})}});
        }),
        SharedMesh("RunnerLeg", [] { return Capsule(0.15f, 0.80f, 10, 3); }),
        SharedMesh("RunnerArm", [] { return Capsule(0.11f, 0.60f, 10, 3); }),
        SharedMesh("RunnerShadow", [] { return Cylinder(0.62f, 0.02f, 20); }),
    };
    static const RunnerMeshes kCoarse{
        SharedMesh("CrowdTorso", [] { return Capsule(0.33f, 0.82f, 8, 2); }),
        SharedMesh("CrowdHead", [] { return Sphere(kHeadRadius, 10, 7); }),
        SharedMesh("CrowdEyes", [] {
            auto eye = Sphere(0.07f, 6, 4);
            return Merge({{eye, At({-0.14f, kHeadCentre + 0.04f, 0.35f}, {}, {0.9f, 1.25f, 0.6f})},
                          {eye, At({0.14f, kHeadCentre + 0.04f, 0.35f}, {}, {0.9f, 1.25f, 0.6f})}});
        }),
        SharedMesh("CrowdLeg", [] { return Capsule(0.15f, 0.80f, 6, 1); }),
        SharedMesh("CrowdArm", [] { return Capsule(0.11f, 0.60f, 6, 1); }),
        SharedMesh("CrowdShadow", [] { return Cylinder(0.62f, 0.02f, 12); }),
    };
    return fine ? kFine : kCoarse;
}

GameObject& Pivot(GameObject& parent, const std::string& name, const glm::vec3& at) { return Node(parent, name, at); }

}  // namespace

// The order matters: the body has to be settled before the limbs can borrow its material, and the
// pose has to exist before limb() adds to its tinted list.
RunnerPose* BuildRunner(GameObject& root, engine::MeshRenderer* body, const RunnerLook& look) {
    const RunnerMeshes& m = Meshes(look.fine);
    // Hung on root and not on the rig, so it stays on the ground while the figure bobs, tips and
    // squashes.
    Draw(root, "ModelShadow", m.shadow, Mat(paint::kShadow), {0, 0.015f, 0});

    GameObject& rig = Node(root, "ModelRig");
    GameObject& hips = Pivot(rig, "ModelHips", {0, kHipY, 0});
    GameObject& torso = Pivot(hips, "ModelTorso", {});
    if (body) {
        body->gameObject().transform().SetParent(&torso.transform(), false);
        body->gameObject().transform().localPosition({0, 0.28f, 0});
        body->mesh = m.torso;
        // A material the renderer already has wins over look.bodyColor.
        if (!body->material) body->material = look.bodyColor;
    } else {
        body = Draw(torso, "ModelBody", m.torso, look.bodyColor, {0, 0.28f, 0});
    }
    const engine::MaterialPtr limbs = look.limbColor ? look.limbColor : body->material;

    auto* pose = root.AddComponent<RunnerPose>();
    pose->animator = root.GetComponent<engine::Animator>();
    pose->rig = &rig;
    pose->hips = &hips;
    pose->torso = &torso;
    pose->body = body;
    // The pivot sits at the joint and the mesh hangs below it by `drop`. A limb with its own
    // colour stays out of tinted, or LateUpdate would repaint it in the body's.
    auto limb = [&](GameObject& parent, const char* name, const glm::vec3& at, const engine::MeshPtr& mesh,
                    float drop) -> GameObject& {
        GameObject& p = Pivot(parent, name, at);
        auto* r = Draw(p, std::string(name) + "Mesh", mesh, limbs, {0, drop, 0});
        if (!look.limbColor) pose->tinted.push_back(r);
        return p;
    };
    pose->legL = &limb(hips, "ModelLegL", {-kLegX, 0, 0}, m.leg, -0.33f);
    pose->legR = &limb(hips, "ModelLegR", {kLegX, 0, 0}, m.leg, -0.33f);
    // Arms and head hang from the torso, so lean and twist carry them along and leave the legs
    // alone.
    pose->armL = &limb(torso, "ModelArmL", {-kShoulderX, kShoulderY, 0}, m.arm, -0.22f);
    pose->armR = &limb(torso, "ModelArmR", {kShoulderX, kShoulderY, 0}, m.arm, -0.22f);

    GameObject& head = Pivot(torso, "ModelHead", {0, kNeckY, 0});
    pose->tinted.push_back(Draw(head, "ModelHeadMesh", m.head, body->material, {0, kHeadCentre, 0}));
    Draw(head, "ModelEyes", m.eyes, Mat(paint::kInk));
    pose->head = &head;
    return pose;
}

void DressPlayer(GameObject& go) {
    auto* player = go.GetComponent<PlayerController>();
    engine::MeshRenderer* body = player ? player->colorMesh.get() : nullptr;
    if (!body)
        if (GameObject* b = ChildNamed(go, "ModelBody")) body = b->GetComponent<engine::MeshRenderer>();
    // The colour worn until SetInfo dresses it at the start.
    engine::MaterialPtr worn = SharedMaterial("ModelPlayerDefault", {0.25f, 0.55f, 0.95f, 1});
    if (player && !player->colorMat.empty()) {
        const int id = DataUseInGame::gameData.selectedColorID;
        // With three materials, id 2 is worn while 3 or -1 falls back to entry 0, which the empty
        // check above guarantees.
        const bool known = id >= 0 && static_cast<size_t>(id) < player->colorMat.size();
        worn = player->colorMat[known ? static_cast<size_t>(id) : 0];
    }
    RunnerPose* pose = BuildRunner(go, body, {true, worn, nullptr});
    if (!player) return;
    std::vector<GameObject*> slots;
    // Null heads are kept in the list so that the index still matches the accessory number.
    for (auto& h : player->head) slots.push_back(h.get());
    HangHeadSlots(*pose, slots);
}

// A null slot is skipped but uses up its index: in {a, null, c}, c still gets accessory 2. The
// pose must have its head set, as BuildRunner leaves it.
void HangHeadSlots(RunnerPose& pose, const std::vector<GameObject*>& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
        GameObject* slot = slots[i];
        if (!slot) continue;
        slot->transform().SetParent(&pose.head->transform(), false);
        slot->transform().localPosition({0, kHeadTop, 0});
        AddHeadAccessory(*slot, static_cast<int>(i));
    }
}

void DressBot(GameObject& go) {
    RunnerPose* pose = BuildRunner(go, nullptr, {true, Mat(paint::kBotRacer), nullptr});
    // The rival's red headband.
    const auto band = SharedMesh("BotBand", [] { return Torus(0.385f, 0.05f, 20, 6); });
    // At 0.12 above its centre the head is about 0.382 in radius, so the 0.385 ring hugs it.
    Draw(*pose->head, "ModelBand", band, Mat(paint::kBotBand), {0, kHeadCentre + 0.12f, 0},
         engine::Euler(-8, 0, 0));
}

// Giving a limb colour leaves the head as the sole tinted part.
void DressSmallBot(GameObject& go) {
    BuildRunner(go, nullptr, {false, Mat(paint::kSmallBot), Mat(paint::kSmallBotDark)});
}

}  // namespace gulliver::art
