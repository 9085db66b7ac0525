// The road: cream tiles on a slab in the theme's colour, wooden bridges, water basins, the
// kerbed curve and rainbow stairs. Each is fitted to its colliders.
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/Dress.h"
#include "game/art/ModelKit.h"
#include "game/art/Palette.h"

namespace gulliver::art {

namespace {

using engine::GameObject;
using engine::meshes::Box;
using engine::meshes::Cylinder;

// Until the level's theme recolours it (the road's colour component takes the first renderer).
constexpr Paint kRoadEdge{"ModelRoadEdge", {0.62f, 0.68f, 0.90f, 1}};
constexpr float kEdge = 0.35f;   // the coloured strip each side of the cream top
constexpr float kSeam = 0.12f;   // the coloured line between two tiles
constexpr float kTopLift = 0.03f;

struct Slab {
    glm::vec3 center, size;
};

Slab SlabOf(engine::GameObject* holder, const Slab& fallback) {
    if (holder)
        if (const auto* box = BoxOf(*holder)) return {box->center, box->size};
    return fallback;
}

// The slab in the edge colour, then cream tops of one tile length each along it.
void Paved(GameObject& parent, const Slab& s, float tileLength) {
    const auto slab = SharedMesh(SizeKey("RoadSlab", s.size), [&] { return Box(s.size); });
    Draw(parent, "ModelEdge", slab, Mat(kRoadEdge), s.center);
    const int tiles = std::max(1, static_cast<int>(std::round(s.size.z / tileLength)));
    const float length = s.size.z / static_cast<float>(tiles);
    const glm::vec3 topSize{s.size.x - 2 * kEdge, 2 * kTopLift, length - kSeam};
    const auto top = SharedMesh(SizeKey("RoadTop", topSize), [&] { return Box(topSize); });
    for (int k = 0; k < tiles; ++k) {
        const float z = s.center.z - s.size.z / 2 + length * (static_cast<float>(k) + 0.5f);
        Draw(parent, "ModelTop", top, Mat(paint::kCream), {s.center.x, s.center.y + s.size.y / 2, z});
    }
}

}  // namespace

void DressRoadTile(GameObject& go) { Paved(go, SlabOf(&go, {{0, 0, 3}, {8, 1.2f, 6}}), 6); }

void DressCurve(GameObject& go) {
    // The shapes lie along the world's axes under "Shape", whatever the placement's turn.
    GameObject* shape = ChildNamed(go, "Shape");
    GameObject& at = shape ? *shape : go;
    const Slab s = SlabOf(shape, {{0, -0.75f, 15}, {8, 1.2f, 48}});
    Paved(at, s, 6);
    // Racing kerbs along both edges, red and white.
    const float block = 2.f;
    const int blocks = std::max(1, static_cast<int>(std::round(s.size.z / block)));
    const glm::vec3 kerb{kEdge, 0.14f, s.size.z / static_cast<float>(blocks)};
    auto kerbs = [&](int parity) {
        std::vector<Piece> pieces;
        const auto one = Box(kerb * glm::vec3(1, 1, 0.98f));
        for (int k = parity; k < blocks; k += 2)
            for (float side : {-1.f, 1.f}) {
                const float z = s.center.z - s.size.z / 2 + kerb.z * (static_cast<float>(k) + 0.5f);
                pieces.push_back({one, At({side * (s.size.x - kEdge) / 2, kerb.y / 2, z})});
            }
        return Merge(pieces);
    };
    const glm::vec3 key{s.size.x, s.size.z, static_cast<float>(blocks)};
    const auto red = SharedMesh(SizeKey("CurveKerbRed", key), [&] { return kerbs(0); });
    const auto white = SharedMesh(SizeKey("CurveKerbWhite", key), [&] { return kerbs(1); });
    const glm::vec3 onTop{s.center.x, s.center.y + s.size.y / 2, 0};
    Draw(at, "ModelKerbRed", red, Mat(paint::kBarrierRed), onTop);
    Draw(at, "ModelKerbWhite", white, Mat(paint::kWhite), onTop);
}

void DressBridge(GameObject& go) {
    const Slab s = SlabOf(&go, {{0, -0.25f, 15}, {5, 0.5f, 30}});
    const float start = s.center.z - s.size.z / 2, top = s.center.y + s.size.y / 2;
    const float pitch = 1.2f, plankDepth = 1.0f, plankHigh = 0.25f;
    const int planks = std::max(1, static_cast<int>(s.size.z / pitch));
    const float spacing = s.size.z / static_cast<float>(planks);
    const float rail = s.size.x / 2 + 0.3f;
    const glm::vec3 key{s.size.x, s.size.z, 0};
    const glm::vec3 plankSize{s.size.x + 0.4f, plankHigh, plankDepth};
    const auto plank = SharedMesh(SizeKey("BridgePlank", plankSize), [&] { return Box(plankSize); });
    const auto frame = SharedMesh(SizeKey("BridgeFrame", key), [&] {
        std::vector<Piece> pieces;
        const auto beam = Box({0.35f, 0.35f, s.size.z});
        for (float side : {-1.f, 1.f}) pieces.push_back({beam, At({side * (s.size.x / 2 - 0.6f), -0.42f, s.size.z / 2})});
        const auto post = Cylinder(0.1f, 1.4f, 8);
        const int posts = std::max(1, static_cast<int>(std::round(s.size.z / 5.f)));
        for (int k = 0; k <= posts; ++k)
            for (float side : {-1.f, 1.f})
                pieces.push_back({post, At({side * rail, 0.4f, s.size.z * static_cast<float>(k) / static_cast<float>(posts)})});
        return Merge(pieces);
    });
    const auto ropes = SharedMesh(SizeKey("BridgeRopes", key), [&] {
        const auto rope = Cylinder(0.055f, s.size.z, 6);
        return Merge({{rope, At({-rail, 0.95f, s.size.z / 2}, {90, 0, 0})},
                      {rope, At({rail, 0.95f, s.size.z / 2}, {90, 0, 0})}});
    });
    const glm::vec3 origin{s.center.x, top, start};
    // One object per plank, in two woods, each a little askew: they come loose one by one when
    // the bridge gives way.
    for (int k = 0; k < planks; ++k)
        Draw(go, "ModelPlank", plank, Mat(k % 2 == 0 ? paint::kWood : paint::kWoodLight),
             origin + glm::vec3(0, -plankHigh / 2, spacing * (static_cast<float>(k) + 0.5f)),
             engine::Euler(0, static_cast<float>(k % 3 - 1) * 1.5f, 0));
    Draw(go, "ModelFrame", frame, Mat(paint::kWoodDark), origin);
    Draw(go, "ModelRopes", ropes, Mat(paint::kRope), origin);
}

void DressWater(GameObject& go) {
    GameObject* shape = ChildNamed(go, "Shape");
    GameObject& at = shape ? *shape : go;
    GameObject* bed = shape ? ChildNamed(*shape, "Bed") : nullptr;
    const Slab s = SlabOf(bed, {{0, -0.6f, 3}, {8, 1.2f, 30}});
    const float top = s.center.y + s.size.y / 2;
    const float surface = top + 0.45f;  // a small runner wades ankle-deep
    // A little narrower than the rims, so their outer faces do not fight over the same plane.
    const auto floor = SharedMesh(SizeKey("WaterBed", s.size), [&] { return Box(s.size - glm::vec3(0.1f, 0, 0)); });
    Draw(at, "ModelWaterBed", floor, Mat(paint::kWaterBed), s.center);
    const glm::vec3 rimSize{0.4f, s.size.y + 0.6f, s.size.z};
    const auto rims = SharedMesh(SizeKey("WaterRims", s.size), [&] {
        const auto rim = Box(rimSize);
        return Merge({{rim, At({-(s.size.x - rimSize.x) / 2, 0, 0})}, {rim, At({(s.size.x - rimSize.x) / 2, 0, 0})}});
    });
    Draw(at, "ModelWaterRims", rims, Mat(paint::kCream), {s.center.x, top + 0.6f - rimSize.y / 2, s.center.z});
    const glm::vec3 waterSize{s.size.x - 2 * rimSize.x, 0.04f, s.size.z};
    const auto water = SharedMesh(SizeKey("WaterSurface", waterSize), [&] { return Box(waterSize); });
    Draw(at, "ModelWater", water, Mat(paint::kWater), {s.center.x, surface, s.center.z});
    // A few ripples of foam on the surface, the same on every basin.
    const auto foam = SharedMesh(SizeKey("WaterFoam", waterSize), [&] {
        static constexpr glm::vec2 kRipples[] = {{-0.3f, 0.08f}, {0.25f, 0.2f}, {-0.1f, 0.33f}, {0.32f, 0.46f},
                                                 {-0.28f, 0.58f}, {0.05f, 0.7f}, {0.3f, 0.82f}, {-0.2f, 0.93f}};
        std::vector<Piece> pieces;
        const auto dash = engine::meshes::RoundedBox({1.1f, 0.02f, 0.2f}, 0.01f, 1);
        for (const glm::vec2& r : kRipples)
            pieces.push_back({dash, At({r.x * waterSize.x, 0, (r.y - 0.5f) * waterSize.z})});
        return Merge(pieces);
    });
    Draw(at, "ModelFoam", foam, Mat(paint::kFoam), {s.center.x, surface + 0.03f, s.center.z});
}

void DressStair(GameObject& go) {
    GameObject* shape = ChildNamed(go, "Shape");
    GameObject& holder = shape ? *shape : go;
    int step = 0;
    bool any = false;
    for (engine::Transform* t : holder.transform().children()) {
        GameObject& part = t->gameObject();
        const auto* box = BoxOf(part);
        if (!box) continue;
        any = true;
        const bool landing = part.name() == "Landing";
        const Paint& p = landing ? paint::kStairLanding : paint::kStair[static_cast<size_t>(step++) % std::size(paint::kStair)];
        const auto block = SharedMesh(SizeKey("StairBlock", box->size), [&] { return Box(box->size); });
        Draw(part, "ModelStep", block, Mat(p), box->center);
        // A white nose along the front edge of each tread.
        const glm::vec3 noseSize{box->size.x + 0.04f, 0.1f, 0.2f};
        const auto nose = SharedMesh(SizeKey("StairNose", noseSize), [&] { return Box(noseSize); });
        Draw(part, "ModelStepNose", nose, Mat(paint::kWhite),
             box->center + glm::vec3(0, box->size.y / 2 - 0.04f, -box->size.z / 2 + 0.09f));
    }
    if (!any) {
        // A bare object: a single block shows where the stair would be.
        const auto block = SharedMesh("StairBlockBare", [] { return Box({8, 3, 6}); });
        Draw(holder, "ModelStep", block, Mat(paint::kStairLanding), {0, 1.5f, 3});
    }
}

}  // namespace gulliver::art
