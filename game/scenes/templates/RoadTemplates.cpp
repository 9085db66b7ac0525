/*
 * Builds the road tile, bridge and curve templates from sizes read once from the tuning. The
 * builders capture the materials by value, so their copies of the shared pointers keep the
 * materials alive. The tile and the curve get a RoadColor, the bridge a BridgeCollapse. Dressing
 * comes before any search for meshes or planks.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/Dress.h"
#include "game/characters/BridgeCollapse.h"
#include "game/data/Tuning.h"
#include "game/kit/TemplateKit.h"
#include "game/play/RoadColor.h"
#include "game/scenes/templates/PlayTemplateFamilies.h"
#include "game/util/Tags.h"

namespace gulliver {

namespace {

using engine::GameObject;

// Call this after the dressing: the mesh is looked up at that moment, so one added later is
// missed.
void AddRoadColor(GameObject& go, const RoadMaterials& mats) {
    auto* rc = go.AddComponent<RoadColor>();
    rc->mesh = go.GetComponentInChildren<engine::MeshRenderer>(true);
    rc->mat = mats;
}

}  // namespace

void MakeRoadTemplates(PlayTemplates& t, const RoadMaterials& mats) {
    const float roadW = Tuning::Float("play.road.width");
    const float roadT = Tuning::Float("play.road.thickness");

    // Laid at y = -0.6: the top face is the road's surface at y = 0.
    t.road = kit::Make("RoadTile", {0, -0.6f, 0}, engine::Euler(0, 0, 0), [=](GameObject& root) {
        root.tag(tags::Ground);
        // Centred on z = 3, the tile runs from its own z to z + 6. Its top is half of roadT above
        // the origin, so a surface at y = 0 needs roadT = 1.2.
        kit::AddBox(root, {0, 0, 3}, {roadW, roadT, 6});
        art::DressRoadTile(root);
        AddRoadColor(root, mats);
    });

    const float bridgeW = Tuning::Float("play.bridge.width");
    const float bridgeT = Tuning::Float("play.bridge.thickness");
    t.bridge = kit::Make("Bridge", {0, 0, 0}, engine::Euler(0, 0, 0), [=](GameObject& root) {
        root.tag(tags::Bridge);
        auto* collapse = root.AddComponent<BridgeCollapse>();
        // Lowered by half its thickness, the deck has its top at y = 0 and spans z 0 to 30.
        collapse->deck = kit::AddBox(root, {0, -bridgeT / 2, 15}, {bridgeW, bridgeT, 30});
        art::DressBridge(root);
        // Only direct children with exactly this name are collected.
        for (engine::Transform* c : root.transform().children())
            if (c->gameObject().name() == "ModelPlank") collapse->planks.push_back(&c->gameObject());
    });

    // Placed at (x, 0.15, z + 9) turned (90, 90, 0); the section covers z to z + 48.
    const float curveW = Tuning::Float("play.curve.width");
    t.curveRoad = kit::Make("CurveRoad", {0, 0.15f, 0}, engine::Euler(90, 90, 0), [=](GameObject& root) {
        GameObject& shape = kit::WorldAligned(root, engine::Euler(90, 90, 0));
        shape.tag(tags::Ground);
        // The offsets undo the placement: from a root at y = 0.15 the top lands on y = 0, and the
        // span of -9 to 39 from a root at z + 9 covers z to z + 48.
        kit::AddBox(shape, {0, -0.15f - roadT / 2, 15}, {curveW, roadT, 48});
        art::DressCurve(root);
        AddRoadColor(root, mats);
    });
}

}  // namespace gulliver
