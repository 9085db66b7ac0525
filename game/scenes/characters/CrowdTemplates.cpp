/*
 * Makes three templates that build on one another: the death puff, the small bot that refers to
 * it, and the holding zone that places a crowd of those bots. The order matters, because the later
 * lambdas capture the earlier templates by value when they are created. The tuning is captured by
 * value too, so the lambdas do not depend on the caller's reference.
 */
#include "engine/core/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/Dress.h"
#include "game/art/ModelKit.h"
#include "game/characters/Bot.h"
#include "game/characters/BotHolder.h"
#include "game/characters/FallingOff.h"
#include "game/characters/OutOfPlay.h"
#include "game/kit/TemplateKit.h"
#include "game/scenes/characters/CharacterTemplateFamilies.h"
#include "game/scenes/characters/RunnerAnimations.h"

namespace gulliver {

using engine::GameObject;

void MakeCrowdTemplates(CharacterTemplates& out, const CharacterTuning& t) {
    const glm::quat none = engine::Euler(0, 0, 0);
    out.deadParticle = kit::Make("DeadParticle", {0, 0, 0}, none, [](GameObject& root) {
        auto* ps = root.AddComponent<engine::ParticleSystem>();
        engine::particles::Puff(*ps);
    });

    out.smallBot = kit::Make("SmallBot", {0, 0, 0}, none, [t, dead = out.deadParticle](GameObject& root) {
        // The capsule below is given at size 1 and grows with this scale: at the defaults, 2.0
        // high times 1.2 stands 2.4 high.
        root.transform().localScale(glm::vec3(t.smallBotSize));
        auto* bot = root.AddComponent<Bot>();
        bot->deadParticle = dead;
        bot->rigid = kit::AddBody(root, t.smallBotMass, false, engine::RigidbodyConstraints::FreezeRotation);
        auto* cap = root.AddComponent<engine::CapsuleCollider>();
        cap->radius = t.capsuleRadius;
        cap->height = t.capsuleHeight;
        cap->center = {0, t.capsuleHeight / 2, 0};
        bot->box = cap;
        AddSmallBotAnimator(root);
        // AddSmallBotAnimator returns nothing, so the animator is fetched from the object
        // afterwards.
        bot->anim = root.GetComponent<engine::Animator>();
        art::DressSmallBot(root);
        auto* fall = root.AddComponent<FallingOff>();
        fall->anim = bot->anim;
        fall->shadow = art::ChildNamed(root, "ModelShadow");
        root.AddComponent<OutOfPlay>();  // pushed off the road, it would fall for ever
    });

    // The crowd waits just past the zone's trigger; the player coming in makes it lunge.
    out.laid[ObstacleKind::BotHolder] = kit::Make("BotHolder", {0, 0, 0}, none, [t, small = out.smallBot](GameObject& root) {
        auto* holder = root.AddComponent<BotHolder>();
        // The centre is half the size up and forward, so the zone starts at the holder's z and
        // stands on its floor. The default {8, 6, 10} covers z from 0 to 10.
        kit::AddBox(root, {0, t.botHolderZone.y / 2, t.botHolderZone.z / 2}, t.botHolderZone)->isTrigger(true);
        const int perRow = 3;
        const float spacing = t.botHolderZone.x / perRow;
        for (int i = 0; i < t.smallBotCount; ++i) {
            const int row = i / perRow, col = i % perRow;
            // With the default zone the spacing is 8 / 3, so three bots stand at x of about -2.67,
            // 0 and 2.67. Six bots fill two rows, at z = 11 and 12.8.
            const glm::vec3 local{(col + 0.5f) * spacing - t.botHolderZone.x / 2, 0,
                                  t.botHolderZone.z + 1.f + 1.8f * static_cast<float>(row)};
            GameObject* b = engine::Instantiate(small, root.transform().TransformPoint(local),
                                                root.transform().rotation(), &root.transform());
            holder->listBot.push_back(b->GetComponent<Bot>());
        }
    });
}

}  // namespace gulliver
