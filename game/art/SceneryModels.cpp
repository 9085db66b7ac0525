// The world around the road: three looks, a green patchwork with trees and houses, a dusk desert
// of dunes, rocks, mesas and cacti, and a violet sea with islands, palms and sailing boats.
#include "game/art/SceneryModels.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ModelKit.h"

namespace gulliver::art {

namespace {

using engine::GameObject;
using engine::Shading;
namespace meshes = engine::meshes;

// The ground colours go to the sky's ground and the haze to its bottom colour, all in WithGround.
struct Look {
    glm::vec3 below, ground, haze;
};

// Ordered by theme number less one, as Index returns it. The tables in BuildStand follow the same
// order.
constexpr std::array<Look, 3> kLooks{{
    {{0.46f, 0.74f, 0.38f}, {0.60f, 0.82f, 0.46f}, {0.70f, 0.84f, 0.80f}},  // meadows
    {{0.96f, 0.70f, 0.46f}, {0.98f, 0.78f, 0.54f}, {0.96f, 0.76f, 0.64f}},  // dunes
    {{0.30f, 0.52f, 0.90f}, {0.42f, 0.64f, 0.95f}, {0.62f, 0.64f, 0.92f}},  // the sea
}};

// Every theme lookup goes through here, which keeps the table indices within 0 to 2: theme 3 gives
// 2, and anything outside 1 to 3 falls back to the meadows.
int Index(int theme) { return theme >= 1 && theme <= 3 ? theme - 1 : 0; }

// Scenery is small on screen and flat-shaded: lit and fogged at its corners, the cheaper way.
engine::MaterialPtr Paint(const char* name, const glm::vec3& c, bool unlit = false) {
    // Each name goes with one colour throughout. Trunk is painted both in Tree and in Sea with the
    // same numbers, so change those two together.
    engine::MaterialPtr m = SharedMaterial(std::string("Scenery") + name, glm::vec4(c, 1.f), unlit);
    m->shadedAtCorners = true;
    return m;
}

// A round-crowned tree (variant 0) or a pine (1), about 9 units tall.
void Tree(GameObject& at, std::uint32_t v) {
    // A static local is built on the first call and kept, so every later tree draws the same mesh.
    // The other models work this way too, except the stand's slab, whose shape depends on an
    // argument.
    static const auto trunk = SharedMesh("SceneryTrunk", [] { return Merge({{Cone(0.7f, 0.5f, 4.f, 6, Shading::Flat)}}); });
    Draw(at, "ModelTrunk", trunk, Paint("Trunk", {0.62f, 0.42f, 0.30f}));
    if (v % 2 == 0) {
        static const auto crown = SharedMesh("SceneryCrown", [] {
            return Merge({{meshes::Sphere(2.9f, 6, 4, Shading::Flat), At({0, 6, 0})},
                          {meshes::Sphere(2.0f, 5, 3, Shading::Flat), At({1.5f, 4.9f, 0.6f})}});
        });
        // Only even variants get here, so the test on 4 splits them in two: 4 gives the darker
        // leaves, 6 the lighter ones, while 5 has already become a pine.
        Draw(at, "ModelCrown", crown, v % 4 == 0 ? Paint("Leaves", {0.36f, 0.70f, 0.36f}) : Paint("LeavesLight", {0.50f, 0.80f, 0.36f}));
    } else {
        static const auto pine = SharedMesh("SceneryPine", [] {
            return Merge({{Cone(3.2f, 0.f, 5.f, 6, Shading::Flat), At({0, 3, 0})},
                          {Cone(2.4f, 0.f, 4.f, 6, Shading::Flat), At({0, 6, 0})}});
        });
        Draw(at, "ModelCrown", pine, Paint("Pine", {0.26f, 0.60f, 0.42f}));
    }
}

// A cottage with a pitched roof in one of three colours.
void House(GameObject& at, std::uint32_t v) {
    static const auto walls = SharedMesh("SceneryWalls", [] {
        return Merge({{meshes::Box({6, 4, 5}), At({0, 2, 0})}, {meshes::Box({1, 2, 1}), At({1.8f, 6.2f, 0})}});
    });
    static const auto roof = SharedMesh("SceneryRoof", [] {
        // A four-sided cone turned square on: a hip roof.
        return Merge({{Cone(4.7f, 0.f, 3.f, 4, Shading::Flat), At({0, 4, 0}, {0, 45, 0}, {1.f, 1.f, 0.85f})}});
    });
    // Both tables are indexed by v % 3, so a name and its colour must keep the same place in each.
    static const std::array<glm::vec3, 3> roofs{{{0.94f, 0.42f, 0.40f}, {0.36f, 0.56f, 0.90f}, {0.96f, 0.62f, 0.30f}}};
    static const std::array<const char*, 3> names{"RoofRed", "RoofBlue", "RoofOrange"};
    Draw(at, "ModelWalls", walls, Paint("Walls", {0.99f, 0.94f, 0.84f}));
    Draw(at, "ModelRoof", roof, Paint(names[v % 3], roofs[v % 3]));
}

// A stepped desert mesa, a boulder pile or a cactus.
void Desert(GameObject& at, Prop kind, std::uint32_t v) {
    // The kind decides first, the variant second: small props are cacti when even and rocks when
    // odd, big ones are rocks whatever the variant, and far ones fall through to the mesa.
    if (kind == Prop::Small && v % 2 == 0) {
        static const auto cactus = SharedMesh("SceneryCactus", [] {
            return Merge({{meshes::Capsule(0.9f, 8.f, 5, 1, Shading::Flat), At({0, 4, 0})},
                          {meshes::Capsule(0.6f, 3.6f, 5, 1, Shading::Flat), At({1.6f, 4.6f, 0})},
                          {meshes::Capsule(0.55f, 3.f, 5, 1, Shading::Flat), At({-1.5f, 3.6f, 0})},
                          {meshes::Box({1.6f, 0.8f, 0.8f}), At({0.9f, 3.2f, 0})},
                          {meshes::Box({1.4f, 0.7f, 0.7f}), At({-0.8f, 2.4f, 0})}});
        });
        Draw(at, "ModelCactus", cactus, Paint("Cactus", {0.40f, 0.68f, 0.42f}));
        return;
    }
    if (kind != Prop::Far) {
        static const auto rocks = SharedMesh("SceneryRocks", [] {
            return Merge({{meshes::Sphere(2.4f, 5, 3, Shading::Flat), At({0, 1, 0}, {10, 20, 0}, {1.2f, 0.8f, 1.f})},
                          {meshes::Sphere(1.6f, 4, 3, Shading::Flat), At({2.4f, 0.6f, 1}, {0, 50, 15})}});
        });
        // Size is applied when drawing, so big and small boulders share one mesh.
        const float s = kind == Prop::Big ? 1.7f : 1.f;
        Draw(at, "ModelRocks", rocks, Paint("Rock", {0.86f, 0.52f, 0.40f}), {}, glm::quat(1, 0, 0, 0), glm::vec3(s));
        return;
    }
    // Three tiers, each set at the summed height of those below: 5, then 5 + 4 = 9. Changing a
    // tier's height means moving the ones above it. The small sideways shifts keep the steps
    // uneven.
    static const auto mesa = SharedMesh("SceneryMesa", [] {
        return Merge({{Cone(7.f, 6.f, 5.f, 7, Shading::Flat)}, {Cone(5.6f, 4.6f, 4.f, 7, Shading::Flat), At({0.6f, 5, 0.3f})},
                      {Cone(4.f, 3.2f, 2.5f, 6, Shading::Flat), At({0.2f, 9, -0.4f})}});
    });
    Draw(at, "ModelMesa", mesa, v % 2 ? Paint("Mesa", {0.90f, 0.56f, 0.42f}) : Paint("MesaLight", {0.96f, 0.66f, 0.48f}));
}

// A sandy island with a palm, a sailing boat or a sea stack.
void Sea(GameObject& at, Prop kind, std::uint32_t v) {
    // Here the kind alone picks the model: small is a boat, far a sea stack, and big falls through
    // to the island. The variant only chooses the boat's hull colour.
    if (kind == Prop::Small) {
        static const auto hull = SharedMesh("SceneryHull", [] {
            return Merge({{Cone(1.6f, 2.4f, 1.4f, 6, Shading::Flat), At({0, 0, 0}, {0, 0, 0}, {1.f, 1.f, 2.2f})},
                          {meshes::Cylinder(0.15f, 7.f, 5), At({0, 4.6f, 0})}});
        });
        static const auto sail = SharedMesh("ScenerySail", [] {
            // A three-sided cone squeezed to 0.12 of its width along x, which leaves a thin
            // triangular sheet standing along the hull.
            return Merge({{Cone(2.4f, 0.f, 5.6f, 3, Shading::Flat), At({0, 1.8f, 0.9f}, {0, 0, 0}, {0.12f, 1.f, 1.f})}});
        });
        Draw(at, "ModelHull", hull, v % 2 ? Paint("HullRed", {0.92f, 0.40f, 0.42f}) : Paint("HullWood", {0.80f, 0.56f, 0.38f}));
        Draw(at, "ModelSail", sail, Paint("Sail", {1.f, 0.98f, 0.94f}));
        return;
    }
    if (kind == Prop::Far) {
        static const auto stack = SharedMesh("SceneryStack", [] {
            return Merge({{Cone(4.f, 2.2f, 12.f, 6, Shading::Flat)}, {Cone(2.6f, 1.2f, 6.f, 5, Shading::Flat), At({2.8f, 0, 1})}});
        });
        Draw(at, "ModelStack", stack, Paint("Stack", {0.62f, 0.50f, 0.78f}));
        return;
    }
    // The base sits 0.6 below the origin, so the island's rim dips under the sea's surface instead
    // of resting on it. Its top comes to 0.8, and the palm starts at 0.6 so its foot is buried in
    // the sand.
    static const auto sand = SharedMesh("SceneryIsland", [] {
        return Merge({{Cone(6.f, 4.5f, 1.4f, 7, Shading::Flat), At({0, -0.6f, 0}, {0, 0, 0}, {1.f, 1.f, 0.8f})}});
    });
    // The trunk leans 8 degrees towards +x. Over its length of 7 that carries the tip to about x
    // 0.97, y 7.5, which is where the fronds are centred; a new lean or length needs a new centre
    // there.
    static const auto palm = SharedMesh("SceneryPalm", [] {
        return Merge({{Cone(0.45f, 0.3f, 7.f, 5, Shading::Flat), At({0, 0.6f, 0}, {0, 0, -8})}});
    });
    static const auto fronds = SharedMesh("SceneryFronds", [] {
        std::vector<Piece> p;
        // Four fronds a quarter turn apart, at 20, 110, 200 and 290 degrees. The right-hand matrix
        // acts first: it flattens a sphere into a blade, droops it by 25 degrees and pushes it 1.4
        // out. The left-hand one then turns it about the crown and lifts it to the trunk's tip.
        for (int k = 0; k < 4; ++k)
            p.push_back({meshes::Sphere(1.f, 4, 2, Shading::Flat),
                         At({0.9f, 7.4f, 0}, {0, 90.f * static_cast<float>(k) + 20.f, 0}) *
                             At({1.4f, -0.4f, 0}, {0, 0, -25}, {1.8f, 0.25f, 0.7f})});
        return Merge(p);
    });
    Draw(at, "ModelSand", sand, Paint("Sand", {0.99f, 0.88f, 0.64f}));
    Draw(at, "ModelPalm", palm, Paint("Trunk", {0.62f, 0.42f, 0.30f}));
    Draw(at, "ModelFronds", fronds, Paint("Fronds", {0.36f, 0.76f, 0.44f}));
    (void)v;
}

}  // namespace

std::shared_ptr<engine::SkyMaterial> WithGround(const engine::SkyMaterial& sky, int theme) {
    const Look& l = kLooks[static_cast<size_t>(Index(theme))];
    // Works on a copy, so the sky passed in is left as it was and the caller has to install the
    // result.
    auto s = std::make_shared<engine::SkyMaterial>(sky);
    s->ground = true;
    // The same constant gives LayProps its height, so the props stand on the ground the sky draws.
    s->groundHeight = kGroundHeight;
    s->groundBelow = l.below;
    s->groundColor = l.ground;
    s->groundNear = 90.f;
    s->groundFade = 480.f;
    s->bottom = l.haze;
    s->bottomElevation = 6.f;
    return s;
}

void BuildProp(GameObject& parent, int theme, Prop kind, std::uint32_t variant) {
    // Index has already folded unknown themes into 0, so the default case is the sea and nothing
    // else.
    switch (Index(theme)) {
        case 0:
            // A third of the small variants become houses. Those are all multiples of 3, so House
            // gets the quotient: passing the variant itself would make v % 3 zero and every roof
            // red. Variant 12 arrives as 4, and 4 % 3 = 1 gives a blue one.
            if (kind == Prop::Small && variant % 3 == 0) House(parent, variant / 3);
            else Tree(parent, variant);
            break;
        case 1: Desert(parent, kind, variant); break;
        default: Sea(parent, kind, variant); break;
    }
}

void BuildStand(GameObject& parent, int theme, float length) {
    static const std::array<glm::vec3, 3> tops{{{0.60f, 0.84f, 0.46f}, {0.99f, 0.86f, 0.62f}, {0.99f, 0.90f, 0.70f}}};
    static const std::array<const char*, 3> names{"StandGrass", "StandSand", "StandBeach"};
    const int i = Index(theme);
    // Not static, unlike the other meshes: a static would hold on to the first length asked for.
    // The length is part of the key instead, so each length has its own slab.
    const auto slab = SharedMesh(SizeKey("SceneryStand", {5, 1, length}), [length] {
        // The slab is 1 thick and lowered by half, which puts its top at y 0, where the fans' feet
        // are. The cone is turned upside down to hang beneath as a tapering underside, stretched
        // with the length: at 14 its reach is 2.4 * 2.8 = 6.72, just within the slab's 7.
        return Merge({{meshes::Box({5, 1, length}), At({0, -0.5f, 0})},
                      {Cone(2.4f, 0.2f, 5.f, 5, Shading::Flat), At({0, -1, 0}, {180, 0, 0}, {0.9f, 1.f, length / 5.f})}});
    });
    Draw(parent, "ModelStand", slab, Paint(names[static_cast<size_t>(i)], tops[static_cast<size_t>(i)]));
}

void BuildFan(GameObject& parent, std::uint32_t variant) {
    // Body and head are merged into one mesh with one material, so the shirt colour covers the
    // whole figure. The head's sphere reaches down to 1.0 and the body up to 1.05, which leaves no
    // gap at the neck.
    static const auto body = SharedMesh("SceneryFan", [] {
        return Merge({{Cone(0.38f, 0.22f, 1.f, 4, Shading::Flat), At({0, 0.05f, 0}, {0, 45, 0})},
                      {meshes::Sphere(0.3f, 4, 3, Shading::Flat), At({0, 1.3f, 0})}});
    });
    static const std::array<glm::vec3, 5> shirts{
        {{1.f, 0.45f, 0.45f}, {0.40f, 0.66f, 1.f}, {1.f, 0.82f, 0.30f}, {0.50f, 0.86f, 0.56f}, {0.86f, 0.56f, 1.f}}};
    static const std::array<const char*, 5> names{"FanRed", "FanBlue", "FanYellow", "FanGreen", "FanViolet"};
    // One index for both tables, so the order of names and shirts has to match.
    Draw(parent, "ModelFan", body, Paint(names[variant % 5], shirts[variant % 5]));
}

void BuildCloud(GameObject& parent, std::uint32_t variant) {
    // Both puffs are flattened to 0.7 of their height. Every cloud shares this mesh, so the
    // differences between them come from the turn and scale LayProps gives each one.
    static const auto puff = SharedMesh("SceneryCloud", [] {
        return Merge({{meshes::Sphere(3.6f, 6, 3, Shading::Flat), At({0, 0, 0}, {0, 0, 0}, {1.f, 0.7f, 1.f})},
                      {meshes::Sphere(2.8f, 5, 3, Shading::Flat), At({3.6f, -0.6f, 0.4f}, {0, 0, 0}, {1.f, 0.7f, 1.f})}});
    });
    (void)variant;
    // The only paint here with unlit set, so clouds stay plain white whatever the scene's light.
    Draw(parent, "ModelCloud", puff, Paint("Cloud", {1.f, 1.f, 1.f}, true));
}

}  // namespace gulliver::art
