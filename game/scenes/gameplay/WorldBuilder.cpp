/*
 * Creates the scenery, the run effects, the size guide and the race card, each on its own object.
 * BuildSizeGuide comes first, since BuildWorld takes the race card it returns.
 */
#include "game/scenes/gameplay/WorldBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/art/RunFeel.h"
#include "game/art/Scenery.h"
#include "engine/ui/Slider.h"
#include "game/scenes/gameplay/HudBuilder.h"
#include "game/screens/RaceCard.h"
#include "game/screens/SizeGuide.h"

namespace gulliver {

void BuildWorld(RaceCard* race, engine::GameObject* winPanel, engine::GameObject* losePanel) {
    // A null race only skips the panel links; the scenery and effects are still made.
    if (race) {
        race->winPanel = winPanel;
        race->losePanel = losePanel;
    }
    engine::NewObject("Scenery")->AddComponent<Scenery>();
    engine::NewObject("RunFeel")->AddComponent<RunFeel>();
}

RaceCard* BuildSizeGuide(const Hud& hud, engine::Transform* root, float scaleValue) {
    auto* guide = engine::NewObject("SizeGuide")->AddComponent<SizeGuide>();
    guide->slider = hud.slider;
    guide->scaleValue = scaleValue;
    guide->hud = root;
    // Build takes no arguments, so the fields are set before it.
    guide->Build();
    auto* race = engine::NewObject("RaceCard")->AddComponent<RaceCard>();
    race->Build(root);
    return race;
}

}  // namespace gulliver
