#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/art/Dress.h"
#include "game/characters/WaterController.h"
#include "game/kit/TemplateKit.h"
#include "game/scenes/characters/CharacterTemplateFamilies.h"
#include "game/util/Tags.h"

namespace gulliver {

using engine::GameObject;

// Placed at (x, 0, z + 12) turned (90, 0, 0), the section covers z to z + 30. Every floor lies
// level with the road. A small character wades on the first floor ("Water": the splash shows)
// over the bed ("Ground", which keeps the drive: an undriven runner would stop in a few units
// under the floor's friction); one bigger than 5 switches the first floor off and strides over
// the second ("Ground"), dry.
engine::TemplateRef MakeWaterTemplate(const CharacterTuning& t) {
    const glm::quat waterRot = engine::Euler(90, 0, 0);
    return kit::Make("Water", {0, 0, 0}, waterRot, [t, waterRot](GameObject& root) {
        GameObject& shape = kit::WorldAligned(root, waterRot);
        const float mid = t.waterLength / 2 - 12;
        const glm::vec3 floorAt{0, -0.6f, mid}, floor{t.waterWidth, 1.2f, t.waterLength};
        // Made before the first floor, so its contacts come first in each step and the water's
        // splash is what a wader shows.
        GameObject& bed = kit::Child(shape, "Bed", tags::Ground);
        kit::AddBox(bed, floorAt, floor);
        GameObject& floor2 = kit::Child(shape, "Floor2", tags::Ground);
        auto* box2 = kit::AddBox(floor2, floorAt, floor);
        box2->enabled(false);
        // The first floor and the trigger volume share the controller's object: static shapes
        // report their contacts to their own object.
        shape.tag(tags::Water);
        auto* w = shape.AddComponent<WaterController>();
        w->box1 = kit::AddBox(shape, floorAt, floor);
        w->box2 = box2;
        kit::AddBox(shape, {0, t.waterDepth / 2, mid}, {t.waterWidth, t.waterDepth, t.waterLength})->isTrigger(true);
        art::DressWater(root);
    });
}

}  // namespace gulliver
