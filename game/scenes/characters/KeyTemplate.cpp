/*
 * Makes the key's template: a KeyObj whose trigger box, 2 units on a side, is centred on the
 * origin and so reaches 1 unit each way.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/art/Dress.h"
#include "game/characters/KeyObj.h"
#include "game/kit/TemplateKit.h"
#include "game/scenes/characters/CharacterTemplateFamilies.h"

namespace gulliver {

engine::TemplateRef MakeKeyTemplate() {
    return kit::Make("Key", {0, 0, 0}, engine::Euler(0, 0, 0), [](engine::GameObject& root) {
        root.AddComponent<KeyObj>();
        kit::AddBox(root, {0, 0, 0}, {2, 2, 2})->isTrigger(true);
        art::DressKey(root);
    });
}

}  // namespace gulliver
