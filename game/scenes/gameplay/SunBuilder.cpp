/*
 * Creates the scene's directional light, turning it by the Euler angles and giving it the
 * intensity from the play.light tuning entries at build time.
 */
#include "game/scenes/gameplay/SunBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "game/data/Tuning.h"

namespace gulliver {

void BuildSun() {
    engine::GameObject* sun = engine::NewObject("Directional Light");
    sun->transform().rotation(engine::Euler(Tuning::Vec3("play.light.euler")));
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = Tuning::Float("play.light.intensity");
}

}  // namespace gulliver
