// Pickups: gems, coins and the golden key turning in the air, and the treasure chest.
#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/Dress.h"
#include "game/art/ModelKit.h"
#include "game/art/Palette.h"
#include "game/art/Pickups.h"

namespace gulliver::art {

namespace {

using engine::GameObject;
using engine::meshes::Box;
using engine::meshes::Cylinder;
using engine::meshes::Sphere;

// Darker than kGold so that the coin's raised face stands out from its rim.
constexpr Paint kGoldDeep{"ModelGoldDeep", {0.95f, 0.66f, 0.16f, 1}};

// A turning node; its phase comes from where the pickup stands.
GameObject& Turning(GameObject& go, float degreesPerSecond) {
    // The motion goes on a child node, so the pickup's own transform, and the collider on it, stay
    // where they were placed.
    GameObject& node = Node(go, "ModelSpin");
    auto* h = node.AddComponent<Hover>();
    h->degreesPerSecond = degreesPerSecond;
    const glm::vec3 p = go.transform().position();
    // Wraps the offset into one bob. At y = 1, a pickup at z = 10 gets 4.31 and so a phase of 1.11
    // seconds, while one at z = 12 gets 5.05 and so 0.25.
    h->phase = std::fmod(std::abs(p.z * 0.37f + p.y * 0.61f), h->bobSeconds);
    return node;
}

// Runs from 0 at t = 0 to exactly 1 at t = 1, passing the end on the way: t = 0.5 already gives
// 1.05, and the peak is about 1.07. A lid set to 110 degrees therefore swings to almost 118 before
// settling.
float EaseOutBack(float t) {
    const float c = 1.4f, u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

}  // namespace

// Update places the node from this stored position every frame rather than adding to the last one,
// so the bob cannot drift. Moving the node after Start has no lasting effect.
void Hover::Start() { base_ = transform().localPosition(); }

void Hover::Update() {
    const float t = engine::Time::time() + phase;
    transform().localRotation(engine::Euler(0, std::fmod(degreesPerSecond * t, 360.f), 0));
    // The sine completes one cycle in bobSeconds, which must not be 0.
    transform().localPosition(base_ + glm::vec3(0, bobHeight * std::sin(glm::two_pi<float>() * t / bobSeconds), 0));
}

void ChestLid::Update() {
    // The lid waits here until the animator is switched on, and stops doing work once fully open.
    // With no animator set it stays shut.
    if (progress_ >= 1 || !chestAnim || !chestAnim->enabled()) return;
    // Tested before progress moves off 0, since that is what marks the start of the opening.
    if (progress_ == 0 && confetti) confetti->Play();
    // At 0.02 seconds a frame and 0.6 to open, each frame adds about 0.033. Capping at 1 makes the
    // last frame land exactly on openDegrees.
    progress_ = std::min(1.f, progress_ + engine::Time::deltaTime() / std::max(openSeconds, 1e-3f));
    if (hinge) hinge->transform().localRotation(engine::Euler(openDegrees * EaseOutBack(progress_), 0, 0));
}

void DressGem(GameObject& go) {
    const auto* s = go.GetComponent<engine::SphereCollider>();
    const float r = s ? s->radius : 0.8f;
    // The radius is part of the key, so gems of different sizes do not share a mesh.
    const auto gem = SharedMesh("Gem/" + std::to_string(r), [&] { return Gem(r * 0.85f, 8); });
    Draw(Turning(go, 120), "ModelGem", gem, Mat(paint::kGem));
}

void DressCoin(GameObject& go) {
    const auto* s = go.GetComponent<engine::SphereCollider>();
    const float r = s ? s->radius : 0.8f;
    const auto rim = SharedMesh("CoinRim/" + std::to_string(r), [&] { return Cylinder(r * 0.85f, 0.18f, 24, engine::Shading::Flat); });
    // Smaller across than the rim but 0.06 thicker, so it stands out 0.03 on both sides.
    const auto face = SharedMesh("CoinFace/" + std::to_string(r), [&] { return Cylinder(r * 0.6f, 0.24f, 24); });
    GameObject& spin = Turning(go, 150);
    // Stands the coin on its edge. Lying flat it would turn about its own axis and the spin would
    // hardly show.
    Draw(spin, "ModelCoin", rim, Mat(paint::kGold), {}, engine::Euler(90, 0, 0));
    Draw(spin, "ModelCoinFace", face, Mat(kGoldDeep), {}, engine::Euler(90, 0, 0));
}

void DressKey(GameObject& go) {
    // Upright: the bow above, the shaft down to two teeth; about 2 high like its trigger.
    const auto key = SharedMesh("Key", [] {
        return Merge({{Torus(0.38f, 0.13f, 20, 8), At({0, 0.5f, 0}, {90, 0, 0})},
                      {Box({0.2f, 1.2f, 0.18f}), At({0, -0.3f, 0})},
                      {Box({0.38f, 0.16f, 0.18f}), At({0.2f, -0.8f, 0})},
                      {Box({0.28f, 0.14f, 0.18f}), At({0.15f, -0.5f, 0})}});
    });
    // The pieces reach from -0.9 to 1.01, and the scale of 1.1 brings that to about 2.1 high.
    Draw(Turning(go, 120), "ModelKey", key, Mat(paint::kGold), {}, glm::quat(1, 0, 0, 0), glm::vec3(1.1f));
}

// Builds a fixed base and a lid under its own hinge node, all sized from the box, then hands the
// hinge and confetti to a ChestLid that moves them later.
void DressChest(GameObject& go) {
    const auto* box = BoxOf(go);
    const glm::vec3 c = box ? box->center : glm::vec3(0, 1.5f, 1), s = box ? box->size : glm::vec3(4, 3, 2);
    const float floorY = c.y - s.y / 2;
    // A chest 3 high splits into a base of 1.86 and a lid of 1.14.
    const float baseH = s.y * 0.62f, lidH = s.y - baseH;
    const float band = 0.3f, bandX = s.x * 0.3f;

    const glm::vec3 baseSize{s.x, baseH, s.z};
    const auto base = SharedMesh(SizeKey("ChestBase", s), [&] { return Box(baseSize); });
    const auto baseBands = SharedMesh(SizeKey("ChestBaseBands", s), [&] {
        // Slightly larger than the wood all round, so the faces do not share a plane and flicker.
        const auto strap = Box({band, baseH + 0.02f, s.z + 0.04f});
        return Merge({{strap, At({-bandX, 0, 0})}, {strap, At({bandX, 0, 0})},
                      {Box({s.x + 0.04f, 0.16f, s.z + 0.04f}), At({0, baseH / 2 - 0.08f, 0})}});
    });
    const glm::vec3 baseAt{c.x, floorY + baseH / 2, c.z};
    Draw(go, "ModelChest", base, Mat(paint::kChestWood), baseAt);
    Draw(go, "ModelChestBands", baseBands, Mat(paint::kGold), baseAt);
    // The treasure inside, under the lid until it opens.
    const auto treasure = SharedMesh(SizeKey("ChestTreasure", s), [&] {
        return Merge({{Sphere(0.5f, 14, 8), At({0, 0, 0}, {}, {s.x * 0.85f, 1.f, s.z * 0.8f})}});
    });
    const auto glow = SharedMesh(SizeKey("ChestGlow", s), [&] { return Box({s.x * 0.9f, 0.05f, s.z * 0.86f}); });
    Draw(go, "ModelTreasure", treasure, Mat(paint::kGold), {c.x, floorY + baseH, c.z});
    // The base is a full box, so the glow must rise above its top to be seen: 0.05 thick and
    // centred 0.02 below, it clears it by 0.005.
    Draw(go, "ModelGlow", glow, Mat(paint::kChestGlow), {c.x, floorY + baseH - 0.02f, c.z});

    // The lid: a box under a rounded top, hinged along the back edge.
    GameObject& hinge = Node(go, "ModelLidHinge", {c.x, floorY + baseH, c.z + s.z / 2});
    // Limiting the cap to the radius means the cylinder is only ever flattened. It also takes at
    // most 0.45 of the lid, so the cylinder's lower half stays hidden inside the box part.
    const float r = s.z / 2, capH = std::min(lidH * 0.45f, r), boxH = lidH - capH;
    // Shapes are offset by -r in z because the node's origin is the back edge. The cylinder's x
    // scale becomes its height once it is laid along x.
    const auto lid = SharedMesh(SizeKey("ChestLid", s), [&] {
        return Merge({{Box({s.x, boxH, s.z}), At({0, boxH / 2, -r})},
                      {Cylinder(r, s.x, 18), At({0, boxH, -r}, {0, 0, 90}, {capH / r, 1, 1})}});
    });
    const auto lidBands = SharedMesh(SizeKey("ChestLidBands", s), [&] {
        const auto strap = Box({band, boxH + 0.02f, s.z + 0.04f});
        const auto arc = Cylinder(r + 0.02f, band, 18);
        return Merge({{strap, At({-bandX, boxH / 2, -r})}, {strap, At({bandX, boxH / 2, -r})},
                      {arc, At({-bandX, boxH, -r}, {0, 0, 90}, {(capH + 0.02f) / (r + 0.02f), 1, 1})},
                      {arc, At({bandX, boxH, -r}, {0, 0, 90}, {(capH + 0.02f) / (r + 0.02f), 1, 1})},
                      {Box({0.55f, 0.6f, 0.16f}), At({0, 0, -s.z - 0.04f})}});
    });
    Draw(hinge, "ModelLid", lid, Mat(paint::kChestWood));
    Draw(hinge, "ModelLidBands", lidBands, Mat(paint::kGold));

    // Hung on the chest and not the hinge, so the burst does not tilt with the lid.
    GameObject& burst = Node(go, "ModelConfetti", {c.x, floorY + s.y, c.z});
    auto* ps = burst.AddComponent<engine::ParticleSystem>();
    engine::particles::Confetti(*ps);

    auto* lidOpener = go.AddComponent<ChestLid>();
    lidOpener->chestAnim = go.GetComponent<engine::Animator>();
    lidOpener->hinge = &hinge;
    lidOpener->confetti = ps;
}

}  // namespace gulliver::art
