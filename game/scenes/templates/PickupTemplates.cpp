/*
 * Builds the chest, jump zone, speed boost and coin templates and stores them in the caller's
 * PlayTemplates. Tuning values are read once, when the function runs, and the builder lambdas
 * capture them by value, so a builder does not depend on this call's locals. Each builder tags its
 * root, adds its colliders and leaves the looks to an art:: dressing call.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/art/Dress.h"
#include "game/data/Tuning.h"
#include "game/kit/TemplateKit.h"
#include "game/scenes/templates/PlayTemplateFamilies.h"
#include "game/util/Tags.h"

namespace gulliver {

using engine::GameObject;

void MakePickupTemplates(PlayTemplates& t) {
    const glm::vec3 chestSize = Tuning::Vec3("play.chest.size");
    const glm::vec3 chestTrigger = Tuning::Vec3("play.chest.triggerSize");
    t.chest = kit::Make("Chest", {Tuning::Float("play.chest.x"), 0, 0}, engine::Euler(0, 0, 0), [=](GameObject& root) {
        root.tag(tags::Treasure);
        auto* rb = root.AddComponent<engine::Rigidbody>();
        // Kinematic, so forces and collisions do not push the chest when something runs into it.
        rb->isKinematic(true);
        // Raised by half its height and moved forward by half its depth, the box rests on y = 0
        // with its near face at z = 0; a depth of 2 would cover z 0 to 2.
        kit::AddBox(root, {0, chestSize.y / 2, chestSize.z / 2}, chestSize);
        // The trigger stands before the chest, so the run ends as the runner arrives.
        kit::Box(root, "Trigger", tags::Treasure, {0, chestTrigger.y / 2, -chestTrigger.z / 2}, chestTrigger, true);
        auto* anim = root.AddComponent<engine::Animator>();
        anim->enabled(false);
        art::DressChest(root);
    });

    const glm::vec3 jump = Tuning::Vec3("play.jumpZone.size");
    t.laid[ObstacleKind::JumpZone] = kit::Make("JumpZone", {Tuning::Float("play.jumpZone.x"), 0.2f, 0}, engine::Euler(0, 0, 0),
                           [=](GameObject& root) {
                               root.tag(tags::JumpZone);
                               // The zone begins at the object's own z and reaches forward by its
                               // full depth.
                               kit::AddBox(root, {0, jump.y / 2, jump.z / 2}, jump)->isTrigger(true);
                               art::DressJumpZone(root);
                           });

    const glm::vec3 boost = Tuning::Vec3("play.speedBoost.size");
    t.laid[ObstacleKind::SpeedBoost] = kit::Make("SpeedBoost", {Tuning::Float("play.speedBoost.x"), Tuning::Float("play.speedBoost.y"), 0},
                             engine::Euler(0, 0, 0), [=](GameObject& root) {
                                 root.tag(tags::SpeedBoost);
                                 // Unlike the jump zone, this box is centred on the object's z and
                                 // reaches half its depth either way.
                                 kit::AddBox(root, {0, boost.y / 2, 0}, boost)->isTrigger(true);
                                 art::DressSpeedBoost(root);
                             });

    const float coinR = Tuning::Float("play.coin.radius");
    t.coin = kit::Make("Coin", {0, 2, 0}, engine::Euler(0, 0, 0), [=](GameObject& root) {
        root.tag(tags::Gem);
        auto* s = root.AddComponent<engine::SphereCollider>();
        s->radius = coinR;
        s->isTrigger(true);
        art::DressGem(root);
    });
}

}  // namespace gulliver
