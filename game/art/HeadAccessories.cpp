/*
 * Dresses a head slot with one of a fixed set of hats and ornaments, chosen by number.
 * AddHeadAccessory wraps the number into range and calls one maker through a table. A maker builds
 * its meshes on first use, keeps them in function statics and adds children to the slot that share
 * them. Parts with different paints need separate meshes, so most designs make two draws.
 */
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "game/art/ModelKit.h"
#include "game/art/Palette.h"
#include "game/art/RunnerModel.h"

namespace gulliver::art {

namespace {

using engine::GameObject;
using engine::meshes::Box;
using engine::meshes::Capsule;
using engine::meshes::Cylinder;
using engine::meshes::Sphere;

// The slot is the top of a head of radius 0.4 whose centre lies 0.34 below it.
constexpr Paint kCapBlue{"ModelCapBlue", {0.22f, 0.48f, 1.f, 1}};
// Materials are cached by name alone, so each paint needs a name of its own; a reused name would
// bring back the first colour.
constexpr Paint kHornRed{"ModelHornRed", {0.95f, 0.25f, 0.32f, 1}};
// The last value makes it unlit, so the halo keeps its full colour whatever the light.
constexpr Paint kHalo{"ModelHalo", {1.f, 0.94f, 0.55f, 1}, true};
constexpr Paint kRuby{"ModelRuby", {1.f, 0.25f, 0.40f, 1}};
constexpr Paint kEarPink{"ModelEarPink", {1.f, 0.62f, 0.75f, 1}};
constexpr Paint kPartyPink{"ModelPartyPink", {1.f, 0.45f, 0.72f, 1}};
constexpr Paint kPropYellow{"ModelPropYellow", {1.f, 0.82f, 0.25f, 1}};

// The round top of a head, a little bigger than it: caps and helmets.
std::shared_ptr<engine::Mesh> Dome() { return Sphere(0.5f, 16, 8); }
// Scales the sphere of radius 0.5 to 0.44 across and 0.26 up. Its top is then at -0.08 + 0.26 =
// 0.18, while the head's own top is at 0.06, so the head does not poke through.
glm::mat4 DomeAt() { return At({0, -0.08f, 0}, {}, {0.88f, 0.52f, 0.88f}); }

void Cap(GameObject& slot) {
    static const auto cap = SharedMesh("HeadCap", [] {
        // The second piece is the peak: a thin disc squashed to 0.33 by 0.3 and moved forward to z
        // = 0.3, so that it reaches well past the dome's edge at 0.44.
        return Merge({{Dome(), DomeAt()},
                      {Cylinder(0.5f, 0.05f, 16), At({0, -0.1f, 0.3f}, {-10, 0, 0}, {0.66f, 1, 0.6f})}});
    });
    static const auto button = SharedMesh("HeadCapButton", [] { return Sphere(0.06f, 8, 6); });
    Draw(slot, "ModelCap", cap, Mat(kCapBlue));
    // Height 0.18 is the top of the dome; changing DomeAt means moving this too.
    Draw(slot, "ModelCapButton", button, Mat(paint::kWhite), {0, 0.18f, 0});
}

void Crown(GameObject& slot) {
    static const auto gold = SharedMesh("HeadCrown", [] {
        auto spike = Cone(0.07f, 0.f, 0.2f, 6);
        auto ball = Sphere(0.035f, 6, 4);
        auto band = Cone(0.33f, 0.36f, 0.2f, 16);
        const float r = 0.31f;
        auto at = [&](int k, float y) {
            // Five points a fifth of a turn apart, with a quarter turn added so that point 0 is at
            // the front: (0, y, 0.31).
            const float a = glm::two_pi<float>() * static_cast<float>(k) / 5.f + glm::half_pi<float>();
            return glm::vec3(r * std::cos(a), y, r * std::sin(a));
        };
        // A Cone stands on its origin, so the band covers -0.16 to 0.04 and the spikes, starting
        // at 0.03, overlap it slightly. They end at 0.23, just under the balls centred at 0.24.
        return Merge({{band, At({0, -0.16f, 0})},
                      {spike, At(at(0, 0.03f))}, {spike, At(at(1, 0.03f))}, {spike, At(at(2, 0.03f))},
                      {spike, At(at(3, 0.03f))}, {spike, At(at(4, 0.03f))},
                      {ball, At(at(0, 0.24f))},  {ball, At(at(1, 0.24f))},  {ball, At(at(2, 0.24f))},
                      {ball, At(at(3, 0.24f))},  {ball, At(at(4, 0.24f))}});
    });
    static const auto rubies = SharedMesh("HeadCrownRubies", [] {
        auto gem = Sphere(0.05f, 8, 6);
        // All three stones lie about 0.35 from the axis, on the band's surface and halfway up it.
        // The outer two are turned 35 degrees to face outward there.
        return Merge({{gem, At({0, -0.06f, 0.35f}, {}, {1, 1, 0.6f})},
                      {gem, At({-0.2f, -0.06f, 0.29f}, {0, -35, 0}, {1, 1, 0.6f})},
                      {gem, At({0.2f, -0.06f, 0.29f}, {0, 35, 0}, {1, 1, 0.6f})}});
    });
    Draw(slot, "ModelCrown", gold, Mat(paint::kGold));
    Draw(slot, "ModelCrownRubies", rubies, Mat(kRuby));
}

void Horns(GameObject& slot) {
    static const auto horns = SharedMesh("HeadHorns", [] {
        // The base narrows to 0.085, which is the radius the tip starts with, so the two cones
        // join without a step. Change both together.
        auto base = Cone(0.12f, 0.085f, 0.2f, 10);
        auto tip = Cone(0.085f, 0.f, 0.26f, 10);
        // Each horn bends outward as it rises: the tip leans further than the base.
        return Merge({{base, At({-0.2f, -0.14f, 0.04f}, {8, 0, 25})},
                      {tip, At({-0.285f, 0.035f, 0.065f}, {12, 0, 48})},
                      {base, At({0.2f, -0.14f, 0.04f}, {8, 0, -25})},
                      {tip, At({0.285f, 0.035f, 0.065f}, {12, 0, -48})}});
    });
    Draw(slot, "ModelHorns", horns, Mat(kHornRed));
}

void Halo(GameObject& slot) {
    static const auto ring = SharedMesh("HeadHalo", [] { return Torus(0.27f, 0.045f, 24, 8); });
    // The lowest part of the tube is near 0.195 and the head ends at 0.06, which leaves the ring
    // floating.
    Draw(slot, "ModelHalo", ring, Mat(kHalo), {0, 0.24f, -0.03f}, engine::Euler(-10, 0, 0));
}

void TopHat(GameObject& slot) {
    static const auto hat = SharedMesh("HeadTopHat", [] {
        // The brim ends at -0.04, exactly where the tall part begins: 0.19 less half of 0.46.
        return Merge({{Cylinder(0.46f, 0.04f, 20), At({0, -0.06f, 0})},
                      {Cylinder(0.28f, 0.46f, 20), At({0, 0.19f, 0})}});
    });
    // Only 0.01 wider in radius than the hat, enough to lie over it.
    static const auto band = SharedMesh("HeadTopHatBand", [] { return Cylinder(0.29f, 0.09f, 20); });
    Draw(slot, "ModelTopHat", hat, Mat(paint::kInk));
    Draw(slot, "ModelTopHatBand", band, Mat(kHornRed), {0, 0.02f, 0});
}

void BunnyEars(GameObject& slot) {
    static const auto ears = SharedMesh("HeadBunnyEars", [] {
        auto ear = Capsule(0.09f, 0.52f, 10, 3);
        return Merge({{ear, At({-0.13f, 0.16f, -0.04f}, {-6, 0, 12}, {1, 1, 0.55f})},
                      {ear, At({0.13f, 0.16f, -0.04f}, {-6, 0, -12}, {1, 1, 0.55f})}});
    });
    static const auto inner = SharedMesh("HeadBunnyInner", [] {
        // The pink part has the same tilt as the ear but sits 0.04 further forward. Its front
        // comes to 0.025 against the ear's 0.01, so it shows from the front only.
        auto ear = Capsule(0.05f, 0.36f, 8, 2);
        return Merge({{ear, At({-0.135f, 0.17f, 0.0f}, {-6, 0, 12}, {1, 1, 0.5f})},
                      {ear, At({0.135f, 0.17f, 0.0f}, {-6, 0, -12}, {1, 1, 0.5f})}});
    });
    Draw(slot, "ModelBunnyEars", ears, Mat(paint::kWhite));
    Draw(slot, "ModelBunnyInner", inner, Mat(kEarPink));
}

void PartyHat(GameObject& slot) {
    static const auto hat = SharedMesh("HeadPartyHat", [] { return Cone(0.22f, 0.f, 0.5f, 14); });
    static const auto pompom = SharedMesh("HeadPartyPompom", [] { return Sphere(0.07f, 8, 6); });
    Draw(slot, "ModelPartyHat", hat, Mat(kPartyPink), {0, -0.07f, 0}, engine::Euler(-8, 0, 6));
    Draw(slot, "ModelPartyPompom", pompom, Mat(paint::kWhite), {0.05f, 0.42f, -0.07f});
}

void PropellerCap(GameObject& slot) {
    static const auto dome = SharedMesh("HeadPropDome", [] { return Merge({{Dome(), DomeAt()}}); });
    static const auto prop = SharedMesh("HeadPropeller", [] {
        // The axle starts at 0.15, inside the dome that ends at 0.18, and meets the blade at 0.29.
        // Both are one mesh, so the blade cannot turn by itself.
        return Merge({{Cylinder(0.025f, 0.14f, 6), At({0, 0.22f, 0})},
                      {Box({0.5f, 0.02f, 0.09f}), At({0, 0.3f, 0}, {0, 30, 8})}});
    });
    Draw(slot, "ModelPropCap", dome, Mat(kPropYellow));
    Draw(slot, "ModelPropeller", prop, Mat(kHornRed));
}

}  // namespace

// Only adds children and removes none, so a second call on the same slot puts one accessory over
// another.
void AddHeadAccessory(GameObject& slot, int id) {
    using Maker = void (*)(GameObject&);
    // The order is the meaning of the id. Too few entries for the count would compile and leave
    // null pointers to be called, so change the count and the list together.
    static constexpr Maker kDesigns[kHeadAccessoryDesigns] = {Cap,     Crown,     Horns,    Halo,
                                                              TopHat,  BunnyEars, PartyHat, PropellerCap};
    // The remainder of a negative number is negative in C++, hence the second step: with eight
    // designs -1 becomes 7, the propeller cap, and 9 becomes 1, the crown.
    const int i = ((id % kHeadAccessoryDesigns) + kHeadAccessoryDesigns) % kHeadAccessoryDesigns;
    kDesigns[i](slot);
}

}  // namespace gulliver::art
