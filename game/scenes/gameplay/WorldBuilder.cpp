#include "game/scenes/gameplay/WorldBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/art/RunFeel.h"
#include "game/art/Scenery.h"
#include "engine/ui/Slider.h"
#include "game/scenes/gameplay/HudBuilder.h"
#include "game/screens/SizeGuide.h"

namespace gulliver {

void BuildWorld() {
    engine::NewObject("Scenery")->AddComponent<Scenery>();
    engine::NewObject("RunFeel")->AddComponent<RunFeel>();
}

void BuildSizeGuide(const Hud& hud, engine::Transform* root, float scaleValue) {
    auto* guide = engine::NewObject("SizeGuide")->AddComponent<SizeGuide>();
    guide->slider = hud.slider;
    guide->scaleValue = scaleValue;
    guide->hud = root;
    guide->Build();
}

}  // namespace gulliver
